#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/system_key_name.h"

namespace kelvo::platform {

std::string SystemKeyName(std::uint8_t vk) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  if (scan == 0) return {};
  std::array<wchar_t, 256> name{};
  int length = GetKeyNameTextW(static_cast<LONG>(scan << 16), name.data(), static_cast<int>(name.size()));
  // The name ends at its first NUL: Wine counts a lone NUL for keys that have
  // neither a name nor a character, where Windows returns 0.
  if (length <= 0) return {};
  const auto end = name.begin() + std::min<std::ptrdiff_t>(length, static_cast<std::ptrdiff_t>(name.size()));
  length = static_cast<int>(std::find(name.begin(), end, L'\0') - name.begin());
  if (length <= 0) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, name.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace kelvo::platform
