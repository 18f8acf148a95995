#pragma once
// Where the program keeps its files. Every file of the program (scripts,
// model folders, settings) is found from one folder: the executable's own
// folder when the user may write there, else a per-user data folder that is
// seeded from the installed read-only files and brought up to date with them
// after an upgrade (asset_refresh.h).

#include <filesystem>

namespace kelvo::platform {

// Full path of the running executable (empty if the system cannot tell).
std::filesystem::path ExecutablePath();

// The per-user data folder used when the executable's folder is read-only:
// $XDG_DATA_HOME/kelvo (default ~/.local/share/kelvo) on Linux,
// %LOCALAPPDATA%\Kelvo on Windows.
std::filesystem::path UserDataFolder();

// True when a file can be created in `folder`; probes with a file of a fresh
// name, created exclusively and removed again (permission bits alone miss
// read-only mounts). Nothing that already exists in the folder is opened.
bool IsWritableFolder(const std::filesystem::path& folder);

// The shipped files of an installation: <prefix>/share/kelvo beside <prefix>/bin.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& exeFolder);

// True for an installation's bin folder: the shipped files are not in it
// but in InstalledDataFolder. Such a folder is never the program folder,
// even for a user who may write there (root and /usr/bin).
bool IsInstalledLayout(const std::filesystem::path& exeFolder);

// The folder that holds the program's shared library `fileName`: the
// executable's own folder (a build, a portable copy), else
// <prefix>/lib/kelvo of an installation; the executable's folder when
// neither has it.
std::filesystem::path LibraryFolder(const std::filesystem::path& exeFolder, const std::filesystem::path& fileName);

// Picks the program folder: `exeFolder` when writable and not an installed
// layout, else `userFolder`, created, seeded and refreshed from `exeFolder`
// and, for installed layouts, from InstalledDataFolder. Returns the folder
// of the shipped files (`exeFolder` or InstalledDataFolder) when neither can
// be used, so the program still reads its installed files.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& exeFolder,
                                          const std::filesystem::path& userFolder);

// ChooseProgramFolder for the running executable and this user.
std::filesystem::path ProgramFolder();

}  // namespace kelvo::platform
