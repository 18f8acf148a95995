/*
 * Translates between the first action of a slot and one pressed choice: Load decodes rf_List[0]
 * into a tag, Click encodes a tag back into it at once, and Apply stores the two flags separately.
 */
#include "editor/mouse_choice.h"

namespace kelvo {

void TMouseChoiceModel::Load(const R_Virtual& slot) {
  vibration = slot.rf_FBB != 0;
  autoClick = slot.rf_AutoClick != 0;
  pressed_ = 0;
  if (slot.rf_Len == 0) return;
  const R_Action& action = slot.rf_List[0];
  const int param = action.rf_Param;
  switch (static_cast<TActionKind>(action.rf_Kind)) {
    case TActionKind::akMouseMove:
      if (param >= mdUp && param <= mdRight) pressed_ = param;
      break;
    case TActionKind::akMouseButton:
      // A button's parameter is its tag less kFirstButtonTag, so parameter 1 shows tag 6 and Click
      // turns tag 6 back into 1; a parameter outside the range leaves no choice pressed.
      if (param >= mbLeft && param <= mbMiddle) pressed_ = kFirstButtonTag + param;
      break;
    default:
      break;
  }
}

bool TMouseChoiceModel::Click(int tag, R_Virtual& slot) {
  if (tag < kFirstTag || tag > kLastTag || tag == pressed_) return false;
  PressOnly(tag);
  slot.rf_Len = 1;
  R_Action& action = slot.rf_List[0];
  if (tag < kFirstButtonTag) {
    action.rf_Kind = static_cast<std::uint8_t>(TActionKind::akMouseMove);
    action.rf_Param = static_cast<std::uint16_t>(tag);
  } else {
    action.rf_Kind = static_cast<std::uint8_t>(TActionKind::akMouseButton);
    action.rf_Param = static_cast<std::uint16_t>(tag - kFirstButtonTag);
  }
  return true;
}

void TMouseChoiceModel::Apply(R_Virtual& slot) const {
  slot.rf_FBB = vibration ? 1 : 0;
  slot.rf_AutoClick = autoClick ? 1 : 0;
}

}  // namespace kelvo
