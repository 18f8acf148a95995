// End to end under Xvfb: a virtual SDL pad drives the real controller list,
// polling manager, engine and output library with the bundled default
// script, and an X client sees the key go down and up again. A termination
// request (SIGTERM) while the button is held releases the key.
#include <SDL.h>

#include <QFile>
#include <QtTest>
#include <csignal>

#include "app/settings_store.h"
#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "app/ui/termination_notifier.h"
#include "devices/joy_list.h"
#include "engine/output/key_mouse.h"
#include "tests/app/ui_test_support.h"
#include "tests/app/ui_x11_keys.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

QString Str(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }

class TPressablePad {
 public:
  TPressablePad() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 12;
    desc.nhats = 1;
    desc.name = "Kelvo end-to-end pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  }
  ~TPressablePad() {
    if (joystick_ != nullptr) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
      SDL_JoystickClose(joystick_);
      for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
      }
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  bool ok() const { return joystick_ != nullptr; }
  void SetButton(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

class UiEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonDrivesKeyAndExitReleasesIt();
};

void UiEndToEndTest::buttonDrivesKeyAndExitReleasesIt() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  const fs::path bin = ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin";
  TProgramFolder folder;
  fs::create_directories(folder.file("script"));
  QVERIFY(QFile::copy(Str(bin / KvLibraryFileName()), Str(folder.file("") / KvLibraryFileName())));
  const fs::path script = folder.file("script") / "default.kv";
  QVERIFY(QFile::copy(Str(bin / "script" / "default.kv"), Str(script)));
  // Start-up loads the last script: the bundled default maps button 1 to space.
  SystemConfig.rf_LastScript = script.string();
  QVERIFY(SaveSystemConfig(folder.path()).ok);

  TJoyList list;
  TShellServices s;
  s.programFolder = folder.path();
  s.controllers = MakeJoyListSource(list);
  s.trayAvailable = false;
  s.createPolling = EnginePolling(folder.path(), KeyMouseOutput(folder.path()));
  auto w = std::make_unique<TfrmKelvo>(std::move(s));
  w->show();
  QVERIFY(!XKeyIsDown("space"));

  TPressablePad pad;
  QVERIFY2(pad.ok(), SDL_GetError());
  QTRY_VERIFY_WITH_TIMEOUT(w->polling() != nullptr && w->polling()->Active(), 3000);

  pad.SetButton(0, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("space"), 2000);
  pad.SetButton(0, false);
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);

  // Held while the program is asked to terminate (SIGTERM): the window
  // exits as from the tray, and the key must come up.
  auto termination = ExitOnTerminationRequest(*w);
  QVERIFY(termination != nullptr);
  pad.SetButton(0, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("space"), 2000);
  QCOMPARE(std::raise(SIGTERM), 0);
  QTRY_VERIFY_WITH_TIMEOUT(w->exiting(), 2000);
  QVERIFY(!w->polling()->Active());
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);
  w.reset();
  pad.SetButton(0, false);
}

QTEST_MAIN(UiEndToEndTest)
#include "ui_end_to_end_test.moc"
