#pragma once
// The list of installed programs as text lines for installed-game detection:
// "DisplayName=<name>", then ";UninstallString=<command>" or, without one,
// ";Path=<folder>" (a line without a name starts with the second part).
//
// Windows: the uninstall keys of HKEY_LOCAL_MACHINE in the 32-bit view, sub-keys
// before their parent. Linux: desktop entries and Steam library manifests,
// whose lines carry the program's folder (ending in "/") as UninstallString
// so that the same matching finds the game beside it.

#include <string>
#include <vector>

namespace kelvo::platform {

std::vector<std::string> GetUninstallList();

}  // namespace kelvo::platform
