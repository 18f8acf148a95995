#pragma once
// TfrmAddGameItem: the small dialog in which the user names a game, points
// at its program, chooses its type and ties a script to it. OK closes it only
// once the fields make a game that can be added: otherwise a box says why
// and the dialog stays open with the field to mend. The games page reads its
// fields after it closed with OK.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "skin/skin_window.h"

class QComboBox;
class QFileDialog;
class QLineEdit;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}

// What a browse button asks for.
struct TFileChoice {
  QString title;
  QString folder;       // where the dialog opens
  QStringList filters;  // Qt name filters, the first one chosen
  // The first filter shows only the files the user may run (programs of a
  // system whose programs carry no extension) and the folders.
  bool runnableFirst = false;
};

// Asks the user for a file to open; the chosen path, or empty when the user
// cancelled.
using TChooseFile = std::function<QString(QWidget* parent, const TFileChoice& choice)>;

// The program's own file dialog, in the program's language (the system's
// dialog speaks the system's), set up for `choice`.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const TFileChoice& choice);
// Shows that dialog and waits for the user's choice.
QString ChooseFileWithDialog(QWidget* parent, const TFileChoice& choice);

// The browse of a game's program as this system names its programs:
// "programs" first (Windows: *.exe), then the other kinds RunProgram starts,
// then every file.
TFileChoice ProgramChoice(const QString& folder);

class TfrmAddGameItem final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  // The program's browse opens in `programFolder` (the user's home, or the
  // folder of the last program chosen), the script's in `scriptFolder`.
  TfrmAddGameItem(std::filesystem::path scriptFolder, QWidget* parent = nullptr,
                  std::filesystem::path programFolder = {});

  QLineEdit* TextBox1() const { return TextBox1_; }  // game name
  QLineEdit* TextBox2() const { return TextBox2_; }  // executable
  QComboBox* scbType() const { return scbType_; }    // 0 online, 1 single-player (virtual 360)
  QLineEdit* TextBox3() const { return TextBox3_; }  // script
  skin::TBitmapStateButton* button(const QString& name) const;

  // The browse dialogs; tests put their own here.
  TChooseFile chooseFile = ChooseFileWithDialog;
  // Whether a game of that name is listed already; unset, none is.
  std::function<bool(const QString& name)> nameListed;

  // Why the fields make no game to add, or empty when they do.
  QString Refusal() const;
  // The folder of the last program chosen with the browse button; empty
  // when none was.
  const std::filesystem::path& chosenProgramFolder() const { return chosenProgramFolder_; }

  // Browse buttons of the executable and the script.
  void BitmapStateButton3Click();
  void BitmapStateButton4Click();

 public slots:
  // OK: closes with the OK result, or says why not and stays open.
  void accept() override;

 private:
  QLineEdit* RefusedField() const;

  std::filesystem::path scriptFolder_;
  std::filesystem::path programFolder_;
  std::filesystem::path chosenProgramFolder_;
  QLineEdit* TextBox1_ = nullptr;
  QLineEdit* TextBox2_ = nullptr;
  QComboBox* scbType_ = nullptr;
  QLineEdit* TextBox3_ = nullptr;
};

}  // namespace kelvo
