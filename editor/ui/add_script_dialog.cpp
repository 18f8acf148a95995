#include "editor/ui/add_script_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <system_error>

#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"

namespace kelvo {

TfrmAddScript::TfrmAddScript(const std::filesystem::path& scriptFolder, QWidget* parent)
    : skin::TSkinDialog(parent, 7) {
  std::error_code ec;
  std::filesystem::create_directories(scriptFolder, ec);

  setFixedSize(222, 100);
  setWindowTitle(tr("新建"));

  auto* Label1 = new QLabel(tr("新建"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(skin::HouseFont(10));
  skin::ApplyStyle(Label1, QStringLiteral("dialogheading"));
  Label1->setGeometry(10, 4, 120, 22);

  auto* Label2 = new QLabel(tr("名称"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  skin::ApplyStyle(Label2, QStringLiteral("norixlabelstyle"));
  Label2->setGeometry(14, 38, 40, 22);

  TextBox1_ = new QLineEdit(this);
  TextBox1_->setObjectName(QStringLiteral("TextBox1"));
  TextBox1_->setGeometry(56, 38, 150, 22);
  TextBox1_->setStyleSheet(
      skin::Sheet(u"QLineEdit { background: $field; color: $text; border: 1px solid $editEdge;"
                  " border-radius: 3px; padding: 0 4px; selection-background-color: $accent;"
                  " selection-color: $background; }"
                  "QLineEdit:hover { border-color: $edgeHover; }"
                  "QLineEdit:focus { border-color: $accent; }"));

  BitmapStateButton2_ = new skin::TBitmapStateButton(this);
  BitmapStateButton2_->setObjectName(QStringLiteral("BitmapStateButton2"));
  BitmapStateButton2_->setSkin(QStringLiteral("btn_ok"));
  BitmapStateButton2_->setText(tr("确定"));
  BitmapStateButton2_->setGeometry(160, 71, 48, 19);
  connect(BitmapStateButton2_, &QAbstractButton::clicked, this, &QDialog::accept);

  BitmapStateButton1_ = new skin::TBitmapStateButton(this);
  BitmapStateButton1_->setObjectName(QStringLiteral("BitmapStateButton1"));
  BitmapStateButton1_->setSkin(QStringLiteral("btn_cross"));
  BitmapStateButton1_->setGeometry(203, 8, 14, 14);
  connect(BitmapStateButton1_, &QAbstractButton::clicked, this, &QDialog::reject);

  // Enter in the text box confirms, as the OK button does.
  connect(TextBox1_, &QLineEdit::returnPressed, this, &QDialog::accept);
  TextBox1_->setFocus();
}

QString TfrmAddScript::Name() const { return TextBox1_->text(); }

}  // namespace kelvo
