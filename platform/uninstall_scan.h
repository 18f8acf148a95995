#pragma once
// The list of installed programs as text lines for installed-game detection:
// "DisplayName=<name>", then ";UninstallString=<command>" or, without one,
// ";Path=<folder>" (a line without a name starts with the second part).
//
// Windows: the uninstall keys of HKEY_LOCAL_MACHINE in its 32-bit view, then in its
// 64-bit view, then of HKEY_CURRENT_USER, each line once; sub-keys
// before their parent. Linux: desktop entries and Steam library manifests,
// whose lines carry the program's folder (ending in "/") as UninstallString
// so that the same matching finds the game beside it; a Steam game's line
// ends in ";SteamAppId=<digits>", the number Steam starts it by.

#include <string>
#include <vector>

namespace kelvo::platform {

std::vector<std::string> GetUninstallList();

}  // namespace kelvo::platform
