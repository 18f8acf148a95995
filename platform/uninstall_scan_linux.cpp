// Installed programs on Linux: the desktop entries of the XDG data folders
// and the games of the usual Steam installations.

#include <cstdlib>
#include <sstream>

#include "platform/uninstall_scan.h"
#include "platform/uninstall_scan_sources.h"

namespace kelvo::platform {

std::vector<std::string> GetUninstallList() {
  UninstallSources sources;
  const char* home = std::getenv("HOME");
  const char* data_home = std::getenv("XDG_DATA_HOME");
  std::filesystem::path user_data;
  if (data_home && data_home[0] == '/') {
    user_data = data_home;
  } else if (home && home[0] == '/') {
    user_data = std::filesystem::path(home) / ".local" / "share";
  }
  if (!user_data.empty()) sources.application_folders.push_back(user_data / "applications");
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream dirs(data_dirs && data_dirs[0] ? data_dirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && dir.front() == '/')
      sources.application_folders.push_back(std::filesystem::path(dir) / "applications");
  }
  if (!user_data.empty()) sources.steam_roots.push_back(user_data / "Steam");
  if (home && home[0] == '/') {
    sources.steam_roots.push_back(std::filesystem::path(home) / ".var" / "app" / "com.valvesoftware.Steam" / ".local" /
                                  "share" / "Steam");
  }
  return ScanUninstallSources(sources);
}

}  // namespace kelvo::platform
