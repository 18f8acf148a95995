// Review helper: the main window with the hint for a closed driver route,
// drawn from the bundled files of the program folder (scripts/screenshot):
//   main-window-driver-hint.png           a build folder on Wayland (the longest text)
//   main-window-driver-hint-package.png   an installed package on X11
//   kelvo_notice_shots OUTDIR
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include "app/driver_route_hint.h"
#include "app/ui/main_window.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"

using namespace kelvo;

namespace {

const test::TShots shots(400);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const auto outFolder = test::TShots::OutputFolder("kelvo_notice_shots");
  if (!outFolder) return 2;
  const QDir out = *outFolder;
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

  const test::fs::path bin = test::ToPath(QCoreApplication::applicationDirPath()).parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);

  TShellServices s = test::FakeShellServices(bin);
  TfrmKelvo w(std::move(s));
  w.show();
  w.tmrCheckJoyTimer();
  bool ok = true;
  w.ShowNotice(QString::fromStdString(DriverRouteHint({.driverOpen = false, .wayland = true, .ruleInstalled = false})));
  ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window-driver-hint.png"))) && ok;
  w.ShowNotice(QString::fromStdString(DriverRouteHint({.driverOpen = false, .wayland = false, .ruleInstalled = true})));
  ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window-driver-hint-package.png"))) && ok;
  w.ExitProgram();
  return ok ? 0 : 1;
}
