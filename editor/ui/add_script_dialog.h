#pragma once
// TfrmAddScript: the small borderless dialog that asks for a name: of a new
// script, of a new folder, or the new name of a script or folder. It ends
// with OK (the button, Enter) or Cancel (the close button, Escape); the
// caller reads the name from TextBox1. A name the caller's check refuses
// keeps the dialog open, with what was typed and a line that says why.

#include <QString>
#include <filesystem>
#include <functional>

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

  // The title and the prompt ("新建" and "名称" unless set) and the text the
  // box starts with, selected.
  void SetTexts(const QString& title, const QString& prompt, const QString& text = {});

  // Asked on OK with the name as typed: why the name cannot be taken, or an
  // empty text when it can. Unset, every name is taken.
  std::function<QString(const QString& name)> check;

  // The entered name as typed (the caller trims it).
  QString Name() const;
  // The line that says why a name was refused; hidden while there is none.
  QString Problem() const;

  QLineEdit* TextBox1() const { return TextBox1_; }
  skin::TBitmapStateButton* OkButton() const { return BitmapStateButton2_; }
  skin::TBitmapStateButton* CloseButton() const { return BitmapStateButton1_; }

 private:
  void TryAccept();
  void ShowProblem(const QString& text);

  QLabel* Label1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLineEdit* TextBox1_ = nullptr;
  QLabel* problem_ = nullptr;
  skin::TBitmapStateButton* BitmapStateButton2_ = nullptr;  // OK
  skin::TBitmapStateButton* BitmapStateButton1_ = nullptr;  // close
};

}  // namespace kelvo
