// The controller check with a real controller list, the real polling
// manager and a virtual pad of SDL's: attached after start it fills the
// window and starts polling; removed, the manager's loss message puts the
// window back to checking.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "devices/joy_list.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

class UiPadTest : public QObject {
  Q_OBJECT

 private slots:
  void padAttachedAfterStartThenRemoved();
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

QTEST_MAIN(UiPadTest)
#include "ui_pad_test.moc"
