// Installed programs on Linux: the desktop entries of the XDG data folders
// and the games of the usual Steam installations.

#include <cstdlib>

#include "platform/uninstall_scan.h"
#include "platform/uninstall_scan_sources.h"

namespace kelvo::platform {

std::vector<std::string> GetUninstallList() {
  return ScanUninstallSources(
      DefaultUninstallSources(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS")));
}

}  // namespace kelvo::platform
