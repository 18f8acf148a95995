// The controller check with a real controller list, the real polling
// manager and a virtual pad of SDL's: attached after start it fills the
// window and starts polling; removed, the manager's loss message puts the
// window back to checking.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "app/ui/check_joys_window.h"
#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "app/ui/pad_view.h"
#include "devices/joy_list.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

class UiPadTest : public QObject {
  Q_OBJECT

 private slots:
  void padAttachedAfterStartThenRemoved();
  void padTestWindowShowsThePadLive();
  void padTestWindowWithoutAPad();
};

void UiPadTest::padAttachedAfterStartThenRemoved() {
  TProgramFolder folder;
  folder.AddPicture("360", Qt::white);
  const QString table = qEnvironmentVariable("KELVO_SOURCE_DIR") + QStringLiteral("/assets/joy_model.js");
  QVERIFY(QFile::copy(table, QString::fromStdU16String(folder.file("joy_model.js").u16string())));
  TJoyList list(folder.file("joy_model.js"));

  TShellServices s = FakeShellServices(folder.path());
  s.controllers = MakeJoyListSource(list);
  s.createPolling = EnginePolling(folder.path(), [] { return std::make_unique<TRecordingOutput>(); });
  TfrmKelvo w(std::move(s));
  w.show();

  w.tmrCheckJoyTimer();
  QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), QString::fromUtf8(kNoControllerText));
  QVERIFY(Child<QTimer>(w, "tmrCheckJoy")->isActive());
  QVERIFY(!w.polling()->Active());

  // An Xbox 360 pad by its USB ids, so the model table names it "360".
  TVirtualPad pad(Xbox360Pad());
  QVERIFY2(pad.Ok(), SDL_GetError());
  // The window's own timer finds it within a second.
  QTRY_VERIFY_WITH_TIMEOUT(!Child<QTimer>(w, "tmrCheckJoy")->isActive(), 3000);
  QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), QStringLiteral("360"));
  QCOMPARE(w.shownPicture(), folder.path() / "joy" / "360" / "360.png");
  const QList<QAction*> items = Child<QMenu>(w, "pmJoystick")->actions();
  QCOMPARE(items.size(), 1);
  QVERIFY(items[0]->isChecked());
  QVERIFY(w.polling()->Active());

  pad.Detach();
  QTRY_VERIFY_WITH_TIMEOUT(Child<QTimer>(w, "tmrCheckJoy")->isActive(), 3000);
  QVERIFY(!w.polling()->Active());
  QVERIFY(Child<QMenu>(w, "pmJoystick")->actions().isEmpty());
  QVERIFY(w.shownPicture().empty());
  QCOMPARE(w.windowTitle(), QString::fromUtf8(kLogoText));
  // The check goes on: with no pad the next tick says so.
  QTRY_COMPARE_WITH_TIMEOUT(Child<QLabel>(w, "lblJoyName")->text(), QString::fromUtf8(kNoControllerText), 3000);
}

namespace {

// The program's main window over a real controller list and polling
// manager, as main.cpp builds it.
struct TPadProgram {
  TProgramFolder folder;
  std::unique_ptr<TJoyList> list;
  std::unique_ptr<TfrmKelvo> window;
  TPadProgram() {
    folder.AddPicture("360", Qt::white);
    const QString table = qEnvironmentVariable("KELVO_SOURCE_DIR") + QStringLiteral("/assets/joy_model.js");
    QFile::copy(table, QString::fromStdU16String(folder.file("joy_model.js").u16string()));
    list = std::make_unique<TJoyList>(folder.file("joy_model.js"));
    TShellServices s = FakeShellServices(folder.path());
    s.controllers = MakeJoyListSource(*list);
    s.createPolling = EnginePolling(folder.path(), [] { return std::make_unique<TRecordingOutput>(); });
    window = std::make_unique<TfrmKelvo>(std::move(s));
    window->show();
  }
  QString Label(const TfrmCheckJoys& check, const char* name) const { return Child<QLabel>(check, name)->text(); }
};

}  // namespace

