// Review helper: pictures of the login window on a real X display
// (scripts/screenshot), with the skin of the build's program folder:
//   login.png              the window with a remembered account picked
//   login-list.png         its account list dropped down
//   login-on-main.png      the window over the main window, as btnLogin shows it
//   login-save-failed.png  the box for an account file that cannot be written
//   kelvo_login_shots OUTDIR
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"
#include "web/account_store.h"
#include "web/ui/login_window.h"

using namespace kelvo;

namespace {

const test::TShots shots(400);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The protection key (in the start's own settings folder) and the account
  // file of this run only.
  const test::TShotsStart start(app, "kelvo_login_shots");
  if (!start) return 2;
  const QDir& out = start.out();
  const test::fs::path& bin = start.bin();
  QTemporaryDir accounts;
  const test::fs::path folder = test::ToPath(accounts.path());
  const test::fs::path accountFile = AccountFilePath(folder);
  bool ok = SaveAccount(accountFile, "player_one", "first").ok;
  ok = SaveAccount(accountFile, "\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xBA\x8C", "second").ok && ok;  // 玩家二
  ok = SaveAccount(accountFile, "guest", "").ok && ok;

  TShellServices s = test::FakeShellServices(bin);
  s.trayAvailable.reset();  // ask the desktop
  TfrmKelvo main(std::move(s));
  main.show();
  main.raise();
  shots.Settle();

  {
    TfrmLogin w(folder, settings::SetAutoLoginWeb, &main);
    w.show();
    w.ctbAccount->setCurrentIndex(0);
    w.chkPass->setChecked(true);
    ok = shots.SaveWidget(w, out.filePath(QStringLiteral("login.png"))) && ok;
    w.ctbAccount->showPopup();
    ok = shots.SaveScreen(out.filePath(QStringLiteral("login-list.png")),
                          w.frameGeometry().adjusted(-20, -20, 20, 80)) &&
         ok;
    w.ctbAccount->hidePopup();
    ok = shots.SaveScreen(out.filePath(QStringLiteral("login-on-main.png")), main.frameGeometry()) && ok;
  }
  {
    // A folder where the account file should be: the save is refused.
    const test::fs::path refused = folder / "refused";
    std::filesystem::create_directories(refused / "login");
    TfrmLogin w(refused, settings::SetAutoLoginWeb, &main);
    w.show();
    w.ctbAccount->setEditText(QStringLiteral("player_one"));
    w.edtPass->setText(QStringLiteral("secret"));
    w.chkPass->setChecked(true);
    w.btnLoginClick();
    auto* box = main.findChild<QMessageBox*>(QStringLiteral("accountSaveFailedBox"));
    if (box == nullptr) shots.Err() << "the save-failed box did not show\n";
    ok = box != nullptr &&
         shots.SaveScreen(out.filePath(QStringLiteral("login-save-failed.png")), main.frameGeometry()) && ok;
    if (box != nullptr) box->close();
  }
  return ok ? 0 : 1;
}
