/*
 * Lets the user enter a game by hand and checks the entry before the dialog may close. The
 * constructor lays out the fields; the two browse handlers describe the wanted file in a
 * TFileChoice, pass it to the `chooseFile` callback and put the answer into their field.
 * MakeFileDialog turns such a choice into a Qt dialog, and ChooseFileWithDialog runs it with the
 * arguments the callback takes. OK leads to accept(), which asks Refusal() for a reason to stay
 * open and RefusedField() for the field to correct. The game list is not written here:
 * `nameListed` only answers whether a name is taken.
 */
#include "games/ui/add_game_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "games/ui/game_icons.h"
#include "platform/run_program.h"
#include "platform/system_conventions.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"

namespace kelvo {

namespace fs = std::filesystem;
using skin::TBitmapStateButton;

namespace {

constexpr int kWidth = 283;
constexpr int kHeight = 186;

// The $ names are not Qt style syntax, so this text has to pass through skin::Sheet before it
// reaches setStyleSheet.
const char16_t* const kFieldStyle =
    u"QLineEdit, QComboBox { background: $field; color: $text; border: 1px solid $dialogEdge; border-radius: 3px;"
    " padding: 1px 4px; }"
    "QLineEdit:focus, QComboBox:focus { border-color: $accent; }"
    "QComboBox::drop-down { border: none; width: 16px; }"
    "QComboBox QAbstractItemView { background: $panel; color: $text; selection-background-color: $accent;"
    " selection-color: $background; border: 1px solid $dialogEdge; }";

// The file dialog's texts, in a context of their own.
QString FileText(const char* text) { return QCoreApplication::translate("TFileChoice", text); }

}  // namespace

// Returns the dialog ready but not shown. The caller owns it although it has a Qt parent, so it
// must be destroyed before that parent, as ChooseFileWithDialog does by keeping it in a local.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const TFileChoice& choice) {
  // Qt's own dialog rather than the system's: the system's speaks the
  // system's language, which need not be the program's.
  auto dialog = std::make_unique<QFileDialog>(parent, choice.title, choice.folder);
  dialog->setObjectName(QStringLiteral("fileDialog"));
  // Chosen before the other properties, so that the labels and filters below are applied to Qt's
  // own dialog from the start.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilters(choice.filters);
  dialog->setLabelText(QFileDialog::LookIn, FileText(QT_TRANSLATE_NOOP("TFileChoice", "查找范围：")));
  dialog->setLabelText(QFileDialog::FileName, FileText(QT_TRANSLATE_NOOP("TFileChoice", "文件名：")));
  dialog->setLabelText(QFileDialog::FileType, FileText(QT_TRANSLATE_NOOP("TFileChoice", "文件类型：")));
  dialog->setLabelText(QFileDialog::Accept, FileText(QT_TRANSLATE_NOOP("TFileChoice", "打开")));
  dialog->setLabelText(QFileDialog::Reject, FileText(QT_TRANSLATE_NOOP("TFileChoice", "取消")));
  // Read before show() first changes it: each switch starts from this value, so leaving the
  // runnable filter drops QDir::Executable again.
  const QDir::Filters every = dialog->filter();
  QFileDialog* shown = dialog.get();
  // Captures the choice by value, because the caller's object may be gone while the dialog still
  // lives. The runnable filter is recognised by its text, so another filter with the same text as
  // the first would count as runnable too.
  const auto show = [shown, choice, every](const QString& filter) {
    const bool runnable = choice.runnableFirst && !choice.filters.isEmpty() && filter == choice.filters.first();
    shown->setFilter(runnable ? every | QDir::Executable : every);
  };
  QObject::connect(shown, &QFileDialog::filterSelected, shown, show);
  // filterSelected reports the user's later picks, not the filter the dialog opens with, so that
  // one is applied by hand.
  if (!choice.filters.isEmpty()) show(choice.filters.first());
  return dialog;
}

// Blocks until the dialog closes. An empty string means that nothing was chosen, which the browse
// handlers take as "leave everything as it is".
QString ChooseFileWithDialog(QWidget* parent, const TFileChoice& choice) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, choice);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().first();
}

