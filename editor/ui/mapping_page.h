#pragma once
// TfrmJoystick: the controller mapping page. Front and side pictures of the
// attached model with clickable hot spots, 24 labelled pickers around them,
// and one command menu for the selected slot (keyboard action, mouse
// action, switch script, copy, paste, delete, auto-repeat). Held controls
// light up on the pictures while the page is shown.
//
// Every read and write of a slot goes through the polling manager's guard;
// the page keeps the slot's index, never a pointer into the set across a
// dialog.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devices/model_folder.h"
#include "editor/ui/slot_ref.h"
#include "engine/messages.h"
#include "engine/script/records.h"
#include "skin/skin_window.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
class TPictureArea;
}  // namespace skin

class TMappingSets;

// What the page needs from the program around it.
struct TMappingContext {
  std::filesystem::path programFolder;  // "joy" (model folders) and "script" below it
  // The first controller's model name; empty when none is attached.
  std::function<std::string()> modelName;
  // The script in use, which "save" writes; empty: nothing is saved.
  std::function<std::filesystem::path()> lastScript;
  // Registers the page for the main window's messages; the registration
  // ends when the returned object goes. Unset: the page lights nothing.
  std::function<std::shared_ptr<void>(TMessageReceiver&)> followMessages;
};

inline constexpr int kPickerCount = 24;
inline constexpr int kHotSpotCount = 29;

// The page's own texts that tests and other windows name.
inline constexpr const char* kMappingSaveFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmJoystick", "脚本没有保存。");
inline constexpr const char* kNoScriptInUseText =
    QT_TRANSLATE_NOOP("kelvo::TfrmJoystick", "没有使用中的脚本：修改只应用，不保存");

class TfrmJoystick final : public skin::TSkinDialog, public TMessageReceiver {
  Q_OBJECT

 public:
  // `sets` (the polling manager's) may be null (no engine): the page then
  // shows empty pickers and its commands change nothing.
  TfrmJoystick(TMappingSets* sets, TMappingContext context, QWidget* parent = nullptr);
  ~TfrmJoystick() override;

  // Shows hot spot `index` (1..28) as held or released; others change nothing.
  void DisplayKeyStates(int index, bool state);

  // The messages $1402/$1403 while the page is showing; a script that came
  // into use meanwhile ($1401, $1404, $1405) is shown as the one edited.
  void receive(const TMessage& message) override;

  // Loads the model's pictures and hot spots ("default" when it has none).
  void LoadModelLayout(const std::string& model);
  void RefreshCaptions();

  // Selects the slot and sets the menu's check marks (what a click on a
  // picker or a hot spot does before the menu opens).
  void SelectSlot(int slot);
  std::optional<int> SelectedSlot() const { return FPVirtual; }

  // Menu commands on the selected slot.
  void N1Click();  // keyboard action
  void N2Click();  // mouse action
  void N8Click();  // switch script
  void N5Click();  // copy
  void N6Click();  // paste
  void N7Click();  // delete
  void N3Click();  // auto-repeat
  void N4Click();  // vibration (hidden item)

  void btnApplyClick();
  void btnCommitClick();
  void btnCloseClick();

  // Whether the editing set holds changes that the script file does not.
  bool HasUnsavedChanges() const;

  // The model whose layout the page shows; empty before one was loaded.
  const std::string& shownModel() const { return model_; }
  // What "复制设置" copied last (paste writes it into the selected slot).
  const R_Virtual& clipboard() const { return FCopyVirtual; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  // ✕ and Esc: after a change, asks whether to save it first.
  void reject() override;

 private:
  void BuildControls();
  void BuildMenu();
  void PlaceHotSpots(skin::TPictureArea* area, const std::vector<THotSpot>& spots);
  void OpenEditor(QDialog& editor);
  QAction* menuItem(const char* name) const;
  std::filesystem::path ScriptPath() const;
  // Saves the editing set into the script in use; false when that failed
  // (the user has been told, the edit stays in the editing set). Without a
  // script in use there is nothing to save into: true.
  bool Save();
  // The editing set as the script file now holds it.
  void TakeSavedCopy();
  void ShowScriptName();
  // After the menu closed: the pickers and hot spots under it never saw the
  // pointer leave, so they would stay lit.
  void ForgetPointer();
  TSlotRef Slot() const;

  TMappingSets* sets_;
  TMappingContext context_;
  std::optional<int> FPVirtual;      // the selected slot's index
  R_Virtual FCopyVirtual{};          // the page's clipboard
  std::unique_ptr<R_Record> saved_;  // the editing set as last loaded or saved
  std::array<skin::TBitmapStateButton*, kHotSpotCount> FBtnList{};
  std::array<QPushButton*, kPickerCount> pickers_{};
  std::array<QLabel*, kPickerCount> labels_{};
  QLabel* lblScript_ = nullptr;
  skin::TPictureArea* Image3_ = nullptr;
  skin::TPictureArea* Image4_ = nullptr;
  QMenu* pm1_ = nullptr;
  bool menuAutoClick_ = false;
  bool menuVibration_ = false;
  std::string model_;
  std::shared_ptr<void> following_;
};

// The page shown now (the global frmJoystick of the program); null when none.
TfrmJoystick* CurrentMappingPage();

// Creates the page over `owner`, shows it modally and frees it (also when
// showing fails); does nothing while a page is already open. The main
// window's btnKey, the function window and the script library's
// "修改脚本" all open the page this way.
void ShowMappingPage(QWidget* owner, TMappingSets* sets, const TMappingContext& context);

}  // namespace kelvo
