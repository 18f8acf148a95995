#pragma once
// The script library page's model: the tree of folders and scripts below the
// script folder, the entry of the last right click that the add command
// works from, new scripts and folders with their numbered names on a clash,
// deletion of the selected entries, and the current script's entry. The page
// mirrors this tree; the requests to the main window (use a script, a new
// script) are the caller's, with the paths returned here.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TLibraryEntry {
  bool isFolder = false;
  std::string text;            // folder name, or script file name without extension
  std::filesystem::path path;  // full path (the entry's hint)
  bool selected = false;
  TLibraryEntry* parent = nullptr;  // none at the top level
  std::vector<std::unique_ptr<TLibraryEntry>> children;
};

// `path` with "(n)" before its extension for the first n = 1, 2, ... for
// which nothing exists yet: a.kv -> a(1).kv, a(2).kv. Any entry counts as
// taken, a folder too, since the new script could not be written over it.
// None if no free name is found within a bounded number of tries.
std::optional<std::filesystem::path> UniqueFileName(const std::filesystem::path& path);
// The same for a folder, with any extension dropped first: x.y -> x(1).
std::optional<std::filesystem::path> UniqueFolderName(const std::filesystem::path& path);

class TScriptLibrary {
 public:
  using TEntries = std::vector<std::unique_ptr<TLibraryEntry>>;
  enum class TMenu { Script, Empty };

  explicit TScriptLibrary(std::filesystem::path scriptFolder) : folder_(std::move(scriptFolder)) {}

  // Creates the script folder if missing and builds the tree (ScanFolder).
  void Fill();
  const TEntries& TopLevel() const { return top_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // A right-button release on `entry` (none: empty space). It is remembered
  // for the add command; the result is the menu to open.
  TMenu RightClicked(TLibraryEntry* entry);
  TLibraryEntry* RightClickedEntry() const { return rightClicked_; }

  // The path to send with "use script" for `entry`; none for folders.
  static std::optional<std::filesystem::path> UsePath(const TLibraryEntry* entry);

  struct TNewScript {
    std::filesystem::path path;  // to be sent to the main window, which writes the file
    TLibraryEntry* entry;
  };
  // Adds a script named `name` (leading and trailing spaces and control
  // characters removed) beside the remembered script, inside the remembered
  // folder, or at the top level (creating the script folder) when none is
  // remembered. A taken path is numbered (UniqueFileName). The new entry is
  // the only selected one and the current one. None for an empty name or
  // one that is not a plain file name.
  std::optional<TNewScript> AddScript(std::string_view name);

  // Creates the folder `name` (not trimmed) at the top level whatever was
  // right-clicked; a taken path is numbered (UniqueFolderName). None for an
  // empty name, one that is not a plain name, or a folder that could not be
  // created.
  TLibraryEntry* AddFolder(std::string_view name);

  // Deletes every selected entry on disk (folders with RemoveFolderTree,
  // scripts as files) and from the tree, searching unselected folders for
  // selected entries. Disk failures do not keep an entry in the tree; their
  // number is returned. A deleted remembered or current entry is forgotten
  // (the add command then works at the top level).
  int DeleteSelected();

  // Selects the top-level script whose path is exactly `lastScript` and
  // makes it current; scripts inside folders are not searched.
  TLibraryEntry* SetItemFocus(const std::filesystem::path& lastScript);
  TLibraryEntry* Current() const { return current_; }
  void ClearSelection();

 private:
  TLibraryEntry* Append(TLibraryEntry* parent, std::unique_ptr<TLibraryEntry> entry);
  void ScanFolder(const std::filesystem::path& folder, TLibraryEntry* parent);
  int DeleteSelectedIn(TEntries& entries);
  void Forget(const TLibraryEntry& removed);

  std::filesystem::path folder_;
  TEntries top_;
  TLibraryEntry* rightClicked_ = nullptr;
  TLibraryEntry* current_ = nullptr;
};

}  // namespace kelvo