TFileChoice ProgramChoice(const QString& folder) {
  TFileChoice choice;
  choice.title = FileText(QT_TRANSLATE_NOOP("TFileChoice", "选择游戏程序"));
  choice.folder = folder;
  const QString programs = FileText(QT_TRANSLATE_NOOP("TFileChoice", "程序"));
  const QString everything = FileText(QT_TRANSLATE_NOOP("TFileChoice", "所有文件")) + QStringLiteral(" (*)");
  if (platform::ProgramsHaveExtensions()) {
    choice.filters = {programs + QStringLiteral(" (*.exe)"),
                      FileText(QT_TRANSLATE_NOOP("TFileChoice", "快捷方式")) + QStringLiteral(" (*.lnk)"), everything};
  } else {
    // A program here is a file the user may run, whatever its name; a
    // launcher of the desktop and a Windows program are files of their own.
    choice.filters = {programs + QStringLiteral(" (*)"),
                      FileText(QT_TRANSLATE_NOOP("TFileChoice", "桌面启动器")) + QStringLiteral(" (*.desktop)"),
                      FileText(QT_TRANSLATE_NOOP("TFileChoice", "Windows 程序")) + QStringLiteral(" (*.exe)"),
                      everything};
    // The first filter's "*" lets every name through, so the permission to execute is what narrows
    // it. This ties the flag to the order above: the program filter must stay first.
    choice.runnableFirst = true;
  }
  return choice;
}

