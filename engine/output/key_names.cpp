/*
 * Converts between a key event, the 16-bit key word an action stores, and readable text. EncodeKey
 * sets flag bits above the virtual-key byte; KeyDisplayName splits the word again and names the
 * key through BuiltInKeyName, asking the system only when that returns nothing. No state is kept
 * between calls.
 */
#include "engine/output/key_names.h"

#include "engine/script/records.h"
#include "platform/system_key_name.h"

namespace kelvo {
namespace {

constexpr std::uint16_t kVkShift = 16;
constexpr std::uint16_t kVkControl = 17;
constexpr std::uint16_t kVkMenu = 18;

}  // namespace

std::string BuiltInKeyName(std::uint8_t vk, TKeyNameStyle style) {
  const bool shortcut = style == TKeyNameStyle::Shortcut;
  switch (vk) {
    case 8:
      return shortcut ? "BkSp" : "BackSpace";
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
    // In shortcut style 144 matches none of the ranges below either, so the result is empty.
    case 144:
      if (!shortcut) return "NumLock";
      break;
    default:
      break;
  }
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
  // Numeric-pad digits: "NUM n" in the editor's list, the plain digit in a
  // shortcut caption.
  if (vk >= 96 && vk <= 105) {
    return shortcut ? std::string(1, static_cast<char>('0' + (vk - 96))) : "NUM " + std::to_string(vk - 96);
  }
  // 112 gives F1, 116 gives F5 and 135 gives F24.
  if (vk >= 112 && vk <= 135) return "F" + std::to_string(vk - 111);
  return {};
}

std::uint16_t EncodeKey(std::uint16_t key, TShiftState shift) {
  if (key >= 256) return 0;
  // The flags are separate bits above the low byte, so adding them cannot carry: C (67) with
  // ssCtrl gives 0x4043, and Shift itself (16) with ssShift and ssRight gives 0x1010.
  unsigned word = key;
  if ((shift & ssRight) != 0) word += kKeyRightHand;
  if ((shift & ssShift) != 0 && key != kVkShift) word += kKeyShift;
  if ((shift & ssCtrl) != 0 && key != kVkControl) word += kKeyCtrl;
  if ((shift & ssAlt) != 0 && key != kVkMenu) word += kKeyAlt;
  return static_cast<std::uint16_t>(word);
}

std::string KeyDisplayName(std::uint16_t word) {
  const auto vk = static_cast<std::uint8_t>(word & kKeyVirtualMask);
  std::string name = BuiltInKeyName(vk, TKeyNameStyle::Display);
  if (name.empty()) name = platform::SystemKeyName(vk);
  if (name.empty()) return {};

  // One bit serves the whole word, so left and right modifiers cannot be mixed in one name.
  const bool right = (word & kKeyRightHand) != 0;
  std::string prefix;
  if ((word & kKeyShift) != 0) prefix += right ? "RShift+" : "Shift+";
  if ((word & kKeyCtrl) != 0) prefix += right ? "RControl+" : "Ctrl+";
  if ((word & kKeyAlt) != 0) prefix += right ? "RAlt+" : "Alt+";
  return prefix + name;
}

}  // namespace kelvo
