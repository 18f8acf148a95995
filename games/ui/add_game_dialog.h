#pragma once
// TfrmAddGameItem: the small dialog in which the user names a game, points
// at its executable, chooses its type and ties a script to it. The games
// page reads its fields after it closed with OK.

#include <QString>
#include <filesystem>
#include <functional>

#include "skin/skin_window.h"

class QComboBox;
class QLineEdit;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}

// Asks the user for a file to open: parent, start folder, filter; the chosen
// path, or empty when the user cancelled.
using TChooseFile = std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;

// The system's open-file dialog.
QString ChooseFileWithDialog(QWidget* parent, const QString& folder, const QString& filter);

class TfrmAddGameItem final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  // Both browse buttons start in `scriptFolder`.
  TfrmAddGameItem(std::filesystem::path scriptFolder, QWidget* parent = nullptr);

  QLineEdit* TextBox1() const { return TextBox1_; }  // game name
  QLineEdit* TextBox2() const { return TextBox2_; }  // executable
  QComboBox* scbType() const { return scbType_; }    // 0 online, 1 single-player
  QLineEdit* TextBox3() const { return TextBox3_; }  // script
  skin::TBitmapStateButton* button(const QString& name) const;

  // The browse dialogs; tests put their own here.
  TChooseFile chooseFile = ChooseFileWithDialog;

  // Browse buttons of the executable and the script.
  void BitmapStateButton3Click();
  void BitmapStateButton4Click();

 private:
  std::filesystem::path scriptFolder_;
  QLineEdit* TextBox1_ = nullptr;
  QLineEdit* TextBox2_ = nullptr;
  QComboBox* scbType_ = nullptr;
  QLineEdit* TextBox3_ = nullptr;
};

}  // namespace kelvo
