#include "editor/script_picker.h"

#include <algorithm>
#include <system_error>

#include "editor/script_folder.h"
#include "engine/script/script_path.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

// Depth of the walk at most: a folder tree deeper than any script path
// could reach (254 characters) is not followed further.
constexpr int kMaxDepth = 127;

void ScanInto(const fs::path& folder, int depth, std::vector<TScriptEntry>& out, std::vector<TPickerRow>* rows) {
  for (const TFolderEntry& entry : ListFolder(folder)) {
    if (entry.isFolder) {
      if (depth >= kMaxDepth) continue;
      const std::size_t heading = rows != nullptr ? rows->size() : 0;
      const std::size_t before = out.size();
      if (rows != nullptr) rows->push_back({NameUtf8(entry.path.filename()), depth, true, -1});
      ScanInto(entry.path, depth + 1, out, rows);
      // A folder without any script has nothing to pick: no heading.
      if (rows != nullptr && out.size() == before) rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(heading));
    } else if (entry.isScript) {
      if (rows != nullptr) rows->push_back({NameUtf8(entry.path.stem()), depth, false, static_cast<int>(out.size())});
      out.push_back({NameUtf8(entry.path.stem()), entry.path});
    }
  }
}

}  // namespace

std::vector<TScriptEntry> ScanScripts(const fs::path& folder) {
  std::vector<TScriptEntry> entries;
  ScanInto(folder, 0, entries, nullptr);
  return entries;
}

std::optional<fs::path> PreselectPath(const R_Virtual& slot, const fs::path& scriptFolder) {
  if (slot.rf_Len <= 0 || static_cast<TActionKind>(slot.rf_List[0].rf_Kind) != TActionKind::akLoadScript) {
    return std::nullopt;
  }
  const R_Action& action = slot.rf_List[0];
  const int length = std::min<int>(action.rf_Param, kActionTextLength);
  std::u16string text;
  // rf_Text lies at an odd address in the packed record: copy unit by unit.
  for (int i = 0; i < length && action.rf_Text[i] != 0; ++i) text.push_back(action.rf_Text[i]);
  return ResolveScriptPath(scriptFolder, platform::Utf16ToUtf8(text));
}

std::optional<std::u16string> StoredScriptPath(const fs::path& script, const fs::path& scriptFolder) {
  if (!IsInside(script, scriptFolder)) return std::nullopt;
  const fs::path relative = script.lexically_normal().lexically_relative(scriptFolder.lexically_normal());
  std::u16string text;
  for (const fs::path& part : relative) {
    if (part.empty()) continue;  // a trailing separator
    const std::u16string name = NameUtf16(part);
    if (name.find_first_of(u"\\:") != std::u16string::npos) return std::nullopt;
    if (!text.empty()) text.push_back(u'\\');
    text += name;
  }
  if (text.empty() || text.size() >= static_cast<std::size_t>(kActionTextLength)) return std::nullopt;
  return text;
}

bool WriteScriptSwitch(R_Virtual& slot, const fs::path& script, const fs::path& scriptFolder) {
  const auto text = StoredScriptPath(script, scriptFolder);
  if (!text) return false;
  slot.rf_Len = 1;
  R_Action& action = slot.rf_List[0];
  action.rf_Kind = static_cast<std::uint8_t>(TActionKind::akLoadScript);
  action.rf_Param = static_cast<std::uint16_t>(text->size());
  for (std::size_t i = 0; i < text->size(); ++i) action.rf_Text[i] = (*text)[i];
  action.rf_Text[text->size()] = 0;
  return true;
}

void TScriptPicker::Fill(const R_Virtual* slot) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  entries_.clear();
  rows_.clear();
  ScanInto(folder_, 0, entries_, &rows_);
  preselected_.reset();
  const auto wanted = slot != nullptr ? PreselectPath(*slot, folder_) : std::nullopt;
  if (!wanted) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].path == *wanted) {
      preselected_ = static_cast<int>(i);
      break;
    }
  }
}

bool TScriptPicker::PickInto(int index, R_Virtual& slot) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  return WriteScriptSwitch(slot, entries_[index].path, folder_);
}

std::optional<fs::path> TScriptPicker::PickPath(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[index].path;
}

}  // namespace kelvo
