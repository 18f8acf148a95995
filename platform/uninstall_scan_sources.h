#pragma once
// Uninstall lines from the Linux sources (desktop entries, Steam libraries),
// split from the folder lookup so that they can be tested and fuzzed with any
// folder or text on every platform.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform {

// The line of one desktop entry: its Name and its Path, or the folder of the
// program that Exec starts when that is an absolute path. Nothing for hidden
// entries, entries that are not applications, or entries without a name.
std::optional<std::string> UninstallLineFromDesktopEntry(std::string_view text);

// Library folders listed in a Steam "libraryfolders.vdf".
std::vector<std::filesystem::path> SteamLibraryFolders(std::string_view vdfText);

// The line of one "appmanifest_*.acf": the game's name and its folder
// <library>/steamapps/common/<installdir>/, then ";SteamAppId=<appid>" when
// the manifest names the game's number (digits only). Nothing without a name
// and a folder, or when installdir would leave the library.
std::optional<std::string> UninstallLineFromSteamManifest(std::string_view acfText,
                                                          const std::filesystem::path& library);

struct UninstallSources {
  std::vector<std::filesystem::path> application_folders;  // folders of *.desktop files
  std::vector<std::filesystem::path> steam_roots;          // Steam installations
};

std::vector<std::string> ScanUninstallSources(const UninstallSources& sources);

// The folders searched on Linux, from the values of HOME, XDG_DATA_HOME and
// XDG_DATA_DIRS (null when unset; relative values count as unset, as the XDG
// rules say): the applications folders of the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) and of each data folder
// ($XDG_DATA_DIRS, else /usr/local/share:/usr/share), then Steam in the
// user's data folder and in its Flatpak home.
UninstallSources DefaultUninstallSources(const char* home, const char* dataHome, const char* dataDirs);

}  // namespace kelvo::platform
