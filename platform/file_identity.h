#pragma once
// What the file system says about a file without reading it: enough to tell
// that a file is still the very one seen before. Any write or replacement
// changes it, whatever times an installer sets, because it includes what
// only the system sets (the file's number and its change time).

#include <filesystem>
#include <optional>
#include <string>

namespace kelvo::platform {

// An opaque text, equal for two looks at an unchanged file; none when the
// file cannot be looked at.
std::optional<std::string> FileIdentity(const std::filesystem::path& file);

}  // namespace kelvo::platform
