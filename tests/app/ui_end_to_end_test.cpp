// End to end under Xvfb: a virtual SDL pad drives the real controller list,
// polling manager, engine and output library with the bundled default
// script, and an X client sees the key go down and up again. A termination
// request (SIGTERM) while the button is held releases the key.
//
// The test takes the system-input route (XTest on the test's own X server)
// on purpose: the driver route writes to the kernel's /dev/uinput, which on a
// machine that has it would press real keys in the user's session.
#include <QFile>
#include <QtTest>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_store.h"
#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "app/ui/termination_notifier.h"
#include "devices/joy_list.h"
#include "engine/output/key_mouse.h"
#include "platform/dynamic_library.h"
#include "platform/profile_file.h"
#include "tests/app/ui_x11_keys.h"
#include "tests/support/end_to_end_folder.h"
#include "tests/support/system_route_library.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/virtual_pad.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// What the factory saw of each output binding it built (on the main thread,
// when the window creates its polling manager).
struct TRoute {
  bool systemInput = false;
  std::vector<std::string> reports;
};
using TRoutes = std::vector<TRoute>;

TOutputFactory SystemRouteOutput(fs::path programFolder, TRoutes& routes) {
  return [folder = std::move(programFolder), &routes]() -> std::unique_ptr<TOutput> {
    TRoute route;
    auto keyMouse = SystemRouteKeyMouse(folder, [&route](std::string_view text) { route.reports.emplace_back(text); });
    route.systemInput = keyMouse->Enabled() && keyMouse->UsesSystemInput();
    routes.push_back(std::move(route));
    return keyMouse;
  };
}

}  // namespace

class UiEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonDrivesKeyAndExitReleasesIt();
  void pausedMappingProducesNothing();
};

void UiEndToEndTest::buttonDrivesKeyAndExitReleasesIt() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  // Start-up loads the last script: the bundled default maps button 1 to space.
  TEndToEndFolder folder;
  QVERIFY(folder.Prepare());

  TJoyList list;
  TShellServices s = FakeShellServices(folder.path());
  s.controllers = MakeJoyListSource(list);
  TRoutes routes;
  s.createPolling = EnginePolling(folder.path(), SystemRouteOutput(folder.path(), routes));
  auto w = std::make_unique<TfrmKelvo>(std::move(s));
  w->show();
  QVERIFY(!XKeyIsDown("space"));

  TVirtualPad pad(Xbox360Pad());
  QVERIFY2(pad.Ok(), SDL_GetError());
  QTRY_VERIFY_WITH_TIMEOUT(w->polling() != nullptr && w->polling()->Active(), 3000);
  // Every output binding the window built is on the system-input route, and
  // because the test chose it: the library had no driver setup to offer, so
  // the driver was never tried (on a machine without /dev/uinput a tried
  // driver would report "安装驱动出错" and fall back as well).
  QVERIFY(!routes.empty());
  for (const TRoute& route : routes) {
    QVERIFY(route.systemInput);
    QCOMPARE(route.reports, std::vector<std::string>{"Driver:缺少驱动程序"});
  }

  // A is button 1, as DirectInput numbers the pad on Windows.
  pad.SetButton(xpad::kA, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("space"), 2000);
  pad.SetButton(xpad::kA, false);
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);

  // Held while the program is asked to terminate (SIGTERM): the window
  // exits as from the tray, and the key must come up.
  auto termination = ExitOnTerminationRequest(*w);
  QVERIFY(termination != nullptr);
  pad.SetButton(xpad::kA, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("space"), 2000);
  QCOMPARE(std::raise(SIGTERM), 0);
  QTRY_VERIFY_WITH_TIMEOUT(w->exiting(), 2000);
  QVERIFY(!w->polling()->Active());
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);
  w.reset();
  pad.SetButton(xpad::kA, false);
}

// The pause hot key, pressed on the keyboard: while paused the pad's button
// produces no key (a key it held comes up), and resuming maps it again.
void UiEndToEndTest::pausedMappingProducesNothing() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  TEndToEndFolder folder;
  QVERIFY(folder.Prepare());
  {
    auto file = platform::OpenProfileFile(folder.file("system"));
    file->Write("Kelvo", "HotKeyPause", "Ctrl+Alt+P");
    QVERIFY(file->Commit().ok);
  }
  TJoyList list;
  TShellServices s = FakeShellServices(folder.path());
  s.controllers = MakeJoyListSource(list);
  TRoutes routes;
  s.createPolling = EnginePolling(folder.path(), SystemRouteOutput(folder.path(), routes));
  auto w = std::make_unique<TfrmKelvo>(std::move(s));
  w->show();
  TVirtualPad pad(Xbox360Pad());
  QVERIFY2(pad.Ok(), SDL_GetError());
  QTRY_VERIFY_WITH_TIMEOUT(w->polling()->Active(), 3000);

  pad.SetButton(xpad::kA, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("space"), 2000);
  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_VERIFY_WITH_TIMEOUT(w->mappingPaused(), 2000);
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);
  pad.SetButton(xpad::kA, false);
  QTest::qWait(100);
  pad.SetButton(xpad::kA, true);
  QTest::qWait(500);
  QVERIFY2(!XKeyIsDown("space"), "the paused pad pressed a key");
  pad.SetButton(xpad::kA, false);

  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_VERIFY_WITH_TIMEOUT(!w->mappingPaused(), 2000);
  QTRY_VERIFY_WITH_TIMEOUT(w->polling()->Active(), 2000);
  pad.SetButton(xpad::kA, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("space"), 2000);
  pad.SetButton(xpad::kA, false);
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);
  w.reset();
}

QTEST_MAIN(UiEndToEndTest)
#include "ui_end_to_end_test.moc"
