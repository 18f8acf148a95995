// Review helper: pictures of the program's windows on a real X display with
// a window manager and a system tray (scripts/screenshot), drawn from the
// bundled files of the program folder:
//   main-window-no-pad.png, main-window.png   the main window without and with a pad
//   model-menu.png                            the model menu opened by a click on its button
//   tray-menu.png                             the tray icon's menu, opened by a right click
//   settings-1..4.png                         the four settings pages
//   settings-on-main.png                      the settings window over the main window
//   save-failed.png                           the box for settings that could not be saved
// Clicks go through the X server (xdotool), so the tray and menu code runs
// as it does for a user.
//   kelvo_window_shots OUTDIR
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include "app/ui/main_window.h"
#include "app/ui/system_set_window.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/app/ui_test_support.h"

using namespace kelvo;

namespace {

QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

// Lets the window manager, the tray and the compositor catch up.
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

// What the screen shows in `area` (the whole screen when empty): menus and
// the tray are windows of their own, which a widget's picture leaves out.
bool SaveScreen(const QString& file, QRect area = {}) {
  Settle();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (area.isEmpty()) area = screen->geometry();
  area &= screen->geometry();
  const bool ok = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file, "PNG");
  if (!ok) Err() << "cannot write " << file << "\n";
  return ok;
}

// A real click at a point of the screen.
bool XClick(QPoint global, int button) {
  const int rc = QProcess::execute(
      QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                  QStringLiteral("click"), QString::number(button)});
  if (rc != 0) Err() << "xdotool failed (" << rc << ")\n";
  return rc == 0;
}

QRect Around(const QWidget& w, int margin) { return w.frameGeometry().adjusted(-margin, -margin, margin, margin); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    Err() << "usage: kelvo_window_shots OUTDIR\n";
    return 2;
  }
  const QDir out(args[1]);
  QDir().mkpath(out.path());
  // The settings window sets the start entry: keep it away from the user's own.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

  const test::fs::path folder = test::ToPath(QCoreApplication::applicationDirPath());
  const test::fs::path bin = folder.parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);
  Err() << "platform " << QGuiApplication::platformName() << ", tray "
        << (QSystemTrayIcon::isSystemTrayAvailable() ? "available" : "missing") << ", windows "
        << (skin::TranslucentWindows() ? "translucent" : "masked") << "\n";

  auto controllers = std::make_shared<test::TFakeControllers>();
  controllers->models = {"360", "default"};
  TShellServices s;
  s.programFolder = bin;
  s.programPath = bin / "kelvo";
  s.controllers = controllers;
  s.createPolling = [](MessageTarget&) { return std::make_unique<test::TFakePolling>(); };
  TfrmKelvo w(std::move(s));
  w.show();
  w.raise();
  w.activateWindow();
  bool ok = true;

  w.tmrCheckJoyTimer();
  ok = SaveWidget(w, out.filePath(QStringLiteral("main-window-no-pad.png"))) && ok;
  controllers->attached = true;
  w.tmrCheckJoyTimer();
  ok = SaveWidget(w, out.filePath(QStringLiteral("main-window.png"))) && ok;

  skin::TBitmapStateButton* choose = w.button(QStringLiteral("btnChoose"));
  if (XClick(choose->mapToGlobal(choose->rect().center()), 1)) {
    Settle();
    if (!w.modelMenu()->isVisible()) Err() << "the model menu did not open\n";
    ok = SaveScreen(out.filePath(QStringLiteral("model-menu.png")), Around(w, 40)) && w.modelMenu()->isVisible() && ok;
    w.modelMenu()->hide();
  } else {
    ok = false;
  }

  if (QSystemTrayIcon* tray = w.trayIcon(); tray != nullptr && tray->geometry().isValid()) {
    if (XClick(tray->geometry().center(), 3)) {
      Settle();
      if (!w.trayMenu()->isVisible()) Err() << "the tray menu did not open\n";
      ok = SaveScreen(out.filePath(QStringLiteral("tray-menu.png"))) && w.trayMenu()->isVisible() && ok;
      w.trayMenu()->hide();
    } else {
      ok = false;
    }
  } else {
    Err() << "no tray icon on this display\n";
    ok = false;
  }

  {
    TfrmSystemSetWindow settings(bin, bin / "kelvo", &w);
    settings.show();
    ok = SaveScreen(out.filePath(QStringLiteral("settings-on-main.png")), Around(w, 10)) && ok;
    const char* pages[] = {"btnGeneral", "btnHotkey", "btnUpdate", "btnSkin"};
    for (int i = 0; i < 4; ++i) {
      settings.button(QString::fromLatin1(pages[i]))->click();
      ok = SaveWidget(settings, out.filePath(QStringLiteral("settings-%1.png").arg(i + 1))) && ok;
    }
  }

  {
    // A folder where the settings file should be: the save fails.
    QTemporaryDir broken;
    QDir(broken.path()).mkpath(QStringLiteral("system"));
    TfrmSystemSetWindow settings(test::ToPath(broken.path()), bin / "kelvo", &w);
    settings.show();
    Settle();
    if (settings.btnApplyClick()) Err() << "the save did not fail\n";
    ok = SaveScreen(out.filePath(QStringLiteral("save-failed.png")), Around(w, 10)) && ok;
    for (QWidget* box : w.findChildren<QWidget*>(QStringLiteral("saveFailedBox"))) box->close();
  }

  w.ExitProgram();
  return ok ? 0 : 1;
}
