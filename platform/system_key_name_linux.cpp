// There is no layout query here that maps Windows virtual keys to names, so
// this is the US keyboard layout of Windows written out: for every virtual
// key that MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) gives a scan code, that scan
// code and the text GetKeyNameTextW(scan << 16) gives for it. Keys missing
// from the table (mouse buttons, IME keys, ...) have no scan code there, so
// no name.
//
// What the Windows call produces, and so what this table keeps:
// - No extended-key flag is passed. Keys that exist twice (navigation block
//   and numeric pad, left and right Ctrl/Alt) share one scan code and get the
//   name of the key without the flag: Home reads "Num 7", right Ctrl "Ctrl",
//   the pad's divide key "/". Num Lock's scan code 0x45 without the flag is
//   the Pause key's, so Num Lock reads "Pause".
// - Pause itself sends the E1 sequence E1 1D 45, which MAPVK_VK_TO_VSC does
//   not report: VK_PAUSE has no scan code, hence no name.
// - A scan code missing from the layout's name list is named by the character
//   of its key: the media keys share scan codes with letters (volume down is
//   E0 2E, C's code) and read as those letters.
// - The layout's name list holds F13..F24 at scan codes 0x7C..0x87, not at
//   the codes those keys send (0x64..0x6E, 0x76): the keys themselves read
//   empty, and the ABNT C2 key (scan code 0x7E) reads "F15".

#include <array>
#include <string_view>

#include "platform/system_key_name.h"

