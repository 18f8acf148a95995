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
#include "tests/app/ui_test_support.h"

using namespace kelvo;

namespace {

bool Save(QWidget& w, const QString& file) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 400) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  const bool ok = w.grab().save(file, "PNG");
  if (!ok) QTextStream(stderr) << "cannot write " << file << "\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    QTextStream(stderr) << "usage: kelvo_notice_shots OUTDIR\n";
    return 2;
  }
  const QDir out(args[1]);
  QDir().mkpath(out.path());
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

  const test::fs::path bin = test::ToPath(QCoreApplication::applicationDirPath()).parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);

  TShellServices s;
  s.programFolder = bin;
  s.programPath = bin / "kelvo";
  s.controllers = std::make_shared<test::TFakeControllers>();
  s.trayAvailable = false;
  s.createPolling = [](MessageTarget&) { return std::make_unique<test::TFakePolling>(); };
  TfrmKelvo w(std::move(s));
  w.show();
  w.tmrCheckJoyTimer();
  bool ok = true;
  w.ShowNotice(QString::fromStdString(DriverRouteHint({.driverOpen = false, .wayland = true, .ruleInstalled = false})));
  ok = Save(w, out.filePath(QStringLiteral("main-window-driver-hint.png"))) && ok;
  w.ShowNotice(QString::fromStdString(DriverRouteHint({.driverOpen = false, .wayland = false, .ruleInstalled = true})));
  ok = Save(w, out.filePath(QStringLiteral("main-window-driver-hint-package.png"))) && ok;
  w.ExitProgram();
  return ok ? 0 : 1;
}
