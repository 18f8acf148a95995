#pragma once
// TfrmAddScript: the small borderless dialog that asks for the name of a new
// script. It ends with OK (the button) or Cancel (the close button, Escape);
// the caller reads the name from TextBox1.

#include <QString>
#include <filesystem>

#include "skin/skin_window.h"

class QLabel;
class QLineEdit;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}

class TfrmAddScript final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  // Makes sure `scriptFolder` exists (with any missing parents), so the new
  // script has somewhere to go.
  explicit TfrmAddScript(const std::filesystem::path& scriptFolder, QWidget* parent = nullptr);

  // The entered name as typed (the caller trims it).
  QString Name() const;

  QLineEdit* TextBox1() const { return TextBox1_; }
  skin::TBitmapStateButton* OkButton() const { return BitmapStateButton2_; }
  skin::TBitmapStateButton* CloseButton() const { return BitmapStateButton1_; }

 private:
  QLineEdit* TextBox1_ = nullptr;
  skin::TBitmapStateButton* BitmapStateButton2_ = nullptr;  // OK
  skin::TBitmapStateButton* BitmapStateButton1_ = nullptr;  // close
};

}  // namespace kelvo
