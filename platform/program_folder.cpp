#include "platform/program_folder.h"

#include <fstream>
#include <string>
#include <system_error>

namespace kelvo::platform {

namespace fs = std::filesystem;

bool IsWritableFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  const fs::path probe = folder / ".kelvo-write-probe";
  bool ok = false;
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    ok = static_cast<bool>(out);
  }
  fs::remove(probe, ec);
  return ok;
}

namespace {

// Copies one file unless the target exists; true when the target exists after.
bool CopyIfMissing(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (fs::exists(target, ec)) return true;
  fs::create_directories(target.parent_path(), ec);
  return fs::copy_file(source, target, fs::copy_options::skip_existing, ec) && !ec;
}

}  // namespace

bool SeedFolder(const fs::path& from, const fs::path& to, std::span<const std::string_view> entries) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  bool ok = true;
  for (std::string_view name : entries) {
    const fs::path source = from / fs::path(std::u8string(name.begin(), name.end()));
    if (fs::is_regular_file(source, ec)) {
      ok = CopyIfMissing(source, to / source.filename()) && ok;
      continue;
    }
    if (!fs::is_directory(source, ec)) continue;
    // File by file, so a folder the user already has still gets the files it
    // lacks and keeps the ones the user changed.
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const fs::path target = to / source.filename() / fs::relative(it->path(), source, ec);
      ok = CopyIfMissing(it->path(), target) && ok;
    }
    if (ec) ok = false;
  }
  return ok;
}

fs::path ChooseProgramFolder(const fs::path& exeFolder, const fs::path& userFolder) {
  if (IsWritableFolder(exeFolder)) return exeFolder;
  if (userFolder.empty()) return exeFolder;
  SeedFolder(exeFolder, userFolder, kSeedEntries);
  // Installed layouts keep the shipped files in ../share/kelvo beside bin/.
  SeedFolder(exeFolder.parent_path() / "share" / "kelvo", userFolder, kSeedEntries);
  return IsWritableFolder(userFolder) ? userFolder : exeFolder;
}

fs::path ProgramFolder() {
  const fs::path exe = ExecutablePath();
  if (exe.empty()) return fs::current_path();
  return ChooseProgramFolder(exe.parent_path(), UserDataFolder());
}

}  // namespace kelvo::platform
