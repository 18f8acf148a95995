#pragma once
// TfrmMouseSet: the small dialog that makes one control a mouse movement or
// a mouse button. A choice is written into the slot the moment it is
// clicked; Apply and OK write the two flags.

#include <array>

#include "editor/mouse_choice.h"
#include "editor/ui/slot_ref.h"
#include "skin/skin_window.h"

class QCheckBox;
class QAbstractButton;

namespace kelvo {

class TfrmMouseSet final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  explicit TfrmMouseSet(QWidget* parent = nullptr);

  // Attaches the slot and shows its current choice and flags. A stick
  // direction moves the mouse only while its value changes, unless it
  // repeats: choosing a movement for one ticks auto-repeat.
  void SetVirtualKey(TSlotRef slot, bool stickDirection = false);

  // Click handler of the seven choice buttons (tags 1..7).
  void btnLeftClick(int tag);
  void btnApplyClick();
  // Apply, then close with OK.
  void BitmapStateButton9Click();

  QAbstractButton* choice(int tag) const { return choices_.at(static_cast<std::size_t>(tag - 1)); }

 private:
  void ShowChoice();

  TSlotRef FVirtual;
  bool stickDirection_ = false;
  TMouseChoiceModel model_;
  std::array<QAbstractButton*, 7> choices_{};
  QCheckBox* CheckBox1_ = nullptr;
  QCheckBox* CheckBox2_ = nullptr;
};

}  // namespace kelvo
