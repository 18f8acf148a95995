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
#include "skin/skin_style.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using test::Child;

namespace {

const test::TShots shots(400);

// A real click at a point of the screen.
bool XClick(QPoint global, int button) {
  const int rc = QProcess::execute(
      QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                  QStringLiteral("click"), QString::number(button)});
  if (rc != 0) shots.Err() << "xdotool failed (" << rc << ")\n";
  return rc == 0;
}

QRect Around(const QWidget& w, int margin) { return w.frameGeometry().adjusted(-margin, -margin, margin, margin); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The settings window sets the start entry: the start keeps it away from
  // the user's own.
  const test::TShotsStart start(app, "kelvo_window_shots");
  if (!start) return 2;
  const QDir& out = start.out();
  const test::fs::path& bin = start.bin();
  shots.Err() << "platform " << QGuiApplication::platformName() << ", tray "
              << (QSystemTrayIcon::isSystemTrayAvailable() ? "available" : "missing") << ", windows "
              << (skin::TranslucentWindows() ? "translucent" : "masked") << "\n";

  auto controllers = std::make_shared<test::TFakeControllers>();
  controllers->models = {"360", "default"};
  TShellServices s = test::FakeShellServices(bin);
  s.controllers = controllers;
  s.trayAvailable.reset();  // ask the desktop
  TfrmKelvo w(std::move(s));
  w.show();
  w.raise();
  w.activateWindow();
  bool ok = true;

  w.tmrCheckJoyTimer();
  ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window-no-pad.png"))) && ok;
  controllers->attached = true;
  w.tmrCheckJoyTimer();
  ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window.png"))) && ok;

  skin::TBitmapStateButton* choose = w.button(QStringLiteral("btnChoose"));
  if (XClick(choose->mapToGlobal(choose->rect().center()), 1)) {
    shots.Settle();
    if (!Child<QMenu>(w, "pmJoystick")->isVisible()) shots.Err() << "the model menu did not open\n";
    ok = shots.SaveScreen(out.filePath(QStringLiteral("model-menu.png")), Around(w, 40)) &&
         Child<QMenu>(w, "pmJoystick")->isVisible() && ok;
    Child<QMenu>(w, "pmJoystick")->hide();
  } else {
    ok = false;
  }

  if (QSystemTrayIcon* tray = Child<QSystemTrayIcon>(w, "TrayIcon1"); tray != nullptr && tray->geometry().isValid()) {
    if (XClick(tray->geometry().center(), 3)) {
      shots.Settle();
      if (!Child<QMenu>(w, "pmSystem")->isVisible()) shots.Err() << "the tray menu did not open\n";
      ok = shots.SaveScreen(out.filePath(QStringLiteral("tray-menu.png"))) &&
           Child<QMenu>(w, "pmSystem")->isVisible() && ok;
      Child<QMenu>(w, "pmSystem")->hide();
    } else {
      ok = false;
    }
  } else {
    shots.Err() << "no tray icon on this display\n";
    ok = false;
  }

  {
    TfrmSystemSetWindow settings(bin, bin / "kelvo", &w);
    settings.show();
    ok = shots.SaveScreen(out.filePath(QStringLiteral("settings-on-main.png")), Around(w, 10)) && ok;
    const char* pages[] = {"btnGeneral", "btnHotkey", "btnUpdate", "btnSkin"};
    for (int i = 0; i < 4; ++i) {
      settings.button(QString::fromLatin1(pages[i]))->click();
      ok = shots.SaveWidget(settings, out.filePath(QStringLiteral("settings-%1.png").arg(i + 1))) && ok;
    }
  }

  {
    // A folder where the settings file should be: the save fails.
    QTemporaryDir broken;
    QDir(broken.path()).mkpath(QStringLiteral("system"));
    TfrmSystemSetWindow settings(test::ToPath(broken.path()), bin / "kelvo", &w);
    settings.show();
    shots.Settle();
    if (settings.btnApplyClick()) shots.Err() << "the save did not fail\n";
    ok = shots.SaveScreen(out.filePath(QStringLiteral("save-failed.png")), Around(w, 10)) && ok;
    for (QWidget* box : w.findChildren<QWidget*>(QStringLiteral("saveFailedBox"))) box->close();
  }

  w.ExitProgram();
  return ok ? 0 : 1;
}
