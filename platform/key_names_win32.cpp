#include <windows.h>

#include <array>

#include "platform/key_names.h"

namespace kelvo::platform {

std::string SystemKeyName(std::uint8_t vk) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  if (scan == 0) return {};
  std::array<wchar_t, 256> name{};
  const int length = GetKeyNameTextW(static_cast<LONG>(scan << 16), name.data(), static_cast<int>(name.size()));
  if (length <= 0) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, name.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace kelvo::platform
