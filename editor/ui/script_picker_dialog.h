#pragma once
// TfrmDir: the small list of every script of the script library, under the
// folders that hold them. With a slot, a pick turns the slot into a switch
// to that script; without one (the main window's script button) it returns
// the script's full path. The script in use is marked.

#include <filesystem>
#include <optional>

#include "editor/script_picker.h"
#include "editor/ui/slot_ref.h"
#include "skin/skin_window.h"

class QListWidget;

namespace kelvo {

class TfrmDir final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  TfrmDir(std::filesystem::path scriptFolder, QWidget* parent = nullptr);

  // Attaches the slot (an empty reference for none) and fills the list; set
  // it before showing the picker.
  void SetVirtualKey(TSlotRef slot);
  // Marks the script in use (and, without a slot, selects it).
  void SetCurrentScript(const std::filesystem::path& script);

  // The picked script's full path when no slot was attached.
  const std::filesystem::path& FSelected() const { return selected_; }

  // Picks the entry at `row` as a left click on it does; a folder's row
  // picks nothing.
  void Pick(int row);

  QListWidget* list() const { return TreeView1_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list row of script `script` (an index of the picker's entries).
  int RowOf(int script) const;

  TScriptPicker picker_;
  TSlotRef FVirtual;
  std::filesystem::path selected_;
  QListWidget* TreeView1_ = nullptr;
};

// The main window's script button: the picker without a slot, shown modally
// over `owner` with `current` (the script in use) marked; the picked
// script's full path, or nothing when closed.
std::optional<std::filesystem::path> RunScriptPicker(QWidget* owner, const std::filesystem::path& scriptFolder,
                                                     const std::filesystem::path& current = {});

}  // namespace kelvo
