#pragma once
// Walking the script folder: listings in the order the library and picker
// show them, script files, names as text, and the one way a folder tree is
// removed. Links (symbolic links, junctions) are never followed: a shared or
// planted link must not make the library list, or delete, anything outside
// the script folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

namespace fs = std::filesystem;

struct TFolderEntry {
  fs::path path;
  bool isFolder = false;  // a real folder (never a link to one)
  bool isScript = false;  // not a folder, extension ".kv" in any case
};

// The entries of `folder`, sorted by name case-insensitively: the order in
// which Windows' file system (NTFS) lists a folder, which compares names
// after converting them to upper case, UTF-16 unit by unit. Names that differ
// only in case (possible on Linux) follow in plain order. Links to folders
// and entries that cannot be read are left out. An unreadable folder gives
// an empty list.
std::vector<TFolderEntry> ListFolder(const fs::path& folder);

bool IsScriptFile(const fs::path& path);

// A file or folder name as UTF-16 units and as UTF-8 text, without failing
// on names the system would not convert (they get U+FFFD).
std::u16string NameUtf16(const fs::path& name);
std::string NameUtf8(const fs::path& name);
// A path of one name entered by the user (UTF-8).
fs::path PathOfName(std::string_view utf8);

// True when `path` lies strictly inside `folder` (compared after removing
// "." and ".." parts, without touching the disk).
bool IsInside(const fs::path& path, const fs::path& folder);

// Removes the folder `folder` and everything in it, depth first, stopping at
// the first failure; the whole removal is tried once more when it fails.
// A link inside (or `folder` itself being a link) is removed as a link: what
// it points to is never touched. Only paths strictly inside `scriptFolder`
// are removed. A folder that does not exist counts as removed.
bool RemoveFolderTree(const fs::path& folder, const fs::path& scriptFolder);

}  // namespace kelvo
