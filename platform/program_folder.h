#pragma once
// Where the program keeps its files. Every file of the program (scripts,
// model folders, settings) is found from one folder: the executable's own
// folder when the user may write there, else a per-user data folder that is
// seeded once from the installed read-only files.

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

// The files and folders of the program folder that ship with the program and
// are copied when a user data folder is seeded.
inline constexpr std::string_view kSeedEntries[] = {"joy",  "script",       "game",     "pages",
                                                    "skin", "joy_model.js", "kv360.ini"};

// Copies each of `entries` from `from` into `to` where `to` lacks it; existing
// files are never overwritten, so the user's own changes survive a reinstall.
// Returns false when something could not be copied.
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                std::span<const std::string_view> entries);

// Picks the program folder: `exeFolder` when writable, else `userFolder`
// (created and seeded from `exeFolder`). Returns `exeFolder` when neither can
// be used, so the program still reads its installed files.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& exeFolder,
                                          const std::filesystem::path& userFolder);

// ChooseProgramFolder for the running executable and this user.
std::filesystem::path ProgramFolder();

}  // namespace kelvo::platform
