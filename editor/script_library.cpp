/*
 * Keeps an in-memory tree of folders and scripts and carries out adding, renaming, copying and
 * deleting on it and on the disk. Fill and Reload build the tree through ScanFolder and Append;
 * parents own their children, while rightClicked_ and current_ are bare pointers into the tree.
 * Whatever frees entries must therefore reset those two or find them again by path, and callers
 * must drop the pointers they hold. Typed names pass CheckPlainName and then the length checks
 * before anything on disk is changed. Rename and CopyScript change the disk first, then call
 * Reload, then select the result.
 */
#include "editor/script_library.h"

#include <set>
#include <span>
#include <system_error>

#include "editor/script_folder.h"
#include "editor/script_picker.h"
#include "engine/script/records.h"
#include "engine/script/script_codec.h"
#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/file_copy.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

// Enough for any real folder; a bound so that a file system that reports
// every name as taken cannot keep the page busy.
constexpr int kMaxNumberedNames = 100000;

// The longest file or folder name the common file systems take: 255 bytes
// of UTF-8 (ext4 and most Linux file systems), 255 UTF-16 units (NTFS).
constexpr std::size_t kMaxNameUnits = 255;

// Names Windows gives to devices, with any extension: a file "CON.kv" opens
// the console there. Refused on every system, since scripts travel.
bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot counts, without trailing spaces: "Con .old.kv" comes down
  // to "con" and is refused.
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  base = platform::AsciiLower(base);
  for (const char* device : {"con", "prn", "aux", "nul"}) {
    if (base == device) return true;
  }
  if (base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' && base[3] <= '9') {
    return true;
  }
  return false;
}

// symlink_status looks at a link itself, so a link whose target is missing still takes the name.
bool Taken(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::optional<fs::path> Numbered(const fs::path& base, const fs::path& extension) {
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    fs::path candidate = base;
    candidate += "(" + std::to_string(n) + ")";
    candidate += extension;
    if (!Taken(candidate)) return candidate;
  }
  return std::nullopt;
}

bool Contains(const TLibraryEntry& outer, const TLibraryEntry* inner) {
  for (const TLibraryEntry* e = inner; e != nullptr; e = e->parent) {
    if (e == &outer) return true;
  }
  return false;
}

void ClearSelectionIn(const TScriptLibrary::TEntries& entries) {
  for (const auto& e : entries) {
    e->selected = false;
    ClearSelectionIn(e->children);
  }
}

std::size_t Utf16Length(const fs::path& name) { return NameUtf16(name).size(); }

// `path` with the part `from` at its start replaced by `to`; `path` itself
// when it does not lie at or inside `from`.
fs::path Moved(const fs::path& path, const fs::path& from, const fs::path& to) {
  // IsInside is false for equal paths, so the renamed entry itself needs this case. For what lies
  // below, only the rest is carried over: with from d/x and to d/y, d/x/a.kv becomes d/y/a.kv.
  if (path == from) return to;
  if (!IsInside(path, from)) return path;
  return to / path.lexically_normal().lexically_relative(from.lexically_normal());
}

void CollectSelected(const TScriptLibrary::TEntries& entries, std::set<fs::path>& out) {
  for (const auto& e : entries) {
    if (e->selected) out.insert(e->path);
    CollectSelected(e->children, out);
  }
}

void RestoreSelected(const TScriptLibrary::TEntries& entries, const std::set<fs::path>& paths) {
  for (const auto& e : entries) {
    e->selected = paths.count(e->path) != 0;
    RestoreSelected(e->children, paths);
  }
}

// Stops at a selected entry, because deleting a folder takes its contents along; selected entries
// below it are not listed again.
void CollectTopSelected(const TScriptLibrary::TEntries& entries, std::vector<const TLibraryEntry*>& out) {
  for (const auto& e : entries) {
    if (e->selected) {
      out.push_back(e.get());
    } else {
      CollectTopSelected(e->children, out);
    }
  }
}

TLibraryEntry* FindIn(const TScriptLibrary::TEntries& entries, const fs::path& path) {
  for (const auto& e : entries) {
    if (e->path == path) return e.get();
    if (!e->children.empty() && IsInside(path, e->path)) {
      if (TLibraryEntry* inner = FindIn(e->children, path)) return inner;
    }
  }
  return nullptr;
}

}  // namespace

