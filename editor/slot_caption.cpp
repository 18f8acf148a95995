#include "editor/slot_caption.h"

#include "engine/output/key_names.h"
#include "platform/system_key_name.h"

namespace kelvo {
namespace {

std::string ShortcutKeyName(std::uint8_t vk) {
  std::string name = BuiltInKeyName(vk, TKeyNameStyle::Shortcut);
  return name.empty() ? platform::SystemKeyName(vk) : name;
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
