#include "tests/winepad/wine_pad_control_win32.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace kelvo::test {
namespace {

// A Linux path as a program under Wine reaches it: drive Z: is the root.
std::filesystem::path FromLinux(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return {};
  std::string path = std::string("Z:") + value;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return std::filesystem::path(path);
}

}  // namespace

bool PlainWinePad() {
  const char* kind = std::getenv("KELVO_WINE_PAD_KIND");
  return kind != nullptr && std::string(kind) == "plain";
}

TWinePad::TWinePad() : control_(FromLinux("KELVO_WINE_PAD_CONTROL")), status_(FromLinux("KELVO_WINE_PAD_STATUS")) {}

void TWinePad::Set(const TWinePadInput& in) const {
  // Written beside and renamed over the file the fixture reads every
  // millisecond, so that it never reads half a line.
  const std::filesystem::path tmp = control_.wstring() + L".next";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << (in.attached ? 1 : 0);
    for (const int a : in.axes) out << ' ' << a;
    out << ' ' << static_cast<int>(in.hat) << ' ' << in.buttons << '\n';
  }
  MoveFileExW(tmp.c_str(), control_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

TWinePadStatus TWinePad::Status() const {
  TWinePadStatus s;
  std::ifstream in(status_);
  std::string word;
  int ready = 0;
  in >> word >> ready >> word >> s.rumbles >> word >> s.low >> word >> s.high;
  s.ready = in && ready == 1;
  return s;
}

bool TWinePad::WaitReady(bool ready, std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (Status().ready == ready) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace kelvo::test
