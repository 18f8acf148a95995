#pragma once
// Whole-file copies, and whether two paths name the same file. The standard
// library's versions fail on Windows with mingw's library, whose file
// numbers are all 0: every two files look equivalent there, so
// std::filesystem::copy_file refuses to replace any file.

#include <filesystem>

namespace kelvo::platform {

// False when either does not exist or cannot be examined.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Copies `from` over `to`, replacing a file of that name (keeping nothing of
// it); true on success. A copy onto itself is refused.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kelvo::platform
