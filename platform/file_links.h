#pragma once
// Whether a folder entry is a link: a symbolic link, or on Windows a junction
// or any other reparse point. Folder walks that delete or list a tree must not
// follow one out of the tree, and removing one must remove the link only.
// std::filesystem cannot tell on every system (the mingw library reports a
// junction as a plain folder), so the question is asked of the system here.

#include <filesystem>

namespace kelvo::platform {

// True when `path` itself is a link; false when it is not or does not exist.
bool IsLink(const std::filesystem::path& path);

}  // namespace kelvo::platform
