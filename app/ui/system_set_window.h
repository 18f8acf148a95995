#pragma once
// TfrmSystemSetWindow: the settings window. Four pages (general, hot keys,
// update, skin); applying writes the start, close, minimise and update
// choices and the hot keys into the settings, saves them, sets the program's
// start entry and puts the hot keys in use.

#include <QButtonGroup>
#include <filesystem>

#include "skin/skin_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QListWidget;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}
class THotKeyBridge;
class THotKeyGrid;

class TfrmSystemSetWindow final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  TfrmSystemSetWindow(std::filesystem::path programFolder, std::filesystem::path programPath,
                      QWidget* parent = nullptr);

  // Applies the controls; false when the settings file could not be saved
  // (the user has been shown why).
  bool btnApplyClick();
  // Loads the controls from SystemConfig (each time the window is shown).
  void LoadControls();

  QCheckBox* cbStart = nullptr;
  QCheckBox* cbFollowGame = nullptr;
  // Automatic (the system's language), Chinese or English; from the next start.
  QComboBox* cbLanguage = nullptr;
  QRadioButton* rbTask = nullptr;
  QRadioButton* rbMiniTray = nullptr;
  QRadioButton* rbTray = nullptr;
  QRadioButton* rbCloseExit = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  // The global hot keys' list.
  THotKeyGrid* StringGrid1 = nullptr;
  // The hot keys in use, which Apply changes and which step aside while a
  // new one is recorded; null: the window only stores them.
  THotKeyBridge* hotKeys = nullptr;
  QWidget* page(int index) const { return pages_[index]; }
  skin::TBitmapStateButton* button(const QString& name) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildGeneral();
  QWidget* BuildHotkeys();
  QWidget* BuildUpdate();
  QWidget* BuildSkin();
  void ShowPage(int index);
  void ReportStartEntryFailure(QWidget* owner);

  std::filesystem::path programFolder_;
  std::filesystem::path programPath_;
  QWidget* pages_[4] = {};
  QLabel* followUnavailable_ = nullptr;
  skin::TBitmapStateButton* pageButtons_[4] = {};
  QButtonGroup group1_, group2_, group3_;
};

}  // namespace kelvo
