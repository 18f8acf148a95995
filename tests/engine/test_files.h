#pragma once
// Files for the script tests: raw bytes, UTF-8 names, and whether the
// independent archive tools can be run. Folders come from TempFolder.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace kelvo::testing {

inline void WriteBytes(const std::filesystem::path& p, std::span<const std::byte> bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path PathFromUtf8(std::string_view s) {
  return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

// Whether the independent archive tools can be used: on the Linux build
// they are installed by the setup script; under Wine they are not reachable.
inline bool HostToolsAvailable() {
#ifdef _WIN32
  return false;
#else
  return std::system("python3 -c pass >/dev/null 2>&1") == 0;
#endif
}

}  // namespace kelvo::testing