// The result is a view into text and lives no longer than it. Bytes are compared as unsigned,
// since where char is signed the UTF-8 bytes of a letter such as é are negative and would be cut
// off as if they were spaces.
std::string_view TrimmedName(std::string_view text) {
  // As the dialog's trim: spaces and control characters at both ends.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Trimming serves only the test for emptiness; the other tests see the name as given, so " x"
// passes while a lone space is Empty. With several problems the first failing test decides: "a/?"
// gives Separator.
TNameProblem CheckPlainName(std::string_view name) {
  // One name, never a path: a name with separators, a drive or "." parts
  // could put the new script or folder outside the script folder.
  if (TrimmedName(name).empty()) return TNameProblem::Empty;
  for (const char c : name) {
    if (c == '/' || c == '\\' || c == ':') return TNameProblem::Separator;
  }
  if (name == "." || name == ".." || IsDeviceName(name)) return TNameProblem::DotName;
  for (const char c : name) {
    // Control characters make names that no one can type again; the others
    // no Windows file can have, and scripts are shared between systems.
    if (static_cast<unsigned char>(c) < ' ' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') {
      return TNameProblem::BadCharacter;
    }
  }
  return TNameProblem::None;
}

std::optional<fs::path> UniqueFileName(const fs::path& path) {
  fs::path base = path;
  base.replace_extension();
  return Numbered(base, path.extension());
}

std::optional<fs::path> UniqueFolderName(const fs::path& path) {
  fs::path base = path;
  base.replace_extension();
  return Numbered(base, {});
}

void TScriptLibrary::Fill() {
  // Clearing the tree frees every entry, so both pointers into it are reset before the scan.
  top_.clear();
  rightClicked_ = nullptr;
  current_ = nullptr;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  ScanFolder(folder_, nullptr);
}

// Each entry is held by its own unique_ptr, so the returned address stays valid when the list
// grows and moves its pointers. The entry goes last in its list; sorted order comes from the scan,
// not from here.
TLibraryEntry* TScriptLibrary::Append(TLibraryEntry* parent, std::unique_ptr<TLibraryEntry> entry) {
  entry->parent = parent;
  TEntries& list = parent != nullptr ? parent->children : top_;
  list.push_back(std::move(entry));
  return list.back().get();
}

void TScriptLibrary::ScanFolder(const fs::path& folder, TLibraryEntry* parent) {
  for (const TFolderEntry& found : ListFolder(folder)) {
    if (found.isFolder) {
      auto entry = std::make_unique<TLibraryEntry>();
      entry->isFolder = true;
      entry->text = NameUtf8(found.path.filename());
      entry->path = found.path;
      // The folder is put into the tree before its contents are scanned, so that children receive
      // a lasting parent pointer. ListFolder leaves out links to folders, so a link cannot send
      // this recursion round in a circle.
      ScanFolder(found.path, Append(parent, std::move(entry)));
    } else if (found.isScript) {
      auto entry = std::make_unique<TLibraryEntry>();
      entry->text = NameUtf8(found.path.stem());
      entry->path = found.path;
      Append(parent, std::move(entry));
    }
  }
}

TScriptLibrary::TMenu TScriptLibrary::RightClicked(TLibraryEntry* entry) {
  rightClicked_ = entry;
  return entry == nullptr || entry->isFolder ? TMenu::Empty : TMenu::Script;
}

std::optional<fs::path> TScriptLibrary::UsePath(const TLibraryEntry* entry) {
  if (entry == nullptr || entry->isFolder) return std::nullopt;
  return entry->path;
}

bool TScriptLibrary::TooLong(const fs::path& path, bool isFolder) const {
  const fs::path name = path.filename();
  // Both limits are tested because the counts differ: 100 characters of three UTF-8 bytes each are
  // only 100 UTF-16 units but 300 bytes, and are refused.
  if (NameUtf8(name).size() > kMaxNameUnits || Utf16Length(name) > kMaxNameUnits) return true;
  if (!isFolder) return !StoredScriptPath(path, folder_).has_value();
  // A folder leaves room for a script inside it ("\\x.kv").
  const fs::path relative = path.lexically_normal().lexically_relative(folder_.lexically_normal());
  // The 5 units are one separator, a name of one character and the three of ".kv", so the folder's
  // relative path may have at most kMaxScriptPathLength - 5 units.
  return Utf16Length(relative) + 5 > static_cast<std::size_t>(kMaxScriptPathLength);
}

// The path and the parent entry are chosen together so that the new file and its tree entry land
// in the same place; a null parent stands for the top level.
fs::path TScriptLibrary::NewScriptFolder(TLibraryEntry** parent) const {
  *parent = nullptr;
  if (rightClicked_ == nullptr) return folder_;
  if (rightClicked_->isFolder) {
    *parent = rightClicked_;
    return rightClicked_->path;
  }
  *parent = rightClicked_->parent;
  return rightClicked_->path.parent_path();
}

std::optional<fs::path> TScriptLibrary::NewScriptPath(std::string_view name, TLibraryEntry** parent) const {
  fs::path path = NewScriptFolder(parent) / PathOfName(name);
  // Appended rather than set with replace_extension, so a dot in the name survives: v1.2 becomes
  // v1.2.kv.
  path += ".kv";
  if (Taken(path)) return UniqueFileName(path);
  return path;
}

TNameProblem TScriptLibrary::CheckScriptName(std::string_view name) const {
  name = TrimmedName(name);
  if (const TNameProblem problem = CheckPlainName(name); problem != TNameProblem::None) return problem;
  TLibraryEntry* parent = nullptr;
  const auto path = NewScriptPath(name, &parent);
  // The length is tested on the final path, so a "(1)" added for a clash counts too. Running out
  // of numbers is also reported as TooLong.
  if (!path || TooLong(*path, false)) return TNameProblem::TooLong;
  return TNameProblem::None;
}

// Does not write the script: the caller must create the file at the returned path. Numbering and
// Refresh go by the disk alone, so the file must exist before either can take the new script into
// account.
std::optional<TScriptLibrary::TNewScript> TScriptLibrary::AddScript(std::string_view name) {
  if (CheckScriptName(name) != TNameProblem::None) return std::nullopt;
  name = TrimmedName(name);
  if (rightClicked_ == nullptr) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
  }
  TLibraryEntry* parent = nullptr;
  auto numbered = NewScriptPath(name, &parent);
  if (!numbered) return std::nullopt;
  fs::path path = std::move(*numbered);
  ClearSelection();
  auto entry = std::make_unique<TLibraryEntry>();
  entry->text = NameUtf8(path.stem());
  entry->path = path;
  entry->selected = true;
  current_ = Append(parent, std::move(entry));
  return TNewScript{path, current_};
}

