#pragma once
// The program's global hot keys: what each one does, how a key combination
// is written in the settings file ("Ctrl+Alt+P"), and which combinations a
// user may take for a hot key. Keys are Windows virtual-key codes and the
// modifiers the bits of RegisterHotKey, on every system.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

enum class THotKeyAction : int { PauseMapping, NextScript, PreviousScript, ShowWindow };
inline constexpr std::array kHotKeyActions{THotKeyAction::PauseMapping, THotKeyAction::NextScript,
                                           THotKeyAction::PreviousScript, THotKeyAction::ShowWindow};

// The modifier bits (RegisterHotKey's MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN).
inline constexpr std::uint8_t kHotKeyAlt = 1;
inline constexpr std::uint8_t kHotKeyCtrl = 2;
inline constexpr std::uint8_t kHotKeyShift = 4;
inline constexpr std::uint8_t kHotKeyWin = 8;

struct THotKey {
  std::uint8_t virtualKey = 0;  // 0: no hot key
  std::uint8_t modifiers = 0;
  bool empty() const { return virtualKey == 0; }
  friend bool operator==(const THotKey&, const THotKey&) = default;
};

// The key of the settings file that keeps `action`'s hot key (section
// "Kelvo"): HotKeyPause, HotKeyNextScript, HotKeyPreviousScript,
// HotKeyShowWindow.
const char* HotKeySettingKey(THotKeyAction action);

// "Ctrl+Alt+P": the modifiers in the order Ctrl, Alt, Shift, Win, then the
// key's name; empty for no hot key.
std::string HotKeyText(THotKey key);
// The reverse, ignoring letter case and blanks around the parts; an empty
// text is no hot key; nothing for a text that names no key of the list.
std::optional<THotKey> ParseHotKey(std::string_view text);

// Whether `key` may be a global hot key: a key with a name, held with Ctrl,
// Alt or Win (a key alone, or with Shift alone, would be taken from every
// program's typing), except the keys no one types: F1 to F24, Pause, Scroll
// Lock and Print.
bool HotKeyAllowed(THotKey key);

}  // namespace kelvo
