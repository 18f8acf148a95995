// Review helper: the pad test window ("手柄检测") over the main window, with
// an SDL virtual Xbox 360 pad whose sticks are pushed off centre, a trigger
// half pulled, the hat right and two buttons held (scripts/screenshot):
//   pad-test.png   the window as it draws itself
//   kelvo_pad_test_shots OUTDIR
#include <QApplication>
#include <QDir>
#include <QFile>

#include "app/ui/check_joys_window.h"
#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "devices/joy_list.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/next_dialog.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/virtual_pad.h"

using namespace kelvo;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const test::TShotsStart start(app, "kelvo_pad_test_shots");
  if (!start) return 2;
  const QDir& out = start.out();
  const test::fs::path& bin = start.bin();

  test::TVirtualPad pad(test::Xbox360Pad());
  if (!pad.Ok()) {
    test::TShots::Err() << "no virtual pad: " << SDL_GetError() << "\n";
    return 1;
  }
  TJoyList list(bin / "joy_model.js");
  TShellServices s = test::FakeShellServices(bin);
  s.controllers = MakeJoyListSource(list);
  s.createPolling = EnginePolling(bin, [] { return std::make_unique<test::TRecordingOutput>(); });
  TfrmKelvo w(std::move(s));
  w.show();
  w.tmrCheckJoyTimer();

  using namespace test::xpad;
  pad.SetAxis(kLeftX, 24000);
  pad.SetAxis(kLeftY, -16000);
  pad.SetAxis(kRightX, -30000);
  pad.SetAxis(kRightY, 12000);
  pad.SetAxis(kRightTrigger, 0);  // half pulled
  pad.SetHat(0, SDL_HAT_RIGHT);
  pad.SetButton(kA, true);
  pad.SetButton(kRightShoulder, true);

  const test::TShots shots(600);
  bool ok = false;
  test::OnNextDialog<TfrmCheckJoys>([&](TfrmCheckJoys& check) {
    ok = shots.SaveWidget(check, out.filePath(QStringLiteral("pad-test.png")));
    check.reject();
  });
  w.button(QStringLiteral("btnDetection"))->click();
  w.ExitProgram();
  return ok ? 0 : 1;
}
