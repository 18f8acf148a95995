/*
 * Lists folders, converts names between the system's path form and UTF-8 or UTF-16, and deletes
 * folder trees below a given root. ListFolder takes its sort names from NameUtf16 and orders them
 * with NtfsLess. RemoveFolderTree first checks with IsInside that the target lies below the root
 * and that no link stands on the way, and only then lets RemoveTreeOnce recurse. Nothing is kept
 * between calls.
 */
#include "editor/script_folder.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <type_traits>

#include "platform/file_links.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Only a to z are folded, so "a" (0x41 once folded) sorts before "_" (0x5F), although its own code
// 0x61 is higher. Names equal after folding fall back to a plain comparison, so two different
// names never tie.
bool NtfsLess(const std::u16string& a, const std::u16string& b) {
  const auto upper = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                  [](char16_t x, char16_t y) { return UpperAscii(x) < UpperAscii(y); });
  if (upper) return true;
  const auto upperReverse = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [](char16_t x, char16_t y) { return UpperAscii(x) < UpperAscii(y); });
  if (upperReverse) return false;
  return a < b;
}

// fs::remove returns false without an error when nothing is there, so testing only the error code
// counts an entry that is already gone as removed.
bool RemoveEntry(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

bool RemoveTreeOnce(const fs::path& folder) {
  // Collect first: removing while iterating leaves the iterator's position
  // unspecified.
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) return false;
  for (const fs::path& entry : entries) {
    if (platform::IsLink(entry)) {
      if (!RemoveEntry(entry)) return false;  // the link itself, never its target
      continue;
    }
    std::error_code statusError;
    const bool isFolder = fs::is_directory(fs::symlink_status(entry, statusError));
    if (isFolder ? !RemoveTreeOnce(entry) : !RemoveEntry(entry)) return false;
  }
  return RemoveEntry(folder);
}

// The branches below depend on the system's path character type; as
// templates, only the branch of this system is compiled.
template <class Native>
std::u16string UnitsOf(const Native& native) {
  if constexpr (std::is_same_v<typename Native::value_type, wchar_t>) {
    return std::u16string(native.begin(), native.end());
  } else {
    return platform::Utf8ToUtf16(native);
  }
}

template <class Native>
Native NativeOf(std::string_view utf8) {
  if constexpr (std::is_same_v<typename Native::value_type, wchar_t>) {
    const std::u16string units = platform::Utf8ToUtf16(utf8);
    return Native(units.begin(), units.end());
  } else {
    return Native(utf8);
  }
}

template <class Native>
std::string Utf8Of(const Native& native) {
  if constexpr (std::is_same_v<typename Native::value_type, wchar_t>) {
    return platform::Utf16ToUtf8(UnitsOf(native));
  } else {
    return native;
  }
}

}  // namespace

std::u16string NameUtf16(const fs::path& name) { return UnitsOf(name.native()); }

std::string NameUtf8(const fs::path& name) { return Utf8Of(name.native()); }

fs::path PathOfName(std::string_view utf8) { return fs::path(NativeOf<fs::path::string_type>(utf8)); }

bool IsScriptFile(const fs::path& path) { return platform::AsciiLower(NameUtf8(path.extension())) == ".kv"; }

std::vector<TFolderEntry> ListFolder(const fs::path& folder) {
  struct Named {
    std::u16string name;
    TFolderEntry entry;
  };
  std::vector<Named> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code statusError;
    // fs::status follows links, so a link to a folder shows up as a folder and is dropped below,
    // while a link to a file stays in the list.
    const fs::file_status status = fs::status(path, statusError);
    if (statusError) continue;
    TFolderEntry entry{path, false, false};
    if (fs::is_directory(status)) {
      if (platform::IsLink(path)) continue;
      entry.isFolder = true;
    } else {
      entry.isScript = IsScriptFile(path);
    }
    found.push_back({NameUtf16(path.filename()), std::move(entry)});
  }
  std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) { return NtfsLess(a.name, b.name); });
  std::vector<TFolderEntry> entries;
  entries.reserve(found.size());
  for (auto& n : found) entries.push_back(std::move(n.entry));
  return entries;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  // The relative path is empty when no lexical route exists, such as between different drives, "."
  // for the folder itself, and starts with ".." outside it. Comparing the whole first part lets a
  // name like "..a" count as inside.
  if (relative.empty() || relative.is_absolute()) return false;
  const fs::path first = *relative.begin();
  return first != ".." && first != ".";
}

bool RemoveFolderTree(const fs::path& folder, const fs::path& scriptFolder) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  if (ec) return false;
  const fs::path root = fs::absolute(scriptFolder, ec);
  if (ec || !IsInside(absolute, root)) return false;
  // A link on the way down from the script folder would lead the removal out
  // of it: refuse rather than follow.
  fs::path step = root;
  const fs::path relative = absolute.lexically_normal().lexically_relative(root.lexically_normal());
  // The loop stops before the last part: for a/b/c below the root it tests a and a/b. The last
  // part is handled afterwards, since a link there is removed rather than refused.
  for (auto part = relative.begin(); part != relative.end() && std::next(part) != relative.end(); ++part) {
    step /= *part;
    if (platform::IsLink(step)) return false;
  }
  if (platform::IsLink(absolute)) return RemoveEntry(absolute);
  if (!fs::exists(fs::symlink_status(absolute, ec))) return true;
  // The second pass lists the folder afresh, so it deals only with what the first left behind.
  return RemoveTreeOnce(absolute) || RemoveTreeOnce(absolute);
}

}  // namespace kelvo
