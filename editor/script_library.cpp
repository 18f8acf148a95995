#include "editor/script_library.h"

#include <system_error>

#include "editor/script_folder.h"

namespace kelvo {
namespace {

// Enough for any real folder; a bound so that a file system that reports
// every name as taken cannot keep the page busy.
constexpr int kMaxNumberedNames = 100000;

std::string_view Trimmed(std::string_view text) {
  // As the dialog's trim: spaces and control characters at both ends.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// One name, never a path: a name with separators, a drive or "." parts could
// put the new script or folder outside the script folder. Control characters
// make names that no one can type again.
bool IsPlainName(std::string_view name) {
  if (Trimmed(name).empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ') return false;
  }
  return true;
}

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

}  // namespace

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
  top_.clear();
  rightClicked_ = nullptr;
  current_ = nullptr;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  ScanFolder(folder_, nullptr);
}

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

std::optional<TScriptLibrary::TNewScript> TScriptLibrary::AddScript(std::string_view name) {
  name = Trimmed(name);
  if (!IsPlainName(name)) return std::nullopt;
  fs::path folder;
  TLibraryEntry* parent = nullptr;
  if (rightClicked_ == nullptr) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    folder = folder_;
  } else if (rightClicked_->isFolder) {
    folder = rightClicked_->path;
    parent = rightClicked_;
  } else {
    folder = rightClicked_->path.parent_path();
    parent = rightClicked_->parent;
  }
  fs::path path = folder / PathOfName(name);
  path += ".kv";
  if (Taken(path)) {
    auto numbered = UniqueFileName(path);
    if (!numbered) return std::nullopt;
    path = std::move(*numbered);
  }
  ClearSelection();
  auto entry = std::make_unique<TLibraryEntry>();
  entry->text = NameUtf8(path.stem());
  entry->path = path;
  entry->selected = true;
  current_ = Append(parent, std::move(entry));
  return TNewScript{path, current_};
}

TLibraryEntry* TScriptLibrary::AddFolder(std::string_view name) {
  if (!IsPlainName(name)) return nullptr;
  fs::path path = folder_ / PathOfName(name);
  if (Taken(path)) {
    auto numbered = UniqueFolderName(path);
    if (!numbered) return nullptr;
    path = std::move(*numbered);
  }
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
        removed = fs::remove(entry.path, ec) && !ec;
      }
      if (!removed) ++failures;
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

}  // namespace kelvo
