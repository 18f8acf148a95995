#include "editor/ui/key_set_dialog.h"

#include <QCheckBox>

#include "skin/skin_widgets.h"

namespace kelvo {

namespace {

constexpr int kWidth = 395;
constexpr int kHeight = 210;

}  // namespace

TfrmKeySet::TfrmKeySet(QWidget* parent) : skin::TSkinDialog(parent, 13) {
  setObjectName(QStringLiteral("TfrmKeySet"));
  setWindowTitle(tr("模拟键盘"));
  setFixedSize(kWidth, kHeight);
  skin::MakeTitle(this, tr("模拟键盘"), QRect(12, 3, 150, 20));

  KeysBox_ = new TKeysBox(model_, this);
  KeysBox_->setGeometry(6, 27, 384, 74);

  auto* add = skin::MakeTextButton(this, "BitmapStateButton1", tr("增加按键"), QRect(15, 120, 85, 25));
  auto* del = skin::MakeTextButton(this, "BitmapStateButton2", tr("删除按键"), QRect(110, 120, 85, 25));
  auto* clear = skin::MakeTextButton(this, "BitmapStateButton3", tr("清除按键"), QRect(206, 120, 85, 25));
  auto* pause = skin::MakeTextButton(this, "BitmapStateButton4", tr("时间控制"), QRect(301, 120, 85, 25));
  connect(add, &QAbstractButton::clicked, this, &TfrmKeySet::BitmapStateButton1Click);
  connect(del, &QAbstractButton::clicked, this, &TfrmKeySet::BitmapStateButton2Click);
  connect(clear, &QAbstractButton::clicked, this, &TfrmKeySet::BitmapStateButton3Click);
  connect(pause, &QAbstractButton::clicked, this, &TfrmKeySet::BitmapStateButton4Click);

  CheckBox1_ = new QCheckBox(tr("自动连击"), this);
  CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1_->setGeometry(17, 175, 84, 22);
  CheckBox2_ = new QCheckBox(tr("震动"), this);
  CheckBox2_->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2_->setGeometry(105, 175, 70, 22);
  // Check boxes take no focus: a key pressed after a click on them belongs
  // to the list.
  CheckBox1_->setFocusPolicy(Qt::NoFocus);
  CheckBox2_->setFocusPolicy(Qt::NoFocus);

  auto* ok = skin::MakeTextButton(this, "BitmapStateButton6", tr("确定"), QRect(282, 176, 48, 22));
  auto* apply = skin::MakeTextButton(this, "btnApply", tr("应用"), QRect(336, 176, 48, 22));
  auto* close = skin::MakeCloseButton(this, "BitmapStateButton5", QRect(374, 6, 14, 14));
  connect(ok, &QAbstractButton::clicked, this, &TfrmKeySet::BitmapStateButton6Click);
  connect(apply, &QAbstractButton::clicked, this, &TfrmKeySet::btnApplyClick);
  connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
  KeysBox_->setFocus();
}

void TfrmKeySet::SetVirtualKey(TSlotRef slot) {
  FVirtual = std::move(slot);
  model_.Load(FVirtual.Read());
  CheckBox1_->setChecked(model_.autoClick);
  CheckBox2_->setChecked(model_.vibration);
  KeysBox_->Rebuild();
}

void TfrmKeySet::BitmapStateButton1Click() {
  const int index = model_.AddKey();
  KeysBox_->Rebuild(index);
  KeysBox_->ScrollTo(index);
  KeysBox_->setFocus();
}

void TfrmKeySet::BitmapStateButton2Click() {
  model_.DeleteSelected();
  KeysBox_->Rebuild();
  KeysBox_->setFocus();
}

void TfrmKeySet::BitmapStateButton3Click() {
  model_.Clear();
  KeysBox_->Rebuild();
  KeysBox_->setFocus();
}

void TfrmKeySet::BitmapStateButton4Click() {
  const int index = model_.AddPause();
  KeysBox_->Rebuild(index);
  KeysBox_->ScrollTo(index);
  KeysBox_->setFocus();
}

void TfrmKeySet::btnApplyClick() {
  model_.autoClick = CheckBox1_->isChecked();
  model_.vibration = CheckBox2_->isChecked();
  FVirtual.Edit([this](R_Virtual& slot) { model_.Apply(slot); });
}

void TfrmKeySet::BitmapStateButton6Click() {
  btnApplyClick();
  accept();
}

}  // namespace kelvo
