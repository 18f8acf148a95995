#pragma once
// TfrmDir: the small list of every script of the script library. With a
// slot, a pick turns the slot into a switch to that script; without one
// (the main window's script button) it returns the script's full path.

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

  // The picked script's full path when no slot was attached.
  const std::filesystem::path& FSelected() const { return selected_; }

  // Picks the entry at `row` as a left click on it does.
  void Pick(int row);

  QListWidget* list() const { return TreeView1_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TScriptPicker picker_;
  TSlotRef FVirtual;
  std::filesystem::path selected_;
  QListWidget* TreeView1_ = nullptr;
};

// The main window's script button: the picker without a slot, shown modally
// over `owner`; the picked script's full path, or nothing when closed.
std::optional<std::filesystem::path> RunScriptPicker(QWidget* owner, const std::filesystem::path& scriptFolder);

}  // namespace kelvo
