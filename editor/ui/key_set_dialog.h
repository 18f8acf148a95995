#pragma once
// TfrmKeySet: the dialog in which the user builds a control's key sequence,
// a row of key and pause items, and its auto-repeat and vibration flags.
// The row mirrors a TKeyListModel, which decides what is stored; the slot is
// written only by Apply and OK.

#include "editor/key_list.h"
#include "editor/ui/keys_box.h"
#include "editor/ui/slot_ref.h"
#include "skin/skin_window.h"

class QCheckBox;

namespace kelvo {

class TfrmKeySet final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  explicit TfrmKeySet(QWidget* parent = nullptr);

  // Attaches the slot and fills the dialog from it.
  void SetVirtualKey(TSlotRef slot);

  void BitmapStateButton1Click();  // add key
  void BitmapStateButton2Click();  // delete the selected item
  void BitmapStateButton3Click();  // clear
  void BitmapStateButton4Click();  // add pause
  void btnApplyClick();
  void BitmapStateButton6Click();  // Apply, then OK

  TKeysBox* keysBox() const { return KeysBox_; }
  const TKeyListModel& model() const { return model_; }

 private:
  TSlotRef FVirtual;
  TKeyListModel model_;
  TKeysBox* KeysBox_ = nullptr;
  QCheckBox* CheckBox1_ = nullptr;
  QCheckBox* CheckBox2_ = nullptr;
};

}  // namespace kelvo
