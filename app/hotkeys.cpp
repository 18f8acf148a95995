/*
 * Turns a hot key into text and back, and decides which combinations may be taken. Both directions
 * rest on KeyName: HotKeyText puts its result after the modifier names, while ParseHotKey strips
 * the modifiers and then searches the codes for one whose name matches. A key added to the name
 * table can therefore be written and read at once. Nothing here keeps state between calls.
 */
#include "app/hotkeys.h"

#include <cctype>

namespace kelvo {
namespace {

struct TKeyName {
  std::uint8_t vk;
  const char* name;
};

// The keys a hot key can use besides letters, digits and F1..F24.
constexpr TKeyName kNamedKeys[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Enter"}, {0x13, "Pause"},  {0x1B, "Esc"},        {0x20, "Space"},
    {0x21, "PageUp"},    {0x22, "PageDown"}, {0x23, "End"},   {0x24, "Home"},   {0x25, "Left"},       {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},     {0x2C, "Print"}, {0x2D, "Insert"}, {0x2E, "Delete"},     {0x6A, "Num*"},
    {0x6B, "Num+"},      {0x6D, "Num-"},     {0x6E, "Num."},  {0x6F, "Num/"},   {0x91, "ScrollLock"}, {0xBA, ";"},
    {0xBB, "="},         {0xBC, ","},        {0xBD, "-"},     {0xBE, "."},      {0xBF, "/"},          {0xC0, "`"},
    {0xDB, "["},         {0xDC, "\\"},       {0xDD, "]"},     {0xDE, "'"},
};

struct TModifierName {
  std::uint8_t bit;
  std::string_view name;
};
// The order here is the order HotKeyText writes. ParseHotKey takes any order, as it scans the
// table again after a match.
constexpr TModifierName kModifiers[] = {
    {kHotKeyCtrl, "Ctrl"}, {kHotKeyAlt, "Alt"}, {kHotKeyShift, "Shift"}, {kHotKeyWin, "Win"}};

std::string KeyName(std::uint8_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
  // The ranges are computed: 0x65 gives "Num5", and 0x7B gives 11 + 1, "F12".
  if (vk >= 0x60 && vk <= 0x69) return "Num" + std::to_string(vk - 0x60);
  if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
  for (const TKeyName& k : kNamedKeys) {
    if (k.vk == vk) return k.name;
  }
  // An empty name marks a code no hot key can use: KeyOfName skips it and HotKeyAllowed refuses
  // it.
  return {};
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::uint8_t> KeyOfName(std::string_view name) {
  // Starts at 1 because 0 means no hot key. The counter is an int, since an 8-bit one would wrap
  // after 255 and never end the loop.
  for (int vk = 1; vk < 256; ++vk) {
    const std::string known = KeyName(static_cast<std::uint8_t>(vk));
    if (!known.empty() && SameText(known, name)) return static_cast<std::uint8_t>(vk);
  }
  return std::nullopt;
}

}  // namespace

const char* HotKeySettingKey(THotKeyAction action) {
  switch (action) {
    case THotKeyAction::PauseMapping:
      return "HotKeyPause";
    case THotKeyAction::NextScript:
      return "HotKeyNextScript";
    case THotKeyAction::PreviousScript:
      return "HotKeyPreviousScript";
    case THotKeyAction::ShowWindow:
      return "HotKeyShowWindow";
  }
  return "";
}

std::string HotKeyText(THotKey key) {
  if (key.empty()) return {};
  std::string text;
  for (const TModifierName& m : kModifiers) {
    if ((key.modifiers & m.bit) != 0) {
      text += m.name;
      text += '+';
    }
  }
  return text + KeyName(key.virtualKey);
}

std::optional<THotKey> ParseHotKey(std::string_view text) {
  text = Trim(text);
  THotKey key;
  if (text.empty()) return key;
  // Modifiers are the parts before the last "+" that ends one; the rest is
  // the key's name, which may itself hold a "+" ("Ctrl+Num+").
  for (bool found = true; found;) {
    found = false;
    for (const TModifierName& m : kModifiers) {
      const auto plus = text.find('+');
      // A "+" at the very end belongs to the key. "Ctrl+Num+" loses "Ctrl", and the "Num+" left
      // over stops here and is looked up whole; "Ctrl+" alone names no key and fails.
      if (plus == std::string_view::npos || plus + 1 == text.size()) break;
      if (SameText(Trim(text.substr(0, plus)), m.name)) {
        key.modifiers |= m.bit;
        text = Trim(text.substr(plus + 1));
        found = true;
      }
    }
  }
  const auto vk = KeyOfName(text);
  if (!vk) return std::nullopt;
  key.virtualKey = *vk;
  return key;
}

bool HotKeyAllowed(THotKey key) {
  // The name is required even with Ctrl held: without one the text would be "Ctrl+", which
  // ParseHotKey cannot read back.
  if (key.empty() || KeyName(key.virtualKey).empty()) return false;
  const std::uint8_t vk = key.virtualKey;
  const bool untyped = (vk >= 0x70 && vk <= 0x87) || vk == 0x13 || vk == 0x91 || vk == 0x2C;
  return untyped || (key.modifiers & (kHotKeyCtrl | kHotKeyAlt | kHotKeyWin)) != 0;
}

}  // namespace kelvo
