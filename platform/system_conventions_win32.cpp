#include "platform/system_conventions.h"

namespace kelvo::platform {

bool PathsIgnoreCase() { return true; }

bool ProgramsHaveExtensions() { return true; }

bool SteamGamesStartByAddress() { return false; }

std::filesystem::path SharedLibraryFileName(std::string_view name) { return std::string(name) + ".dll"; }

std::vector<std::string> ChineseUiFontFamilies() { return {"Microsoft YaHei", "SimSun"}; }

}  // namespace kelvo::platform
