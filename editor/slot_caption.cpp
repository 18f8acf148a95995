#include "editor/slot_caption.h"

#include "engine/output/key_names.h"
#include "engine/script/script_path.h"
#include "platform/system_key_name.h"

namespace kelvo {
namespace {

std::string ShortcutKeyName(std::uint8_t vk) {
  std::string name = BuiltInKeyName(vk, TKeyNameStyle::Shortcut);
  return name.empty() ? platform::SystemKeyName(vk) : name;
}

std::string Translated(const TCaptionTranslate& translate, std::string_view text) {
  return translate ? translate(text) : std::string(text);
}

// The fixed words of movements and buttons (in the core texts' table).
const char* MouseWord(const R_Action& action) {
  const auto kind = static_cast<TActionKind>(action.rf_Kind);
  if (kind == TActionKind::akMouseMove) {
    switch (action.rf_Param) {
      case mdUp:
        return "鼠标↑";
      case mdDown:
        return "鼠标↓";
      case mdLeft:
        return "鼠标←";
      case mdRight:
        return "鼠标→";
      default:
        return nullptr;
    }
  }
  switch (action.rf_Param) {
    case mbLeft:
      return "鼠标左键";
    case mbRight:
      return "鼠标右键";
    case mbMiddle:
      return "鼠标中键";
    default:
      return nullptr;
  }
}

// The name of the script a switch goes to: its file name without folder and
// extension ("g\b.kv" gives "b"); the stored text uses backslashes.
std::string SwitchTarget(const R_Action& action) {
  std::string name = ActionTextUtf8(action);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// The short text of one action; empty for none, kPauseMark for a pause.
std::string ShortText(const R_Action& action, const TCaptionTranslate& translate) {
  switch (static_cast<TActionKind>(action.rf_Kind)) {
    case TActionKind::akKey:
      return ShortcutText(action.rf_Param);
    case TActionKind::akDelay:
      return std::string(kPauseMark);
    case TActionKind::akMouseMove:
    case TActionKind::akMouseButton:
      if (const char* word = MouseWord(action)) return Translated(translate, word);
      return {};
    case TActionKind::akLoadScript: {
      const std::string target = SwitchTarget(action);
      return target.empty() ? Translated(translate, "切换脚本") : Translated(translate, "切换：" + target);
    }
    default:
      return {};
  }
}

std::string LongText(const R_Action& action, const TCaptionTranslate& translate) {
  switch (static_cast<TActionKind>(action.rf_Kind)) {
    case TActionKind::akDelay:
      return Translated(translate, "暂停：" + std::to_string(action.rf_Param) + " ms");
    case TActionKind::akLoadScript:
      return Translated(translate, "切换脚本：" + ActionTextUtf8(action));
    default:
      return ShortText(action, translate);
  }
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

std::string SlotCaption(const R_Virtual& slot, const TCaptionTranslate& translate) {
  // A loaded file may hold any rf_Len: only the entries that can exist count.
  const int count = ActionCount(slot);
  std::string caption;
  bool pauseBefore = false;  // a pause since the last text
  for (int i = 0; i < count; ++i) {
    const std::string text = ShortText(slot.rf_List[i], translate);
    if (text.empty()) continue;
    if (text == kPauseMark) {
      pauseBefore = true;
      continue;
    }
    if (pauseBefore) {
      caption += kPauseMark;
    } else if (!caption.empty()) {
      caption += "+";
    }
    pauseBefore = false;
    caption += text;
  }
  if (pauseBefore) caption += kPauseMark;
  return caption;
}

std::string SlotDescription(const R_Virtual& slot, const TCaptionTranslate& translate) {
  const int count = ActionCount(slot);
  std::string lines;
  for (int i = 0; i < count; ++i) {
    const std::string text = LongText(slot.rf_List[i], translate);
    if (text.empty()) continue;
    if (!lines.empty()) lines += "\n";
    lines += text;
  }
  if (!lines.empty() && slot.rf_AutoClick != 0) lines += "\n" + Translated(translate, "自动连击");
  return lines;
}

}  // namespace kelvo
