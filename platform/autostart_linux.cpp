
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/autostart.h"

namespace kelvo::platform {

namespace fs = std::filesystem;

namespace {

fs::path EntryPath(std::string_view name) {
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    config = fs::path(home) / ".config";
  } else {
    return {};
  }
  std::string file;
  for (char c : name) {
    // The name becomes a file name: keep it to one plain component.
    const auto u = static_cast<unsigned char>(c);
    file += std::isalnum(u) != 0 || c == '-' || c == '_' ? static_cast<char>(std::tolower(u)) : '_';
  }
  if (file.empty()) return {};
  return config / "autostart" / (file + ".desktop");
}

}  // namespace

bool SetAutoRun(std::string_view name, const fs::path& program, std::string_view arguments, bool enable) {
  const fs::path entry = EntryPath(name);
  if (entry.empty()) return false;
  std::error_code ec;
  if (!enable) {
    fs::remove(entry, ec);
    return !fs::exists(entry, ec);
  }
  fs::create_directories(entry.parent_path(), ec);
  // Written beside and renamed over, so a session start never reads half a file.
  const fs::path temp = fs::path(entry).concat(".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string display(name);
    for (char& c : display) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << display << "\n"
        << "Exec=" << DesktopExecValue(program, arguments) << "\n"
        << "Icon=kelvo\n"
        << "Terminal=false\n"
        << "X-GNOME-Autostart-enabled=true\n";
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, entry, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::string AutoRunLocation(std::string_view name) { return EntryPath(name).string(); }

std::optional<std::string> ReadAutoRun(std::string_view name) {
  const fs::path entry = EntryPath(name);
  if (entry.empty()) return std::nullopt;
  std::ifstream in(entry, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  for (int n = 0; n < 200 && std::getline(in, line); ++n) {
    if (line.rfind("Exec=", 0) == 0) return line.substr(5);
  }
  return std::nullopt;
}

}  // namespace kelvo::platform
