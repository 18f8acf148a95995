#include "platform/program_folder.h"

#include <system_error>

#include "platform/asset_refresh.h"

namespace kelvo::platform {

namespace fs = std::filesystem;

fs::path InstalledDataFolder(const fs::path& exeFolder) { return exeFolder.parent_path() / "share" / "kelvo"; }

bool IsInstalledLayout(const fs::path& exeFolder) {
  // The model table is in every program folder and only there.
  std::error_code ec;
  return !fs::exists(exeFolder / "joy_model.js", ec) &&
         fs::is_regular_file(InstalledDataFolder(exeFolder) / "joy_model.js", ec);
}

fs::path LibraryFolder(const fs::path& exeFolder, const fs::path& fileName) {
  std::error_code ec;
  if (fs::exists(exeFolder / fileName, ec)) return exeFolder;
  const fs::path installed = exeFolder.parent_path() / "lib" / "kelvo";
  if (fs::is_regular_file(installed / fileName, ec)) return installed;
  return exeFolder;
}

fs::path ChooseProgramFolder(const fs::path& exeFolder, const fs::path& userFolder) {
  const bool installed = IsInstalledLayout(exeFolder);
  if (!installed && IsWritableFolder(exeFolder)) return exeFolder;
  // Read-only, the shipped files still serve.
  const fs::path fallback = installed ? InstalledDataFolder(exeFolder) : exeFolder;
  if (userFolder.empty()) return fallback;
  // Installed layouts keep the shipped files in ../share/kelvo beside bin/.
  const fs::path sources[] = {exeFolder, InstalledDataFolder(exeFolder)};
  UpdateUserFolder(sources, userFolder);
  return IsWritableFolder(userFolder) ? userFolder : fallback;
}

fs::path ProgramFolder() {
  const fs::path exe = ExecutablePath();
  if (exe.empty()) return fs::current_path();
  return ChooseProgramFolder(exe.parent_path(), UserDataFolder());
}

}  // namespace kelvo::platform