void UiPadTest::padTestWindowShowsThePadLive() {
  TVirtualPad pad(Xbox360Pad());
  QVERIFY2(pad.Ok(), SDL_GetError());
  TPadProgram p;
  p.window->tmrCheckJoyTimer();
  QTRY_VERIFY_WITH_TIMEOUT(p.window->polling()->Active(), 3000);
  auto* tile = p.window->button(QStringLiteral("btnDetection"));
  QVERIFY(tile->isEnabled());

  bool seen = false;
  OnNextDialog<TfrmCheckJoys>([&](TfrmCheckJoys& check) {
    seen = true;
    const std::optional<R_JoyList> entry = p.list->Entry(0);
    QVERIFY(entry.has_value());
    QCOMPARE(p.Label(check, "lblDevice"), QString::fromStdString(entry->rf_SysName));
    QCOMPARE(p.Label(check, "lblId"), QStringLiteral("045E:028E"));
    QCOMPARE(p.Label(check, "lblModel"), QStringLiteral("360"));
    const TPadView& view = check.view();
    // Live: the readings follow the pad while the window is open.
    QTRY_VERIFY_WITH_TIMEOUT(view.Reading().reads > 0, 3000);
    pad.SetAxis(xpad::kLeftX, 30000);
    pad.SetAxis(xpad::kLeftY, -30000);
    pad.SetAxis(xpad::kRightX, -32768);
    pad.SetAxis(xpad::kRightTrigger, 32767);
    pad.SetButton(xpad::kB, true);
    pad.SetHat(0, SDL_HAT_RIGHT);
    QTRY_VERIFY_WITH_TIMEOUT(view.ButtonLit(2), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(view.Reading().state.lX > 20000, 3000);
    const TJoyState js = view.Reading().state;
    QVERIFY(js.lY < -20000);
    QCOMPARE(js.lZ, -32768);  // the right stick as the mappings read it
    QCOMPARE(js.rglSlider[1], 32767);
    QCOMPARE(js.rgdwPOV[0], 9000u);
    QVERIFY(!view.ButtonLit(1));
    QVERIFY(view.Reading().deadZone[0] > 0);
    // The mappings still see the pad: the control messages go on.
    QVERIFY(p.window->polling()->Active());

    // "复制": the device and this very state, for a bug report.
    QTest::mouseClick(Child<QAbstractButton>(check, "btnCopy"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains(QString::fromStdString(entry->rf_SysName)), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("ID: 045E:028E")));
    QVERIFY(copied.contains(QStringLiteral("360")));
    const TJoyState shown = view.Reading().state;
    QVERIFY2(copied.contains(QStringLiteral("L: %1, %2").arg(shown.lX).arg(shown.lY)), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("POV: 90°")));
    QVERIFY(copied.contains(QRegularExpression(QStringLiteral(": 2\\n"))));

    pad.Release();
    QTRY_VERIFY_WITH_TIMEOUT(!view.ButtonLit(2), 3000);
    QCOMPARE(view.Reading().state.rgdwPOV[0], kPovCentred);
    QVERIFY(p.Label(check, "lblState").startsWith(QStringLiteral("实时显示")));
    // Unplugged: the window says the pad is no longer read.
    pad.Detach();
    QTRY_VERIFY_WITH_TIMEOUT(p.Label(check, "lblState").startsWith(QStringLiteral("没有读到手柄")), 3000);
    check.reject();
  });
  QTest::mouseClick(tile, Qt::LeftButton);
  QVERIFY(seen);
  // The loss reached the main window too: it is back to looking for a pad.
  QTRY_VERIFY_WITH_TIMEOUT(!p.window->polling()->Active(), 3000);
}

void UiPadTest::padTestWindowWithoutAPad() {
  TPadProgram p;
  p.window->tmrCheckJoyTimer();
  bool seen = false;
  OnNextDialog<TfrmCheckJoys>([&](TfrmCheckJoys& check) {
    seen = true;
    QTest::qWait(100);
    QCOMPARE(check.view().Reading().reads, 0u);
    QVERIFY(p.Label(check, "lblState").startsWith(QStringLiteral("没有读到手柄")));
    QCOMPARE(p.Label(check, "lblDevice"), QStringLiteral("未知"));
    QVERIFY(check.Snapshot().contains(QStringLiteral("没有读到手柄")));
    check.reject();
  });
  QTest::mouseClick(p.window->button(QStringLiteral("btnDetection")), Qt::LeftButton);
  QVERIFY(seen);
}

QTEST_MAIN(UiPadTest)
#include "ui_pad_test.moc"
