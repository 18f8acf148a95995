#pragma once
// Where the program keeps its files. Every file of the program (scripts,
// model folders, settings) is found from one folder: the executable's own
// folder when the user may write there, else a per-user data folder that is
// seeded from the installed read-only files and brought up to date with them
// after an upgrade.

#include <filesystem>
#include <span>
#include <string_view>

namespace kelvo::platform {

// Full path of the running executable (empty if the system cannot tell).
std::filesystem::path ExecutablePath();

// The per-user data folder used when the executable's folder is read-only:
// $XDG_DATA_HOME/kelvo (default ~/.local/share/kelvo) on Linux,
// %LOCALAPPDATA%\Kelvo on Windows.
std::filesystem::path UserDataFolder();

// True when a file can be created in `folder`; probes with a temporary file
// that is removed again, since permission bits alone miss read-only mounts.
bool IsWritableFolder(const std::filesystem::path& folder);

// Shipped files that become the user's once copied (scripts, the games file,
// kv360.ini): a user folder only ever gets the ones it lacks.
inline constexpr std::string_view kUserEntries[] = {"script", "game", "kv360.ini"};
// Shipped files that belong to the program (model folders and table, skin,
// local pages): refreshed from a newer installation unless the user changed them.
inline constexpr std::string_view kProgramEntries[] = {"joy", "joy_model.js", "pages", "skin"};
// Every shipped file and folder of the program folder.
inline constexpr std::string_view kSeedEntries[] = {"joy",  "script",       "game",     "pages",
                                                    "skin", "joy_model.js", "kv360.ini"};

// The stamp in a user folder that names the installation its program files
// came from and what each copied file held.
inline constexpr std::string_view kAssetStampName = ".kelvo-assets";

// Copies each of `entries` from `from` into `to` where `to` lacks it; existing
// files are never overwritten, so the user's own changes survive a reinstall.
// Returns false when something could not be copied.
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                std::span<const std::string_view> entries);

// Brings the program's own files (kProgramEntries) in `to` up to date with
// the installed ones in `sources` (the first source that has a file wins).
// Nothing happens while the installation is the one of the stamp. After an
// upgrade a file is replaced only while it still holds what was copied there
// (a file copied before stamps existed counts as the program's under skin/
// and pages/, as the user's elsewhere); a model folder under joy/ in which
// the user changed or added anything is kept whole. Missing files are added.
// Returns false when something could not be copied; the stamp then keeps
// the old installation, so the next start tries again.
bool RefreshProgramFiles(std::span<const std::filesystem::path> sources, const std::filesystem::path& to);

// Both of the above for a user folder: the user's entries seeded from each
// source, the program's files refreshed. False when something failed.
bool UpdateUserFolder(std::span<const std::filesystem::path> sources, const std::filesystem::path& to);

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
