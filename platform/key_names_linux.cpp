// There is no layout query that maps Windows virtual keys to names here, so
// this is the table of what GetKeyNameTextW gives on a US keyboard layout for
// the keys outside the built-in list. Keys without a scan code on that
// layout (mouse buttons, IME keys, ...) have no name.

#include <array>
#include <string_view>
#include <utility>

#include "platform/key_names.h"

namespace kelvo::platform {
namespace {

constexpr std::array<std::pair<std::uint8_t, std::string_view>, 29> kUsNames{
    {
        {0x0C, "Num 5"},  // VK_CLEAR
        {0x10, "Shift"},       {0x11, "Ctrl"},    {0x12, "Alt"},
        {0x14, "Caps Lock"},   {0x2C, "Sys Req"},  // VK_SNAPSHOT maps to scan code 0x54
        {0x6A, "Num *"},       {0x6B, "Num +"},   {0x6D, "Num -"},
        {0x6E, "Num Del"},     {0x6F, "/"},  // VK_DIVIDE: scan code 0x35 without the extended flag
        {0x91, "Scroll Lock"}, {0xA0, "Shift"},   {0xA1, "Right Shift"},
        {0xA2, "Ctrl"},  // left and right Ctrl/Alt share their scan codes; the
        {0xA3, "Ctrl"},  // extended flag that would tell them apart is not passed
        {0xA4, "Alt"},         {0xA5, "Alt"},     {0xBA, ";"},
        {0xBB, "="},           {0xBC, ","},       {0xBD, "-"},
        {0xBE, "."},           {0xBF, "/"},       {0xC0, "`"},
        {0xDB, "["},           {0xDC, "\\"},      {0xDD, "]"},
        {0xDE, "'"},
    }};

}  // namespace

std::string SystemKeyName(std::uint8_t vk) {
  for (const auto& [code, name] : kUsNames) {
    if (code == vk) return std::string(name);
  }
  return {};
}

}  // namespace kelvo::platform
