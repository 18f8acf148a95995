#pragma once
// The script picker's model: a flat list of every script below the script
// folder, the entry to preselect for a slot that already switches scripts,
// and what a pick writes: the script's path relative to the script folder
// into a switch-script action, or the full path for the main window.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/records.h"

namespace kelvo {

struct TScriptEntry {
  std::string text;  // file name without extension
  std::filesystem::path path;
};

// A line of the picker's list: a folder (a heading, not picked) or a script,
// indented by how deep it lies below the script folder.
struct TPickerRow {
  std::string text;  // folder name, or script file name without extension
  int depth = 0;     // 0 at the top of the script folder
  bool isFolder = false;
  int script = -1;  // the script's index in Entries(); -1 for a folder
};

// Every script of `folder` and its sub-folders as one flat list: a
// sub-folder's scripts stand where the sub-folder stands in its folder's
// listing (see ListFolder for the order). Links to folders are not followed.
std::vector<TScriptEntry> ScanScripts(const std::filesystem::path& folder);

// The script a switch-script slot names (the first rf_Param characters of
// rf_Text inside `scriptFolder`); none for other slots or a path that would
// leave the folder.
std::optional<std::filesystem::path> PreselectPath(const R_Virtual& slot, const std::filesystem::path& scriptFolder);

// The text stored for `script`: its path relative to `scriptFolder`, parts
// joined by backslashes (g\b.kv). None when the script is not inside the
// folder, a name holds a backslash or colon (it would read back as another
// path), or the text is 255 characters or more (it would not fit rf_Text
// with its terminating zero).
std::optional<std::u16string> StoredScriptPath(const std::filesystem::path& script,
                                               const std::filesystem::path& scriptFolder);

// Turns `slot` into a switch to `script`: rf_Len 1, action 0 akLoadScript
// with rf_Param the text's length and rf_Text the text and a zero. Other
// fields stay. When the path cannot be stored nothing is written and the
// result is false.
bool WriteScriptSwitch(R_Virtual& slot, const std::filesystem::path& script, const std::filesystem::path& scriptFolder);

class TScriptPicker {
 public:
  explicit TScriptPicker(std::filesystem::path scriptFolder) : folder_(std::move(scriptFolder)) {}

  // Creates the script folder if missing and lists the scripts; with a slot
  // that switches scripts, the entry of its script is preselected.
  void Fill(const R_Virtual* slot);

  const std::vector<TScriptEntry>& Entries() const { return entries_; }
  // The list as shown: each folder that holds a script (at any depth) as a
  // heading before its scripts and folders, in the order of Entries().
  const std::vector<TPickerRow>& Rows() const { return rows_; }
  std::optional<int> Preselected() const { return preselected_; }

  // A pick with a slot: see WriteScriptSwitch.
  bool PickInto(int index, R_Virtual& slot) const;
  // A pick without a slot: the entry's full path.
  std::optional<std::filesystem::path> PickPath(int index) const;

 private:
  std::filesystem::path folder_;
  std::vector<TScriptEntry> entries_;
  std::vector<TPickerRow> rows_;
  std::optional<int> preselected_;
};

}  // namespace kelvo
