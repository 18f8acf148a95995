#include <gtest/gtest.h>

#include "engine/output/key_names.h"

namespace kelvo {
namespace {

TEST(KeyNames, EncodeKey) {
  struct Case {
    std::uint16_t key;
    TShiftState shift;
    std::uint16_t word;
  } cases[] = {
      {0x43, ssCtrl, 0x4043},
      {0x10, ssShift, 0x0010},  // the Shift key itself carries no Shift flag
      {0x11, ssCtrl | ssShift, 0x2011},
      {0x12, ssAlt, 0x0012},
      {0x74, ssShift | ssRight, 0x3074},
      {0x61, ssShift | ssCtrl | ssAlt, 0xE061},
      {0x100, ssCtrl, 0},
      {0xFFFF, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeKey(c.key, c.shift), c.word) << std::hex << c.key;
}

TEST(KeyNames, DisplayName) {
  struct Case {
    std::uint16_t word;
    const char* text;
  } cases[] = {
      {0x4043, "Ctrl+C"},
      {0x3074, "RShift+F5"},
      {0xE061, "Shift+Ctrl+Alt+NUM 1"},
      {0xF061, "RShift+RControl+RAlt+NUM 1"},
      {0x0087, "F24"},
      {0x0070, "F1"},
      {0x0030, "0"},
      {0x005A, "Z"},
      {0x0008, "BackSpace"},
      {0x002E, "Del"},
      {0x0090, "NumLock"},
      {0x1020, "Space"},  // the right-hand flag alone shows nothing
      {0xE000, ""},       // no key: no text, not even the modifiers
      {0x0000, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyDisplayName(c.word), c.text) << std::hex << c.word;
}

// Keys outside the built-in list take the system's name (here the US layout's,
// as Windows gives it), with the modifiers in front; none means no text at all.
TEST(KeyNames, KeysOutsideTheListUseTheSystemName) {
  struct Case {
    std::uint16_t word;
    const char* text;
  } cases[] = {
      {0x0010, "Shift"},  // what EncodeKey(0x10, Shift) gives
      {0x40BA, "Ctrl+;"},
      {0x60DE, "Shift+Ctrl+'"},
      {0x306A, "RShift+Num *"},
      {0x8014, "Alt+Caps Lock"},
      {0x00A1, "Right Shift"},
      {0x0088, ""},  // no scan code
      {0x4013, ""},  // Pause: none either, so not even the modifier shows
  };
  for (const auto& c : cases) EXPECT_EQ(KeyDisplayName(c.word), c.text) << std::hex << c.word;
}

}  // namespace
}  // namespace kelvo
