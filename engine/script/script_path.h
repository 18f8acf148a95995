#pragma once
// The path of a switch-script action: text relative to the script folder,
// stored as UTF-16 in the action. Scripts are shared between users, so a
// path that would leave the script folder is refused.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/script/records.h"

namespace kelvo {

// UTF-8 of rf_Text up to its first zero (at most kActionTextLength characters);
// unpaired surrogates become U+FFFD.
std::string ActionTextUtf8(const R_Action& action);

// The full path of `stored` (backslashes or slashes as separators) inside
// `scriptFolder`, or nothing when it climbs out: a ".." part, a root, a drive
// or any other colon.
std::optional<std::filesystem::path> ResolveScriptPath(const std::filesystem::path& scriptFolder,
                                                       const std::string& stored);

}  // namespace kelvo