namespace kelvo::platform {
namespace {

struct TUsKey {
  std::uint8_t vk;
  std::uint8_t scanCode;
  std::string_view name;  // empty: the layout names neither the code nor its character
};

// clang-format off
constexpr TUsKey kUsLayout[] = {
    {0x03, 0x46, "Scroll Lock"},  // VK_CANCEL (Ctrl+Break sends E0 46)
    {0x08, 0x0E, "Backspace"},
    {0x09, 0x0F, "Tab"},
    {0x0C, 0x4C, "Num 5"},        // VK_CLEAR
    {0x0D, 0x1C, "Enter"},
    {0x10, 0x2A, "Shift"},
    {0x11, 0x1D, "Ctrl"},
    {0x12, 0x38, "Alt"},
    {0x14, 0x3A, "Caps Lock"},
    {0x1B, 0x01, "Esc"},
    {0x20, 0x39, "Space"},
    {0x21, 0x49, "Num 9"},        // VK_PRIOR
    {0x22, 0x51, "Num 3"},        // VK_NEXT
    {0x23, 0x4F, "Num 1"},        // VK_END
    {0x24, 0x47, "Num 7"},        // VK_HOME
    {0x25, 0x4B, "Num 4"},        // VK_LEFT
    {0x26, 0x48, "Num 8"},        // VK_UP
    {0x27, 0x4D, "Num 6"},        // VK_RIGHT
    {0x28, 0x50, "Num 2"},        // VK_DOWN
    {0x2C, 0x54, "Sys Req"},      // VK_SNAPSHOT
    {0x2D, 0x52, "Num 0"},        // VK_INSERT
    {0x2E, 0x53, "Num Del"},      // VK_DELETE
    {0x2F, 0x63, ""},             // VK_HELP
    {0x30, 0x0B, "0"}, {0x31, 0x02, "1"}, {0x32, 0x03, "2"}, {0x33, 0x04, "3"}, {0x34, 0x05, "4"},
    {0x35, 0x06, "5"}, {0x36, 0x07, "6"}, {0x37, 0x08, "7"}, {0x38, 0x09, "8"}, {0x39, 0x0A, "9"},
    {0x41, 0x1E, "A"}, {0x42, 0x30, "B"}, {0x43, 0x2E, "C"}, {0x44, 0x20, "D"}, {0x45, 0x12, "E"},
    {0x46, 0x21, "F"}, {0x47, 0x22, "G"}, {0x48, 0x23, "H"}, {0x49, 0x17, "I"}, {0x4A, 0x24, "J"},
    {0x4B, 0x25, "K"}, {0x4C, 0x26, "L"}, {0x4D, 0x32, "M"}, {0x4E, 0x31, "N"}, {0x4F, 0x18, "O"},
    {0x50, 0x19, "P"}, {0x51, 0x10, "Q"}, {0x52, 0x13, "R"}, {0x53, 0x1F, "S"}, {0x54, 0x14, "T"},
    {0x55, 0x16, "U"}, {0x56, 0x2F, "V"}, {0x57, 0x11, "W"}, {0x58, 0x2D, "X"}, {0x59, 0x15, "Y"},
    {0x5A, 0x2C, "Z"},
    {0x5B, 0x5B, ""},             // VK_LWIN
    {0x5C, 0x5C, ""},             // VK_RWIN
    {0x5D, 0x5D, ""},             // VK_APPS
    {0x5F, 0x5F, ""},             // VK_SLEEP
    // Numeric-pad digits map to the scan codes they share with the
    // navigation keys.
    {0x60, 0x52, "Num 0"}, {0x61, 0x4F, "Num 1"}, {0x62, 0x50, "Num 2"}, {0x63, 0x51, "Num 3"},
    {0x64, 0x4B, "Num 4"}, {0x65, 0x4C, "Num 5"}, {0x66, 0x4D, "Num 6"}, {0x67, 0x47, "Num 7"},
    {0x68, 0x48, "Num 8"}, {0x69, 0x49, "Num 9"},
    {0x6A, 0x37, "Num *"},        // VK_MULTIPLY
    {0x6B, 0x4E, "Num +"},        // VK_ADD
    {0x6D, 0x4A, "Num -"},        // VK_SUBTRACT
    {0x6E, 0x53, "Num Del"},      // VK_DECIMAL
    {0x6F, 0x35, "/"},            // VK_DIVIDE (E0 35)
    {0x70, 0x3B, "F1"}, {0x71, 0x3C, "F2"}, {0x72, 0x3D, "F3"}, {0x73, 0x3E, "F4"}, {0x74, 0x3F, "F5"},
    {0x75, 0x40, "F6"}, {0x76, 0x41, "F7"}, {0x77, 0x42, "F8"}, {0x78, 0x43, "F9"}, {0x79, 0x44, "F10"},
    {0x7A, 0x57, "F11"}, {0x7B, 0x58, "F12"},
    {0x7C, 0x64, ""}, {0x7D, 0x65, ""}, {0x7E, 0x66, ""}, {0x7F, 0x67, ""}, {0x80, 0x68, ""},
    {0x81, 0x69, ""}, {0x82, 0x6A, ""}, {0x83, 0x6B, ""}, {0x84, 0x6C, ""}, {0x85, 0x6D, ""},
    {0x86, 0x6E, ""}, {0x87, 0x76, ""},  // F13..F24
    {0x90, 0x45, "Pause"},        // VK_NUMLOCK
    {0x91, 0x46, "Scroll Lock"},
    {0xA0, 0x2A, "Shift"},
    {0xA1, 0x36, "Right Shift"},
    {0xA2, 0x1D, "Ctrl"},
    {0xA3, 0x1D, "Ctrl"},         // E0 1D
    {0xA4, 0x38, "Alt"},
    {0xA5, 0x38, "Alt"},          // E0 38
    // Browser, volume, media and launch keys (all E0 codes).
    {0xA6, 0x6A, ""}, {0xA7, 0x69, ""}, {0xA8, 0x67, ""}, {0xA9, 0x68, ""}, {0xAA, 0x65, ""},
    {0xAB, 0x66, ""}, {0xAC, 0x32, "M"}, {0xAD, 0x20, "D"}, {0xAE, 0x2E, "C"}, {0xAF, 0x30, "B"},
    {0xB0, 0x19, "P"}, {0xB1, 0x10, "Q"}, {0xB2, 0x24, "J"}, {0xB3, 0x22, "G"}, {0xB4, 0x6C, ""},
    {0xB5, 0x6D, ""}, {0xB6, 0x6B, ""}, {0xB7, 0x21, "F"},
    {0xBA, 0x27, ";"},            // VK_OEM_1
    {0xBB, 0x0D, "="},            // VK_OEM_PLUS
    {0xBC, 0x33, ","},            // VK_OEM_COMMA
    {0xBD, 0x0C, "-"},            // VK_OEM_MINUS
    {0xBE, 0x34, "."},            // VK_OEM_PERIOD
    {0xBF, 0x35, "/"},            // VK_OEM_2
    {0xC0, 0x29, "`"},            // VK_OEM_3
    {0xC1, 0x73, ""},             // VK_ABNT_C1
    {0xC2, 0x7E, "F15"},          // VK_ABNT_C2
    {0xDB, 0x1A, "["},            // VK_OEM_4
    {0xDC, 0x2B, "\\"},           // VK_OEM_5
    {0xDD, 0x1B, "]"},            // VK_OEM_6
    {0xDE, 0x28, "'"},            // VK_OEM_7
    {0xE2, 0x56, "\\"},           // VK_OEM_102, the extra key beside left Shift
    // Keys of old terminal keyboards that the layout still lists.
    {0xE9, 0x71, ""}, {0xEA, 0x5C, ""}, {0xEB, 0x7B, ""}, {0xED, 0x6F, ""}, {0xEE, 0x5A, ""},
    {0xF1, 0x5B, ""}, {0xF3, 0x5F, ""}, {0xF5, 0x5E, ""}, {0xF9, 0x5D, ""}, {0xFB, 0x62, ""},
};
// clang-format on

constexpr bool OrderedByKey() {
  for (std::size_t i = 1; i < std::size(kUsLayout); ++i) {
    if (kUsLayout[i - 1].vk >= kUsLayout[i].vk) return false;
  }
  return true;
}
static_assert(OrderedByKey(), "one entry per virtual key, in order");

}  // namespace

std::string SystemKeyName(std::uint8_t vk) {
  for (const TUsKey& key : kUsLayout) {
    if (key.vk == vk) return std::string(key.name);
  }
  return {};
}

}  // namespace kelvo::platform
