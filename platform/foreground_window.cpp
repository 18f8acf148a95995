/*
 * Cuts the command line at NULs and judges each piece by its characters alone, without touching
 * the disk.
 */
#include "platform/foreground_window.h"

#include <string_view>

namespace kelvo::platform {

std::vector<std::string> WindowsExePaths(std::string_view commandLine) {
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < commandLine.size()) {
    auto end = commandLine.find('\0', start);
    if (end == std::string_view::npos) end = commandLine.size();
    const std::string_view arg = commandLine.substr(start, end - start);
    start = end + 1;
    // Guards the fixed indexes below; a bare ".exe" has 4 characters and is dropped.
    if (arg.size() < 5) continue;
    const std::string_view ending = arg.substr(arg.size() - 4);
    // OR with 0x20 lowers ASCII letters: 'E' (0x45) becomes 'e' (0x65).
    const bool exe =
        ending[0] == '.' && (ending[1] | 0x20) == 'e' && (ending[2] | 0x20) == 'x' && (ending[3] | 0x20) == 'e';
    const bool drive = arg[1] == ':' && ((arg[0] | 0x20) >= 'a' && (arg[0] | 0x20) <= 'z');
    if (exe && (drive || arg.find('\\') != std::string_view::npos)) paths.emplace_back(arg);
  }
  return paths;
}

}  // namespace kelvo::platform