std::optional<fs::path> TScriptLibrary::NewFolderPath(std::string_view name) const {
  fs::path path = folder_ / PathOfName(name);
  if (Taken(path)) return UniqueFolderName(path);
  return path;
}

TNameProblem TScriptLibrary::CheckFolderName(std::string_view name) const {
  if (const TNameProblem problem = CheckPlainName(name); problem != TNameProblem::None) return problem;
  const auto path = NewFolderPath(name);
  if (!path || TooLong(*path, true)) return TNameProblem::TooLong;
  return TNameProblem::None;
}

// Unlike AddScript this creates the folder at once, and the entry joins the tree only after that
// has worked. The selection and the current entry stay as they were.
TLibraryEntry* TScriptLibrary::AddFolder(std::string_view name) {
  if (CheckFolderName(name) != TNameProblem::None) return nullptr;
  auto numbered = NewFolderPath(name);
  if (!numbered) return nullptr;
  const fs::path path = std::move(*numbered);
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return nullptr;
  auto entry = std::make_unique<TLibraryEntry>();
  entry->isFolder = true;
  entry->text = NameUtf8(path.filename());
  entry->path = path;
  return Append(nullptr, std::move(entry));
}

int TScriptLibrary::DeleteSelected() { return DeleteSelectedIn(top_); }

int TScriptLibrary::DeleteSelectedIn(TEntries& entries) {
  int failures = 0;
  // Last to first, so that erasing keeps the indexes still to visit.
  for (std::size_t i = entries.size(); i-- > 0;) {
    TLibraryEntry& entry = *entries[i];
    if (entry.selected) {
      bool removed = false;
      if (entry.isFolder) {
        removed = RemoveFolderTree(entry.path, folder_);
      } else if (IsInside(entry.path, folder_)) {
        std::error_code ec;
        // fs::remove returns false when the file is already gone, so that counts as a failure
        // here, while RemoveFolderTree reports a missing folder as removed.
        removed = fs::remove(entry.path, ec) && !ec;
      }
      if (!removed) ++failures;
      // Must come before erase, which frees the entry: Contains compares its address and climbs
      // through the parents of the remembered entries.
      Forget(entry);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (!entry.children.empty()) {
      failures += DeleteSelectedIn(entry.children);
    }
  }
  return failures;
}

void TScriptLibrary::Forget(const TLibraryEntry& removed) {
  if (Contains(removed, rightClicked_)) rightClicked_ = nullptr;
  if (Contains(removed, current_)) current_ = nullptr;
}

TLibraryEntry* TScriptLibrary::SetItemFocus(const fs::path& lastScript) {
  for (const auto& entry : top_) {
    if (!entry->isFolder && entry->path.native() == lastScript.native()) {
      entry->selected = true;
      current_ = entry.get();
      return current_;
    }
  }
  return nullptr;
}

void TScriptLibrary::ClearSelection() { ClearSelectionIn(top_); }

TNameProblem TScriptLibrary::CheckRename(const TLibraryEntry& entry, std::string_view name) const {
  name = TrimmedName(name);
  if (const TNameProblem problem = CheckPlainName(name); problem != TNameProblem::None) return problem;
  fs::path to = entry.path.parent_path() / PathOfName(name);
  if (!entry.isFolder) to += entry.path.extension();
  if (TooLong(to, entry.isFolder)) return TNameProblem::TooLong;
  // Another entry of that name is never replaced, whatever the case of its
  // letters: the library would show both under one name, and Windows could
  // not hold both. The entry itself under another case is a rename.
  const std::string wanted = platform::AsciiLower(NameUtf8(to.filename()));
  for (const TFolderEntry& sibling : ListFolder(entry.path.parent_path())) {
    if (sibling.path == entry.path || platform::SameFile(sibling.path, entry.path)) continue;
    if (platform::AsciiLower(NameUtf8(sibling.path.filename())) == wanted) return TNameProblem::Exists;
  }
  // A link or a file the listing leaves out counts as taken too.
  if (to != entry.path && Taken(to) && !platform::SameFile(to, entry.path)) return TNameProblem::Exists;
  return TNameProblem::None;
}

TScriptLibrary::TChange TScriptLibrary::Rename(const fs::path& entryPath, std::string_view name) {
  TChange change;
  const TLibraryEntry* entry = Find(entryPath);
  if (entry == nullptr) return change;
  change.problem = CheckRename(*entry, name);
  if (change.problem != TNameProblem::None) return change;
  fs::path to = entry->path.parent_path() / PathOfName(TrimmedName(name));
  if (!entry->isFolder) to += entry->path.extension();
  // Copied, because Reload frees every entry and the pointer found above dangles after it. This is
  // also why the caller names the entry by path.
  const fs::path from = entry->path;
  if (to != from) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return change;
  }
  change.done = TMove{from, to};
  Reload(&*change.done);
  SelectOnly(to);
  return change;
}

