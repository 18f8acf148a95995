#include "editor/ui/add_script_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <system_error>

#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"

namespace kelvo {

namespace {

constexpr int kWidth = 222;
constexpr int kHeight = 100;
constexpr int kBoxRight = 206;  // the text box ends here, whatever the prompt's width
constexpr int kProblemTop = 64;

}  // namespace

TfrmAddScript::TfrmAddScript(const std::filesystem::path& scriptFolder, QWidget* parent)
    : skin::TSkinDialog(parent, 7) {
  std::error_code ec;
  std::filesystem::create_directories(scriptFolder, ec);

  setFixedSize(kWidth, kHeight);
  setWindowTitle(tr("新建"));

  Label1_ = new QLabel(tr("新建"), this);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setFont(skin::HouseFont(10));
  skin::ApplyStyle(Label1_, QStringLiteral("dialogheading"));
  Label1_->setGeometry(10, 4, 180, 22);

  Label2_ = new QLabel(tr("名称"), this);
  Label2_->setObjectName(QStringLiteral("Label2"));
  skin::ApplyStyle(Label2_, QStringLiteral("norixlabelstyle"));
  Label2_->setGeometry(14, 38, 40, 22);

  TextBox1_ = new QLineEdit(this);
  TextBox1_->setObjectName(QStringLiteral("TextBox1"));
  TextBox1_->setGeometry(56, 38, kBoxRight - 56, 22);
  TextBox1_->setStyleSheet(
      skin::Sheet(u"QLineEdit { background: $field; color: $text; border: 1px solid $editEdge;"
                  " border-radius: 3px; padding: 0 4px; selection-background-color: $accent;"
                  " selection-color: $background; }"
                  "QLineEdit:hover { border-color: $edgeHover; }"
                  "QLineEdit:focus { border-color: $accent; }"));

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("lblProblem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(skin::Sheet(u"QLabel { color: $refusal; background: transparent; font-size: 9pt; }"));
  problem_->hide();

  BitmapStateButton2_ = new skin::TBitmapStateButton(this);
  BitmapStateButton2_->setObjectName(QStringLiteral("BitmapStateButton2"));
  BitmapStateButton2_->setSkin(QStringLiteral("btn_ok"));
  BitmapStateButton2_->setText(tr("确定"));
  BitmapStateButton2_->setGeometry(160, 71, 48, 19);
  connect(BitmapStateButton2_, &QAbstractButton::clicked, this, &TfrmAddScript::TryAccept);

  BitmapStateButton1_ = new skin::TBitmapStateButton(this);
  BitmapStateButton1_->setObjectName(QStringLiteral("BitmapStateButton1"));
  BitmapStateButton1_->setSkin(QStringLiteral("btn_cross"));
  BitmapStateButton1_->setGeometry(203, 8, 14, 14);
  connect(BitmapStateButton1_, &QAbstractButton::clicked, this, &QDialog::reject);

  // Enter in the text box confirms, as the OK button does.
  connect(TextBox1_, &QLineEdit::returnPressed, this, &TfrmAddScript::TryAccept);
  // A refusal is about the name as it was; typing again clears it.
  connect(TextBox1_, &QLineEdit::textEdited, this, [this] { ShowProblem({}); });
  TextBox1_->setFocus();
}

void TfrmAddScript::SetTexts(const QString& title, const QString& prompt, const QString& text) {
  setWindowTitle(title);
  Label1_->setText(title);
  Label2_->setText(prompt);
  // A longer prompt ("文件夹名：") narrows the box rather than the prompt.
  Label2_->ensurePolished();
  const int promptWidth = std::max(40, Label2_->sizeHint().width());
  Label2_->setGeometry(14, 38, promptWidth, 22);
  const int boxLeft = 14 + promptWidth + 2;
  TextBox1_->setGeometry(boxLeft, 38, kBoxRight - boxLeft, 22);
  TextBox1_->setText(text);
  TextBox1_->selectAll();
}

QString TfrmAddScript::Name() const { return TextBox1_->text(); }

QString TfrmAddScript::Problem() const { return problem_->isHidden() ? QString() : problem_->text(); }

void TfrmAddScript::TryAccept() {
  const QString refused = check ? check(TextBox1_->text()) : QString();
  if (refused.isEmpty()) {
    accept();
    return;
  }
  // The name stays as typed, so that it can be put right rather than typed
  // again.
  ShowProblem(refused);
  TextBox1_->setFocus();
}

void TfrmAddScript::ShowProblem(const QString& text) {
  if (text.isEmpty()) {
    if (problem_->isHidden()) return;
    problem_->hide();
    setFixedSize(kWidth, kHeight);
    BitmapStateButton2_->move(160, 71);
    return;
  }
  // The dialog grows by the lines the reason takes, below the box; the OK
  // button moves down under them.
  problem_->setText(text);
  const int width = kWidth - 28;
  const int height = problem_->heightForWidth(width);
  problem_->setGeometry(14, kProblemTop, width, height);
  problem_->show();
  setFixedSize(kWidth, kHeight + height + 4);
  BitmapStateButton2_->move(160, 71 + height + 4);
}

}  // namespace kelvo
