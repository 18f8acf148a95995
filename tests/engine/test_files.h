#pragma once
// A fresh folder per test under the system's temporary folder, removed again
// when the test ends.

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

namespace kelvo::testing {

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string("kelvo-") + info->test_suite_name() + "-" + info->name();
    path_ = std::filesystem::temp_directory_path() / Sanitize(name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  static std::string Sanitize(std::string s) {
    for (char& c : s) {
      if (c == '/' || c == '\\') c = '_';
    }
    return s;
  }
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& p, std::span<const std::byte> bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::byte> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> b(c.size());
  std::memcpy(b.data(), c.data(), c.size());
  return b;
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
