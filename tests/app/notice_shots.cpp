// Review helper: the main window with the hint for a closed driver route,
// drawn from the bundled files of the program folder (scripts/screenshot):
//   main-window-driver-hint.png           a build folder on Wayland (the longest text)
//   main-window-driver-hint-package.png   an installed package on X11
//   main-window-driver-hint-en.png        the build folder's hint in English
//   kelvo_notice_shots OUTDIR
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include "app/driver_route_hint.h"
#include "app/ui/main_window.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"
#include "translations/core_texts.h"
#include "translations/ui_language.h"

using namespace kelvo;

namespace {

const test::TShots shots(400);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const test::TShotsStart start(app, "kelvo_notice_shots");
  if (!start) return 2;
  const QDir& out = start.out();
  const test::fs::path& bin = start.bin();

  // As the program shows it: each sentence in the window's language.
  auto hint = [](const TDriverRouteSituation& situation) {
    QString text;
    for (const std::string& part : DriverRouteHintParts(situation)) text += ShowText(part);
    return text;
  };
  const TDriverRouteSituation buildFolder{
      .driverOpen = false, .wayland = true, .ruleInstalled = false, .ruleSource = UinputRuleSource({})};
  bool ok = true;
  {
    TfrmKelvo w(test::FakeShellServices(bin));
    w.show();
    w.tmrCheckJoyTimer();
    w.ShowNotice(hint(buildFolder));
    ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window-driver-hint.png"))) && ok;
    w.ShowNotice(hint({.driverOpen = false, .wayland = false, .ruleInstalled = true, .ruleSource = {}}));
    ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window-driver-hint-package.png"))) && ok;
    w.ExitProgram();
  }
  {
    const auto english = InstallLanguage(TLanguage::English);
    TfrmKelvo w(test::FakeShellServices(bin));
    w.show();
    w.tmrCheckJoyTimer();
    w.ShowNotice(hint(buildFolder));
    ok = shots.SaveWidget(w, out.filePath(QStringLiteral("main-window-driver-hint-en.png"))) && ok;
    w.ExitProgram();
  }
  return ok ? 0 : 1;
}
