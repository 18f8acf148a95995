#pragma once
// TfrmLogin: the small borderless window that asks for an account name and
// a password. It logs in nowhere: its login button remembers the password
// in the account file when asked to, hands the automatic-login choice to
// the settings (which keep it in memory until their next save), and closes
// with OK. The cross closes with Cancel and changes nothing.

#include <QString>
#include <filesystem>
#include <functional>

#include "skin/skin_window.h"
#include "web/account_list.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}

// Records the automatic-login choice in the settings.
using TRecordAutoLogin = std::function<void(bool on)>;

class TfrmLogin final : public skin::TSkinDialog {
  Q_OBJECT

 public:
  // Reads the account file of `programFolder` (FormCreate); the login button
  // hands its choice to `recordAutoLogin`.
  TfrmLogin(const std::filesystem::path& programFolder, TRecordAutoLogin recordAutoLogin, QWidget* parent = nullptr);

  // Fills the list and the combo from the account file, in file order.
  void LoadAccounts();
  // The combo's text changed, typed or picked: for a remembered account
  // "记住密码" is ticked and its non-empty password fills the password box;
  // a remembered password that cannot be read (its key is gone, its value
  // damaged) empties the box and says so in it; otherwise the box keeps its
  // text.
  void ctbAccountChange(const QString& text);
  // Forgets the account in the combo, with its stored password, after
  // asking; false when nothing was removed.
  bool btnRemoveClick();
  // Remembers the account when asked to, records the automatic-login choice
  // and closes with OK. When the account file cannot be written the user is
  // told why, nothing else changes and the window stays open (false).
  bool btnLoginClick();

  // FAccounts: the remembered accounts as the window knows them.
  const TAccountList& Accounts() const { return FAccounts_; }
  const std::filesystem::path& AccountFile() const { return Ini_; }

  QComboBox* ctbAccount = nullptr;
  QLineEdit* edtPass = nullptr;
  QCheckBox* chkPass = nullptr;
  QCheckBox* cbLogin = nullptr;
  skin::TBitmapStateButton* btnLogin = nullptr;
  skin::TBitmapStateButton* btnClose = nullptr;
  // Beside the account: forgets it with its password.
  skin::TBitmapStateButton* btnRemove = nullptr;
  // The line at the bottom: why the account file was not read.
  QLabel* lblNote = nullptr;

 private:
  void ReportSaveFailure(const QString& text, const QString& message);
  // The account file is over the size the program reads and writes.
  bool TooLarge() const;

  TRecordAutoLogin recordAutoLogin_;
  TAccountList FAccounts_;
  // The account file; the store reads it whole and writes it whole at each
  // save, so nothing of it is held open between the two.
  std::filesystem::path Ini_;
};

// The main window's btnLogin: a login window owned by `owner`, created at
// each click, shown modally and destroyed when it closes.
void ShowLoginWindow(QWidget* owner, const std::filesystem::path& programFolder,
                     const TRecordAutoLogin& recordAutoLogin);
void WireLoginButton(QAbstractButton& button, QWidget& owner, std::filesystem::path programFolder,
                     TRecordAutoLogin recordAutoLogin);

}  // namespace kelvo
