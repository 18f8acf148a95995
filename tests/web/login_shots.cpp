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
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/app/ui_test_support.h"
#include "web/account_store.h"
#include "web/ui/login_window.h"

using namespace kelvo;

namespace {

QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

void Settle(int ms = 400) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

bool SaveWidget(QWidget& w, const QString& file) {
  Settle();
  const bool ok = w.grab().save(file, "PNG");
  if (!ok) Err() << "cannot write " << file << "\n";
  return ok;
}

// What the screen shows in `area`: the drop-down list and message boxes are
// windows of their own, which a widget's picture leaves out.
bool SaveScreen(const QString& file, QRect area) {
  Settle();
  QScreen* screen = QGuiApplication::primaryScreen();
  area &= screen->geometry();
  const bool ok = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file, "PNG");
  if (!ok) Err() << "cannot write " << file << "\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    Err() << "usage: kelvo_login_shots OUTDIR\n";
    return 2;
  }
  const QDir out(args[1]);
  QDir().mkpath(out.path());
  // The protection key and the account file of this run only.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QTemporaryDir accounts;
  const test::fs::path folder = test::ToPath(accounts.path());
  const test::fs::path accountFile = AccountFilePath(folder);
  bool ok = SaveAccount(accountFile, "player_one", "first").ok;
  ok = SaveAccount(accountFile, "\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xBA\x8C", "second").ok && ok;  // 玩家二
  ok = SaveAccount(accountFile, "guest", "").ok && ok;

  const test::fs::path bin = test::ToPath(QCoreApplication::applicationDirPath()).parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);

  TShellServices s;
  s.programFolder = bin;
  s.programPath = bin / "kelvo";
  s.controllers = std::make_shared<test::TFakeControllers>();
  s.createPolling = [](MessageTarget&) { return std::make_unique<test::TFakePolling>(); };
  TfrmKelvo main(std::move(s));
  main.show();
  main.raise();
  Settle();

  {
    TfrmLogin w(folder, &main);
    w.show();
    w.ctbAccount->setCurrentIndex(0);
    w.chkPass->setChecked(true);
    ok = SaveWidget(w, out.filePath(QStringLiteral("login.png"))) && ok;
    w.ctbAccount->showPopup();
    ok = SaveScreen(out.filePath(QStringLiteral("login-list.png")), w.frameGeometry().adjusted(-20, -20, 20, 80)) && ok;
    w.ctbAccount->hidePopup();
    ok = SaveScreen(out.filePath(QStringLiteral("login-on-main.png")), main.frameGeometry()) && ok;
  }
  {
    // A folder where the account file should be: the save is refused.
    const test::fs::path refused = folder / "refused";
    std::filesystem::create_directories(refused / "login");
    TfrmLogin w(refused, &main);
    w.show();
    w.ctbAccount->setEditText(QStringLiteral("player_one"));
    w.edtPass->setText(QStringLiteral("secret"));
    w.chkPass->setChecked(true);
    w.btnLoginClick();
    auto* box = main.findChild<QMessageBox*>(QStringLiteral("accountSaveFailedBox"));
    if (box == nullptr) Err() << "the save-failed box did not show\n";
    ok =
        box != nullptr && SaveScreen(out.filePath(QStringLiteral("login-save-failed.png")), main.frameGeometry()) && ok;
    if (box != nullptr) box->close();
  }
  return ok ? 0 : 1;
}
