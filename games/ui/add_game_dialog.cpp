#include "games/ui/add_game_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "games/ui/game_icons.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"

namespace kelvo {

using skin::TBitmapStateButton;

namespace {

constexpr int kWidth = 283;
constexpr int kHeight = 186;

const char16_t* const kFieldStyle =
    u"QLineEdit, QComboBox { background: $field; color: $text; border: 1px solid $dialogEdge; border-radius: 3px;"
    " padding: 1px 4px; }"
    "QLineEdit:focus, QComboBox:focus { border-color: $accent; }"
    "QComboBox::drop-down { border: none; width: 16px; }"
    "QComboBox QAbstractItemView { background: $panel; color: $text; selection-background-color: $accent;"
    " selection-color: $background; border: 1px solid $dialogEdge; }";

}  // namespace

QString ChooseFileWithDialog(QWidget* parent, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

TfrmAddGameItem::TfrmAddGameItem(std::filesystem::path scriptFolder, QWidget* parent)
    : skin::TSkinDialog(parent, 11), scriptFolder_(std::move(scriptFolder)) {
  setFixedSize(kWidth, kHeight);
  setModal(true);
  setWindowTitle(tr("增加游戏"));
  setStyleSheet(skin::Sheet(kFieldStyle) + skin::ComboArrowStyleSheet());

  auto* heading = new QLabel(tr("增加游戏"), this);
  heading->setObjectName(QStringLiteral("lblHeading"));
  skin::ApplyStyle(heading, QStringLiteral("dialogheading"));
  heading->setGeometry(14, 6, 200, 22);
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

  auto row = [this](int y, const char* text) {
    auto* label = new QLabel(tr(text), this);
    skin::ApplyStyle(label, QStringLiteral("norixlabelstyle"));
    label->setGeometry(14, y, 64, 22);
  };
  constexpr int kFieldX = 80;
  constexpr int kFieldWide = kWidth - kFieldX - 14;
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
  scbType_ = new QComboBox(this);
  scbType_->setObjectName(QStringLiteral("scbType"));
  scbType_->addItems({GameTypeText(0), GameTypeText(1)});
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
  connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
}

TBitmapStateButton* TfrmAddGameItem::button(const QString& name) const {
  return findChild<TBitmapStateButton*>(name, Qt::FindDirectChildrenOnly);
}

void TfrmAddGameItem::BitmapStateButton3Click() {
  if (!chooseFile) return;
  // Games are Windows programs (*.exe); other systems start theirs without
  // an extension, so every file can be chosen too.
  const QString chosen = chooseFile(this, PathText(scriptFolder_), QStringLiteral("*.exe;;*"));
  if (!chosen.isEmpty()) TextBox2_->setText(QDir::toNativeSeparators(chosen));
}

void TfrmAddGameItem::BitmapStateButton4Click() {
  if (!chooseFile) return;
  const QString chosen = chooseFile(this, PathText(scriptFolder_), QStringLiteral("*.kv"));
  if (!chosen.isEmpty()) TextBox3_->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace kelvo
