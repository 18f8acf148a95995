#include "editor/slot_caption.h"

#include "platform/key_names.h"

namespace kelvo {
namespace {

std::string ShortcutKeyName(std::uint8_t vk) {
  switch (vk) {
    case 8:
      return "BkSp";
    case 9:
      return "Tab";
    case 13:
      return "Enter";
    case 27:
      return "Esc";
    case 32:
      return "Space";
    case 33:
      return "PgUp";
    case 34:
      return "PgDn";
    case 35:
      return "End";
    case 36:
      return "Home";
    case 37:
      return "Left";
    case 38:
      return "Up";
    case 39:
      return "Right";
    case 40:
      return "Down";
    case 45:
      return "Ins";
    case 46:
      return "Del";
    default:
      break;
  }
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
  // Numeric-pad digits read as the plain digit in a shortcut.
  if (vk >= 96 && vk <= 105) return std::string(1, static_cast<char>('0' + (vk - 96)));
  if (vk >= 112 && vk <= 135) return "F" + std::to_string(vk - 111);
  return platform::SystemKeyName(vk);
}

}  // namespace

std::string ShortcutText(std::uint16_t word) {
  const std::string name = ShortcutKeyName(static_cast<std::uint8_t>(word & kKeyVirtualMask));
  if (name.empty()) return {};
  std::string text;
  if ((word & kKeyShift) != 0) text += "Shift+";
  if ((word & kKeyCtrl) != 0) text += "Ctrl+";
  if ((word & kKeyAlt) != 0) text += "Alt+";
  return text + name;
}

std::string SlotCaption(const R_Virtual& slot) {
  // A loaded file may hold any rf_Len: only the entries that can exist count.
  const int count = ActionCount(slot);
  if (count <= 0) return {};
  switch (static_cast<TActionKind>(slot.rf_List[0].rf_Kind)) {
    case TActionKind::akMouseMove:
    case TActionKind::akMouseButton:
      return "模拟鼠标";
    case TActionKind::akLoadScript:
      return "切换脚本";
    case TActionKind::akKey:
      break;
    default:
      return {};
  }
  std::string caption;
  for (int i = 0; i < count; ++i) {
    const R_Action& action = slot.rf_List[i];
    if (static_cast<TActionKind>(action.rf_Kind) != TActionKind::akKey) continue;
    caption += ShortcutText(action.rf_Param);
    if (i != count - 1) caption += "+";
  }
  return caption;
}

}  // namespace kelvo