TScriptLibrary::TChange TScriptLibrary::CopyScript(const fs::path& script, const fs::path& folder) {
  TChange change;
  if (!IsScriptFile(script) || (folder != folder_ && !IsInside(folder, folder_))) return change;
  fs::path to = folder / script.filename();
  if (Taken(to)) {
    auto numbered = UniqueFileName(to);
    if (!numbered) {
      change.problem = TNameProblem::TooLong;
      return change;
    }
    to = std::move(*numbered);
  }
  if (TooLong(to, false)) {
    change.problem = TNameProblem::TooLong;
    return change;
  }
  // Through the one writer of user files: a copy cut short never leaves
  // half a script under the new name.
  const platform::FileBytes bytes = platform::ReadFileBounded(script, kMaxScriptFileSize);
  // Taken is asked again because something may have appeared under the name during the read; the
  // copy is then given up with neither problem nor done set.
  if (bytes.status != platform::ReadStatus::kOk || Taken(to)) return change;
  if (!WriteFileAtomically(to, std::as_bytes(std::span(bytes.bytes.data(), bytes.bytes.size())))) return change;
  change.done = TMove{script, to};
  Reload(nullptr);
  SelectOnly(to);
  return change;
}

void TScriptLibrary::Refresh() { Reload(nullptr); }

void TScriptLibrary::Reload(const TMove* moved) {
  // Remembered by path across the new scan; a renamed entry and what lies
  // inside it are remembered under their new paths.
  auto remap = [moved](const fs::path& path) { return moved != nullptr ? Moved(path, moved->from, moved->to) : path; };
  std::set<fs::path> selected;
  CollectSelected(top_, selected);
  std::set<fs::path> selectedNow;
  for (const fs::path& p : selected) selectedNow.insert(remap(p));
  const std::optional<fs::path> rightClicked =
      rightClicked_ != nullptr ? std::optional(remap(rightClicked_->path)) : std::nullopt;
  const std::optional<fs::path> current = current_ != nullptr ? std::optional(remap(current_->path)) : std::nullopt;
  // By now the selection, the current and the right-clicked entry are held as copies of their
  // paths; the pointers die with this clear. Find gives null for a path that has disappeared,
  // which then leaves nothing remembered.
  top_.clear();
  rightClicked_ = nullptr;
  current_ = nullptr;
  ScanFolder(folder_, nullptr);
  RestoreSelected(top_, selectedNow);
  if (rightClicked) rightClicked_ = Find(*rightClicked);
  if (current) current_ = Find(*current);
}

TLibraryEntry* TScriptLibrary::Find(const fs::path& path) const { return FindIn(top_, path); }

TLibraryEntry* TScriptLibrary::SelectOnly(const fs::path& path) {
  ClearSelection();
  // For an unknown path the selection is already cleared, but current_ keeps its former entry.
  TLibraryEntry* entry = Find(path);
  if (entry != nullptr) {
    entry->selected = true;
    current_ = entry;
  }
  return entry;
}

// The pointers are borrowed from the tree and hold until entries are deleted or the tree is read
// again.
std::vector<const TLibraryEntry*> TScriptLibrary::SelectedEntries() const {
  std::vector<const TLibraryEntry*> out;
  CollectTopSelected(top_, out);
  return out;
}

}  // namespace kelvo
