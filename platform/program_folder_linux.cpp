#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/fd_linux.h"
#include "platform/program_folder.h"

namespace kelvo::platform {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe;
}

std::filesystem::path UserDataFolder() {
  // Relative values are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "kelvo";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share" / "kelvo";
  }
  return {};
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  // A fresh name created exclusively: whatever already carries a name in the
  // folder (a file, a link planted there) is never opened, so never
  // truncated and never followed.
  std::string probe = (folder / ".kelvo-write-probe.XXXXXX").native();
  const Fd file(::mkostemp(probe.data(), O_CLOEXEC));
  if (!file) return false;
  ::unlink(probe.c_str());
  return true;
}

}  // namespace kelvo::platform
