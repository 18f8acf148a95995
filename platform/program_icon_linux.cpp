// Program icons on Linux: the Icon= value of the desktop entry that starts
// the program.

#include <cstdlib>

#include "platform/bounded_file.h"
#include "platform/desktop_exec.h"
#include "platform/program_icon.h"
#include "platform/uninstall_scan_sources.h"

namespace kelvo::platform {
namespace {

constexpr std::size_t kMaxEntryBytes = 1 << 20;
// A bounded walk: the icon is a nicety, never worth a slow strip.
constexpr int kMaxEntries = 5000;

std::optional<ProgramIcon> IconOfEntry(const std::filesystem::path& file) {
  const FileBytes bytes = ReadFileBounded(file, kMaxEntryBytes);
  if (bytes.status != ReadStatus::kOk) return std::nullopt;
  const auto launch = DesktopEntryLaunch(bytes.bytes);
  if (!launch || launch->icon.empty()) return std::nullopt;
  ProgramIcon icon;
  icon.themeName = launch->icon;
  return icon;
}

}  // namespace

std::optional<ProgramIcon> ProgramIconOf(const std::filesystem::path& program) {
  if (program.extension() == ".desktop") return IconOfEntry(program);
  if (program.filename().empty()) return std::nullopt;
  const UninstallSources sources =
      DefaultUninstallSources(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"));
  std::optional<ProgramIcon> byName;
  int seen = 0;
  for (const auto& folder : sources.application_folders) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      if (++seen > kMaxEntries) return byName;
      if (it->path().extension() != ".desktop") continue;
      const FileBytes bytes = ReadFileBounded(it->path(), kMaxEntryBytes);
      if (bytes.status != ReadStatus::kOk) continue;
      const auto launch = DesktopEntryLaunch(bytes.bytes);
      if (!launch || launch->icon.empty()) continue;
      const std::filesystem::path started(launch->arguments.front());
      ProgramIcon icon;
      icon.themeName = launch->icon;
      if (started == program) return icon;
      if (!byName && started.filename() == program.filename()) byName = std::move(icon);
    }
  }
  return byName;
}

}  // namespace kelvo::platform