TfrmAddGameItem::TfrmAddGameItem(fs::path scriptFolder, QWidget* parent, fs::path programFolder)
    : skin::TSkinDialog(parent, 11), scriptFolder_(std::move(scriptFolder)), programFolder_(std::move(programFolder)) {
  // Without a folder from the caller, the first browse for a program opens in the home folder.
  if (programFolder_.empty()) programFolder_ = GamePath(QDir::homePath());
  setFixedSize(kWidth, kHeight);
  setModal(true);
  setWindowTitle(tr("增加游戏"));
  setStyleSheet(skin::Sheet(kFieldStyle) + skin::ComboArrowStyleSheet());

  auto* heading = new QLabel(tr("增加游戏"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  skin::ApplyStyle(heading, QStringLiteral("dialogheading"));
  heading->setGeometry(14, 6, 200, 22);
  // Mouse events over the heading go to the dialog beneath instead of ending at the label.
  heading->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto makeButton = [this](const char* name, const char* skinName, QRect geometry) {
    auto* b = new TBitmapStateButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setSkin(QString::fromLatin1(skinName));
    b->setGeometry(geometry);
    return b;
  };
  auto* close = makeButton("BitmapStateButton1", "btn_cross", QRect(kWidth - 14 - 8, 8, 14, 14));
  connect(close, &QAbstractButton::clicked, this, &QDialog::reject);

  // tr() gets a variable here, which the translation tools cannot extract; the callers therefore
  // mark each literal with QT_TR_NOOP.
  auto row = [this](int y, const char* text) {
    auto* label = new QLabel(tr(text), this);
    skin::ApplyStyle(label, QStringLiteral("norixlabelstyle"));
    label->setGeometry(14, y, 64, 22);
  };
  constexpr int kFieldX = 80;
  constexpr int kFieldWide = kWidth - kFieldX - 14;
  // Leaves room for a 4 pixel gap and a 24 pixel browse button. With a width of 283 a wide field
  // has 189 and a narrow one 161, so the button spans 245 to 269 and ends level with the wide
  // fields.
  constexpr int kFieldNarrow = kFieldWide - 28;
  row(36, QT_TR_NOOP("游戏名称"));
  TextBox1_ = new QLineEdit(this);
  TextBox1_->setObjectName(QStringLiteral("TextBox1"));
  TextBox1_->setGeometry(kFieldX, 36, kFieldWide, 22);

  row(64, QT_TR_NOOP("路        径"));
  TextBox2_ = new QLineEdit(this);
  TextBox2_->setObjectName(QStringLiteral("TextBox2"));
  TextBox2_->setGeometry(kFieldX, 64, kFieldNarrow, 22);
  auto* browseExe = makeButton("BitmapStateButton3", "btn_browse", QRect(kFieldX + kFieldNarrow + 4, 64, 24, 22));
  browseExe->setToolTip(tr("浏览"));
  connect(browseExe, &QAbstractButton::clicked, this, &TfrmAddGameItem::BitmapStateButton3Click);

  row(92, QT_TR_NOOP("类        型"));
  // The items follow the numbers of R_Game's game type, 0 online and 1 single-player, so an item's
  // index equals its type.
  scbType_ = new QComboBox(this);
  scbType_->setObjectName(QStringLiteral("scbType"));
  // The second type starts the game in virtual 360 mode: its item says so,
  // since the type's name alone does not.
  scbType_->addItems({GameTypeText(0), tr("单机游戏（虚拟360）")});
  scbType_->setItemData(1, tr("游戏启动时使用虚拟360手柄，不加载映射脚本"), Qt::ToolTipRole);
  scbType_->setCurrentIndex(0);
  scbType_->setGeometry(kFieldX, 92, kFieldWide, 22);

  row(120, QT_TR_NOOP("关联脚本"));
  TextBox3_ = new QLineEdit(this);
  TextBox3_->setObjectName(QStringLiteral("TextBox3"));
  TextBox3_->setGeometry(kFieldX, 120, kFieldNarrow, 22);
  auto* browseScript = makeButton("BitmapStateButton4", "btn_browse", QRect(kFieldX + kFieldNarrow + 4, 120, 24, 22));
  browseScript->setToolTip(tr("浏览"));
  connect(browseScript, &QAbstractButton::clicked, this, &TfrmAddGameItem::BitmapStateButton4Click);

  auto* ok = makeButton("BitmapStateButton2", "btn_text", QRect((kWidth - 88) / 2, 152, 88, 26));
  ok->setText(tr("确定"));
  connect(ok, &QAbstractButton::clicked, this, &TfrmAddGameItem::accept);
}

// Finds direct children only, by the object names given in the constructor; nullptr for an unknown
// name.
TBitmapStateButton* TfrmAddGameItem::button(const QString& name) const {
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

// Returns the first reason against the entry, or an empty string when it may be accepted. Name
// checks come before path checks, and RefusedField() relies on that order. Texts are trimmed for
// the check only; the fields keep what was typed. Without a `nameListed` callback, duplicate names
// are not looked for.
QString TfrmAddGameItem::Refusal() const {
  const QString name = TextBox1_->text().trimmed();
  if (name.isEmpty()) return tr("游戏名称不能为空");
  // The list keeps the record it has for a name: a second game of that name
  // would reach the file but never the list.
  if (nameListed && nameListed(name)) return tr("游戏列表中已经有名为“%1”的游戏。").arg(name);
  const QString exeText = TextBox2_->text().trimmed();
  if (exeText.isEmpty()) return tr("请填写游戏程序的路径。");
  const fs::path exe = GamePath(exeText);
  const platform::ProgramFile kind = platform::CheckProgramFile(exe);
  // A path relative to wherever the program happens to run is no game's.
  if (!exe.is_absolute() && kind != platform::ProgramFile::kProgram) return tr("请填写游戏程序的完整路径。");
  // A path that is not absolute gets here only as kProgram, so the first two messages always
  // concern absolute paths.
  switch (kind) {
    case platform::ProgramFile::kMissing:
      return tr("找不到游戏程序：%1").arg(exeText);
    case platform::ProgramFile::kNotProgram:
      return tr("“%1”不是可以启动的程序。").arg(exeText);
    case platform::ProgramFile::kProgram:
      break;
  }
  return {};
}

// Meaningful only after Refusal() gave a reason. It repeats the name checks and blames the path
// for everything else, so a new name check there needs its counterpart here, or the wrong field
// gets the focus.
QLineEdit* TfrmAddGameItem::RefusedField() const {
  if (TextBox1_->text().trimmed().isEmpty() || (nameListed && nameListed(TextBox1_->text().trimmed()))) {
    return TextBox1_;
  }
  return TextBox2_;
}

// Overrides the dialog's own accept, so the base version, which closes it, runs only once nothing
// is refused.
void TfrmAddGameItem::accept() {
  const QString refusal = Refusal();
  if (refusal.isEmpty()) {
    skin::TSkinDialog::accept();
    return;
  }
  QMessageBox box(QMessageBox::Warning, tr("提示"), refusal, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("addRefusedBox"));
  // Set before exec(), since changing the window flags of a visible widget hides it.
  box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
  box.exec();
  // The dialog stays, with the field to mend chosen.
  QLineEdit* field = RefusedField();
  field->setFocus();
  field->selectAll();
}

// Cancelling changes neither the field nor the folders. Choosing /opt/game/run, for example, makes
// /opt/game the folder of the next browse.
void TfrmAddGameItem::BitmapStateButton3Click() {
  if (!chooseFile) return;
  const QString chosen = chooseFile(this, ProgramChoice(PathText(programFolder_)));
  if (chosen.isEmpty()) return;
  // Qt's file dialog returns forward slashes; the field shows the platform's own separator.
  TextBox2_->setText(QDir::toNativeSeparators(chosen));
  // The next browse, of this dialog or the next one, opens here.
  chosenProgramFolder_ = GamePath(chosen).parent_path();
  programFolder_ = chosenProgramFolder_;
}

// Unlike the program browse, this remembers no folder: each one opens in `scriptFolder_`.
void TfrmAddGameItem::BitmapStateButton4Click() {
  if (!chooseFile) return;
  TFileChoice choice;
  choice.title = tr("选择脚本");
  choice.folder = PathText(scriptFolder_);
  choice.filters = {tr("脚本") + QStringLiteral(" (*.kv)")};
  const QString chosen = chooseFile(this, choice);
  if (!chosen.isEmpty()) TextBox3_->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace kelvo
