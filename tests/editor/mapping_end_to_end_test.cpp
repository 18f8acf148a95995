// End to end under Xvfb: with a virtual SDL pad attached and the program's
// real polling manager, engine and output library running, the user opens
// the mapping page from the main window, sees the held button lit, gives
// button 1 a new key in the keyboard editor and presses OK; the running
// engine then plays the new key and the script file holds it.
//
// Like the main window's end-to-end test, the output takes the system-input
// route (XTest on the test's own X server), never the kernel's uinput.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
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
#include "skin/picture_area.h"
#include "tests/app/ui_x11_keys.h"
#include "tests/editor/mapping_page_parts.h"
#include "tests/support/end_to_end_folder.h"
#include "tests/support/next_dialog.h"
#include "tests/support/system_route_library.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/widgets.h"
#include "tests/support/x11_pointer.h"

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
  void rightStickLightsTheRightSticksSpots();
  void clickedPickerDoesNotStayLit();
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

// The wired 360 pad's right stick lights the arrows around the right stick
// on the front picture; its triggers, which the engine does not read, light
// nothing; its buttons carry the letters printed on them.
void MappingEndToEndTest::rightStickLightsTheRightSticksSpots() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  TEndToEndFolder folder;
  QVERIFY(folder.Prepare());
  // The model table and the model folders as the build bundles them.
  const fs::path bin = ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin";
  TJoyList list(bin / "joy_model.js");
  TShellServices s = FakeShellServices(folder.path());
  s.controllers = MakeJoyListSource(list);
  s.createPolling = EnginePolling(folder.path(), SystemRouteOutput(folder.path()));
  const auto controllers = s.controllers;
  auto w = std::make_unique<TfrmKelvo>(std::move(s));
  WireMappingEditor(*w, bin, controllers);
  w->show();
  TVirtualPad pad(Xbox360Pad());
  QVERIFY2(pad.Ok(), SDL_GetError());
  QTRY_VERIFY_WITH_TIMEOUT(w->polling() != nullptr && w->polling()->Active(), 3000);

  bool checked = false;
  OnNextDialog<TfrmJoystick>([&](TfrmJoystick& page) {
    const auto closeAtEnd = qScopeGuard([&page] { page.reject(); });
    QCOMPARE(page.shownModel(), std::string("360"));
    auto* front = Child<skin::TPictureArea>(page, "Image4");
    auto* side = Child<skin::TPictureArea>(page, "Image3");
    auto litOn = [](const QWidget* area) {
      int lit = 0;
      for (const auto* spot : area->findChildren<skin::TBitmapStateButton*>()) lit += spot->isChecked() ? 1 : 0;
      return lit;
    };
    // Right stick left and right: the spots either side of the right stick,
    // between its up and down spots.
    for (const auto& [value, spot] : {std::pair<Sint16, int>{-32000, 5}, std::pair<Sint16, int>{32000, 6}}) {
      pad.SetAxis(xpad::kRightX, value);
      QTRY_VERIFY_WITH_TIMEOUT(HotSpot(page, spot)->isChecked(), 2000);
      QCOMPARE(HotSpot(page, spot)->parentWidget(), front);
      const QRect up = HotSpot(page, 7)->geometry();
      const QRect down = HotSpot(page, 8)->geometry();
      QVERIFY(HotSpot(page, spot)->geometry().center().y() > up.center().y());
      QVERIFY(HotSpot(page, spot)->geometry().center().y() < down.center().y());
      QCOMPARE(litOn(side), 0);
      pad.SetAxis(xpad::kRightX, 0);
      QTRY_VERIFY_WITH_TIMEOUT(!HotSpot(page, spot)->isChecked(), 2000);
    }
    // The triggers light nothing anywhere.
    pad.SetAxis(xpad::kLeftTrigger, 32767);
    pad.SetAxis(xpad::kRightTrigger, 32767);
    QTest::qWait(200);
    QCOMPARE(litOn(side) + litOn(front), 0);
    pad.Release();
    // The face buttons' pickers carry their letters.
    QCOMPARE(Child<QLabel>(page, "lbl_pb1")->text(), QStringLiteral("1号按键 (A)"));
    QCOMPARE(Child<QLabel>(page, "lbl_pb4")->text(), QStringLiteral("4号按键 (Y)"));
    QCOMPARE(Child<QLabel>(page, "lbl_pb5")->text(), QStringLiteral("5号按键 (LB)"));
    checked = true;
  });
  QTest::mouseClick(w->button(QStringLiteral("btnKey")), Qt::LeftButton);
  QVERIFY(checked);
  w.reset();
}

// With the window system's own pointer: a picker clicked for its menu is
// drawn unlit once an item was chosen elsewhere, without another move.
void MappingEndToEndTest::clickedPickerDoesNotStayLit() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  TMappingContext context;
  context.programFolder = ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin";
  TfrmJoystick page(nullptr, context);
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QPushButton* picker = Picker(page, 16);
  auto fieldShown = [&page, picker] {
    const QImage shown = page.screen()->grabWindow(0).toImage();
    const QPoint inside = picker->mapToGlobal(QPoint(6, picker->height() / 2)) - page.screen()->geometry().topLeft();
    return shown.pixelColor(inside * shown.devicePixelRatio()).name();
  };
  const QString resting = fieldShown();
  const QPoint centre = picker->mapToGlobal(picker->rect().center());
  XPointerMoveTo(centre.x(), centre.y());
  QTRY_VERIFY(picker->underMouse());
  QTRY_VERIFY(fieldShown() != resting);  // lit under the pointer
  XPointerClick();
  auto* menu = Child<QMenu>(page, "pm1");
  QTRY_VERIFY(menu->isVisible());
  const QPoint copy = menu->mapToGlobal(menu->actionGeometry(Child<QAction>(page, "N5")).center());
  XPointerMoveTo(copy.x(), copy.y());
  QTest::qWait(100);
  XPointerClick();
  QTRY_VERIFY(!menu->isVisible());
  QTest::qWait(200);
  QCOMPARE(fieldShown(), resting);
}

QTEST_MAIN(MappingEndToEndTest)
#include "mapping_end_to_end_test.moc"
