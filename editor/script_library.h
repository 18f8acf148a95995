#pragma once
// The script library page's model: the tree of folders and scripts below the
// script folder, the entry of the last right click that the add command
// works from, new scripts and folders with their numbered names on a clash,
// renaming and copying, deletion of the selected entries, and the current
// script's entry. The page mirrors this tree; the requests to the main
// window (use a script, a new script) are the caller's, with the paths
// returned here.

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

// Why a name typed for a script or folder is refused. Each one is a name the
// file system would take as something else, or that a switch-script action
// could not name again.
enum class TNameProblem {
  None,
  Empty,         // nothing but spaces
  Separator,     // "/", "\\" or ":": the name would be a path, possibly out of the folder
  DotName,       // "." or "..", or a name Windows keeps for a device (CON, NUL, COM1, ...)
  BadCharacter,  // * ? " < > | or a control character: no Windows file can carry it
  TooLong,       // the file name, or the script's path inside the script folder, is too long
  Exists,        // another script or folder of that name is there
};

// The problem of `name` as one file or folder name, as it stands (callers
// trim first where they trim). Length and clashes depend on the place and
// are checked by the library.
TNameProblem CheckPlainName(std::string_view name);

// The leading and trailing spaces and control characters of a typed name
// removed, as the new-script dialog's trim does.
std::string_view TrimmedName(std::string_view text);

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
  // What AddScript would refuse `name` for (trimmed first), where it would
  // put the script now; None when it would add it.
  TNameProblem CheckScriptName(std::string_view name) const;

  // Creates the folder `name` (not trimmed) at the top level whatever was
  // right-clicked; a taken path is numbered (UniqueFolderName). None for an
  // empty name, one that is not a plain name, or a folder that could not be
  // created.
  TLibraryEntry* AddFolder(std::string_view name);
  // What AddFolder would refuse `name` for; None when it would add it.
  TNameProblem CheckFolderName(std::string_view name) const;

  // A script or folder renamed (or copied) on disk: where it was and where
  // it is now. A folder's scripts moved with it.
  struct TMove {
    std::filesystem::path from;
    std::filesystem::path to;
  };
  struct TChange {
    TNameProblem problem = TNameProblem::None;  // refused before the disk was touched
    std::optional<TMove> done;                  // none with no problem: the disk refused
  };
  // Renames `entry` in its own folder: a script to `name` with its own
  // extension, a folder to `name` (both trimmed). A name taken by another
  // entry is refused (Exists), never numbered and never replaced. The
  // renamed entry becomes the only selected one and the current one; the
  // tree is read again from disk.
  TNameProblem CheckRename(const TLibraryEntry& entry, std::string_view name) const;
  TChange Rename(const std::filesystem::path& entry, std::string_view name);
  // Copies the script `script` into `folder` (the script folder or one
  // inside it) under its own name, numbered as a new script is when the name
  // is taken (a copy beside the original is a(1).kv). The copy becomes the
  // only selected entry and the current one; the tree is read again.
  TChange CopyScript(const std::filesystem::path& script, const std::filesystem::path& folder);

  // Reads the tree from disk again, keeping the selection, the current and
  // the remembered entries where their paths are still there.
  void Refresh();
  // The entry of `path`; null when the tree has none.
  TLibraryEntry* Find(const std::filesystem::path& path) const;
  // Makes the entry of `path` the only selected one and the current one.
  TLibraryEntry* SelectOnly(const std::filesystem::path& path);
  // The selected entries that DeleteSelected would remove on their own
  // (those inside a selected folder go with it), in tree order.
  std::vector<const TLibraryEntry*> SelectedEntries() const;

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
  // A new scan of the disk, keeping what Refresh keeps; `moved` names a
  // rename whose old paths are remembered under the new ones.
  void Reload(const TMove* moved);
  // The folder and parent entry a new script goes to (AddScript).
  std::filesystem::path NewScriptFolder(TLibraryEntry** parent) const;
  // The path AddScript would give `name`; none when no numbered name is free.
  std::optional<std::filesystem::path> NewScriptPath(std::string_view name, TLibraryEntry** parent) const;
  std::optional<std::filesystem::path> NewFolderPath(std::string_view name) const;
  // Too long for the file system or for a switch-script action.
  bool TooLong(const std::filesystem::path& path, bool isFolder) const;
  int DeleteSelectedIn(TEntries& entries);
  void Forget(const TLibraryEntry& removed);

  std::filesystem::path folder_;
  TEntries top_;
  TLibraryEntry* rightClicked_ = nullptr;
  TLibraryEntry* current_ = nullptr;
};

}  // namespace kelvo
