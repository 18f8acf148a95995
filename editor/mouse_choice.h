#pragma once
// The mouse action editor's model: which of the seven choices (tags 1..7:
// move up, down, left, right; left, right, middle button) is pressed, and
// the two flags. A click writes its action into the slot at once; Apply
// writes only the flags.

#include "engine/script/records.h"

namespace kelvo {

class TMouseChoiceModel {
 public:
  static constexpr int kFirstTag = 1;
  static constexpr int kLastTag = 7;
  static constexpr int kFirstButtonTag = 5;

  // Shows the slot's current choice (none for any other action) and flags.
  void Load(const R_Virtual& slot);

  // The choice button `tag` was clicked. Clicking the pressed choice keeps it
  // pressed and writes nothing (returns false). Otherwise only that choice is
  // shown pressed and the slot gets one action: akMouseMove with the tag as
  // direction for tags 1..4, akMouseButton with tag - 5 for tags 5..7; its
  // other actions and fields stay.
  bool Click(int tag, R_Virtual& slot);

  // Apply: the two flags, nothing else (rf_Sleep stays).
  void Apply(R_Virtual& slot) const;

  bool IsPressed(int tag) const { return tag != 0 && tag == pressed_; }
  int Pressed() const { return pressed_; }  // 0 = no choice

  bool autoClick = false;  // "自动连击"
  bool vibration = false;  // "震动"

 private:
  void PressOnly(int tag) { pressed_ = tag; }
  int pressed_ = 0;
};

}  // namespace kelvo
