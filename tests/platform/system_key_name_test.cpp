// The system's key names as Windows gives them on a US layout
// (GetKeyNameTextW of the scan code that MapVirtualKeyW gives, without the
// extended-key flag). On Linux the table of system_key_name_linux.cpp answers;
// the Windows build asks the system, under Wine in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/system_key_name.h"

namespace kelvo::platform {
namespace {

struct KeyCase {
  std::uint8_t vk;
  const char* name;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  return out << "vk 0x" << std::hex << int{c.vk} << " -> \"" << c.name << '"';
}

class SystemKeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SystemKeyNames, UsLayoutName) { EXPECT_EQ(SystemKeyName(GetParam().vk), GetParam().name); }

// clang-format off
constexpr KeyCase kLettersDigitsAndFunctionKeys[] = {
    {0x41, "A"}, {0x4D, "M"}, {0x5A, "Z"}, {0x30, "0"}, {0x35, "5"}, {0x39, "9"},
    {0x70, "F1"}, {0x79, "F10"}, {0x7A, "F11"}, {0x7B, "F12"},
    // The layout lists F13..F24 under scan codes these keys do not send.
    {0x7C, ""}, {0x87, ""},
};

constexpr KeyCase kLocksAndModifiers[] = {
    {0x10, "Shift"}, {0x11, "Ctrl"}, {0x12, "Alt"},
    {0xA0, "Shift"}, {0xA1, "Right Shift"},
    {0xA2, "Ctrl"}, {0xA3, "Ctrl"}, {0xA4, "Alt"}, {0xA5, "Alt"},  // no extended flag: right reads as left
    {0x14, "Caps Lock"}, {0x91, "Scroll Lock"},
    {0x90, "Pause"},  // Num Lock's scan code without the extended flag
    {0x13, ""},       // Pause: its E1 sequence is no VK_TO_VSC scan code
    {0x5B, ""}, {0x5C, ""}, {0x5D, ""},  // Windows keys and Menu
};

constexpr KeyCase kEditingAndNavigation[] = {
    {0x08, "Backspace"}, {0x09, "Tab"}, {0x0D, "Enter"}, {0x1B, "Esc"}, {0x20, "Space"},
    {0x21, "Num 9"}, {0x22, "Num 3"}, {0x23, "Num 1"}, {0x24, "Num 7"},
    {0x25, "Num 4"}, {0x26, "Num 8"}, {0x27, "Num 6"}, {0x28, "Num 2"},
    {0x2D, "Num 0"}, {0x2E, "Num Del"}, {0x0C, "Num 5"},
    {0x2C, "Sys Req"},      // Print Screen
    {0x03, "Scroll Lock"},  // Ctrl+Break
};

constexpr KeyCase kNumericPad[] = {
    {0x60, "Num 0"}, {0x64, "Num 4"}, {0x69, "Num 9"},
    {0x6A, "Num *"}, {0x6B, "Num +"}, {0x6D, "Num -"}, {0x6E, "Num Del"}, {0x6F, "/"},
    {0x6C, ""},  // separator: not on a US pad
};

constexpr KeyCase kOemKeys[] = {
    {0xBA, ";"}, {0xBB, "="}, {0xBC, ","}, {0xBD, "-"}, {0xBE, "."}, {0xBF, "/"}, {0xC0, "`"},
    {0xDB, "["}, {0xDC, "\\"}, {0xDD, "]"}, {0xDE, "'"}, {0xE2, "\\"},
    {0xC1, ""}, {0xC2, "F15"},  // ABNT C1, C2
    {0xDF, ""},                 // VK_OEM_8: not on a US layout
};

// Media keys share their scan codes with letters and read as those.
constexpr KeyCase kMediaKeys[] = {
    {0xAD, "D"}, {0xAE, "C"}, {0xAF, "B"}, {0xB3, "G"}, {0xA6, ""},
};

constexpr KeyCase kNoScanCode[] = {
    {0x00, ""}, {0x01, ""}, {0x02, ""}, {0x07, ""}, {0x15, ""}, {0x1C, ""}, {0x88, ""}, {0xFF, ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(LettersDigitsAndFunctionKeys, SystemKeyNames,
                         ::testing::ValuesIn(kLettersDigitsAndFunctionKeys));
INSTANTIATE_TEST_SUITE_P(LocksAndModifiers, SystemKeyNames, ::testing::ValuesIn(kLocksAndModifiers));
INSTANTIATE_TEST_SUITE_P(EditingAndNavigation, SystemKeyNames, ::testing::ValuesIn(kEditingAndNavigation));
INSTANTIATE_TEST_SUITE_P(NumericPad, SystemKeyNames, ::testing::ValuesIn(kNumericPad));
INSTANTIATE_TEST_SUITE_P(OemKeys, SystemKeyNames, ::testing::ValuesIn(kOemKeys));
INSTANTIATE_TEST_SUITE_P(MediaKeys, SystemKeyNames, ::testing::ValuesIn(kMediaKeys));
INSTANTIATE_TEST_SUITE_P(NoScanCode, SystemKeyNames, ::testing::ValuesIn(kNoScanCode));

}  // namespace
}  // namespace kelvo::platform
