#pragma once
// The key word of a keyboard action: built from a key event of the keyboard
// action editor, and shown as short text such as "Ctrl+C" or "RShift+F5".

#include <cstdint>
#include <string>

namespace kelvo {

// The modifier set of a key event (the members the key word records).
enum TShiftFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssRight = 8 };
using TShiftState = std::uint8_t;

// Key word of virtual key `key` with the modifiers of `shift`; 0 for codes of
// 256 and above. A modifier key on its own carries no flag of itself.
std::uint16_t EncodeKey(std::uint16_t key, TShiftState shift);

// The program's own name of virtual key `vk`, empty when it leaves the name
// to the system: the editor's list (Display) and the mapping page's short
// captions (Shortcut) differ only in BkSp, Num Lock and the numeric-pad digits.
enum class TKeyNameStyle : std::uint8_t { Display, Shortcut };
std::string BuiltInKeyName(std::uint8_t vk, TKeyNameStyle style);

// UTF-8 display text of key word `word`; empty when the key has no name (then
// no modifiers are shown either).
std::string KeyDisplayName(std::uint16_t word);

}  // namespace kelvo
