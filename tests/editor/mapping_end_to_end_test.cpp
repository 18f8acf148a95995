// End to end under Xvfb: with a virtual SDL pad attached and the program's
// real polling manager, engine and output library running, the user opens
// the mapping page from the main window, sees the held button lit, gives
// button 1 a new key in the keyboard editor and presses OK; the running
// engine then plays the new key and the script file holds it.
//
// Like the main window's end-to-end test, the output takes the system-input
// route (XTest on the test's own X server), never the kernel's uinput.
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/settings_store.h"
#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "app/ui/mapping_wiring.h"
#include "devices/joy_list.h"
#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mapping_page.h"
#include "engine/output/key_mouse.h"
#include "engine/script/script_codec.h"
#include "platform/dynamic_library.h"
#include "skin/bitmap_state_button.h"
#include "tests/app/ui_x11_keys.h"
#include "tests/editor/mapping_page_parts.h"
#include "tests/support/end_to_end_folder.h"
#include "tests/support/next_dialog.h"
#include "tests/support/system_route_library.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

TOutputFactory SystemRouteOutput(fs::path programFolder) {
  return [folder = std::move(programFolder)]() -> std::unique_ptr<TOutput> { return SystemRouteKeyMouse(folder); };
}

}  // namespace

class MappingEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void editedSlotIsPlayedByTheRunningEngine();
};

void MappingEndToEndTest::editedSlotIsPlayedByTheRunningEngine() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  // The bundled default maps button 1 to space.
  TEndToEndFolder folder;
  QVERIFY(folder.Prepare());
  const fs::path script = folder.script();

  TJoyList list;
  TShellServices s = FakeShellServices(folder.path());
  s.controllers = MakeJoyListSource(list);
  s.createPolling = EnginePolling(folder.path(), SystemRouteOutput(folder.path()));
  const auto controllers = s.controllers;
  auto w = std::make_unique<TfrmKelvo>(std::move(s));
  // The page's pictures come from the bundled model folders.
  WireMappingEditor(*w, folder.path(), controllers);
  w->show();

  TVirtualPad pad(Xbox360Pad());
  QVERIFY2(pad.Ok(), SDL_GetError());
  QTRY_VERIFY_WITH_TIMEOUT(w->polling() != nullptr && w->polling()->Active(), 3000);

  bool lit = false;
  bool edited = false;
  OnNextDialog<TfrmJoystick>([&](TfrmJoystick& page) {
    // A held button lights its hot spot ($1402) and goes out on release.
    pad.SetButton(xpad::kA, true);
    QTRY_VERIFY_WITH_TIMEOUT(HotSpot(page, 17)->isChecked(), 2000);
    lit = true;
    pad.SetButton(xpad::kA, false);
    QTRY_VERIFY_WITH_TIMEOUT(!HotSpot(page, 17)->isChecked(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("space"), 2000);

    OnNextDialog<TfrmKeySet>([](TfrmKeySet& keys) {
      keys.BitmapStateButton3Click();
      keys.BitmapStateButton1Click();
      QTest::keyClick(keys.keysBox(), Qt::Key_B);
      keys.BitmapStateButton6Click();
    });
    Picker(page, 16)->click();
    QTRY_VERIFY(Child<QMenu>(page, "pm1")->isVisible());
    Child<QMenu>(page, "pm1")->hide();
    page.N1Click();
    edited = Picker(page, 16)->text() == QStringLiteral("B");
    QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("btnCommit")), Qt::LeftButton);
  });
  QTest::mouseClick(w->button(QStringLiteral("btnKey")), Qt::LeftButton);
  QVERIFY(lit);
  QVERIFY(edited);
  QVERIFY(CurrentMappingPage() == nullptr);

  pad.SetButton(xpad::kA, true);
  QTRY_VERIFY_WITH_TIMEOUT(XKeyIsDown("b"), 2000);
  QVERIFY(!XKeyIsDown("space"));
  pad.SetButton(xpad::kA, false);
  QTRY_VERIFY_WITH_TIMEOUT(!XKeyIsDown("b"), 2000);

  // OK saved the script in use.
  auto data = std::make_unique<TScriptData>();
  QVERIFY(ReadScriptFile(script, *data));
  QCOMPARE(data->record.rf_Buttons[0].rf_Len, 1);
  QCOMPARE(data->record.rf_Buttons[0].rf_List[0].rf_Param, std::uint16_t('B'));
  w.reset();
}

QTEST_MAIN(MappingEndToEndTest)
#include "mapping_end_to_end_test.moc"
