#pragma once
// The model table "joy_model.js": which model names a hardware id is sold
// under. Kept as lines "hardware id=name,name,..." in file order, one per
// member of the "Joy" object.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Files larger than this are refused as unreadable.
inline constexpr std::size_t kMaxModelTableBytes = 1024 * 1024;

// The table lines of a "joy_model.js" text. Text that is not strict JSON, or
// without a "Joy" object, gives no lines; a member whose value is not an
// array is skipped and the others still load.
std::vector<std::string> ParseModelTable(std::string_view jsonText);

// The table lines of the file at `path`; none when it is missing, unreadable
// or larger than kMaxModelTableBytes.
std::vector<std::string> LoadModelTable(const std::filesystem::path& path);

// The value part of the first line whose name part (before the first "=")
// equals `hardwareId` without regard to ASCII letter case; nothing when no
// line matches.
std::optional<std::string> ModelTableValue(const std::vector<std::string>& lines, std::string_view hardwareId);

// Splits a value part into model names the way a delimited text with "," is
// read: blanks separate names too, a double-quoted part stays whole ("" in it
// is one quote), and two commas in a row give an empty name.
std::vector<std::string> SplitModelNames(std::string_view value);

}  // namespace kelvo
