#include "platform/system_conventions.h"

namespace kelvo::platform {

bool PathsIgnoreCase() { return false; }

bool ProgramsHaveExtensions() { return false; }

bool SteamGamesStartByAddress() { return true; }

std::filesystem::path SharedLibraryFileName(std::string_view name) { return "lib" + std::string(name) + ".so"; }

std::vector<std::string> ChineseUiFontFamilies() { return {"Noto Sans CJK SC", "Noto Sans CJK", "Noto Sans"}; }

}  // namespace kelvo::platform
