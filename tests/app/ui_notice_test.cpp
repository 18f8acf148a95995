// The main window's notice line, as the program fills it with the hint for a
// closed driver route: hidden until there is something to say, the whole
// text readable, and nothing of the window covered.
#include <QLabel>
#include <QtTest>

#include "app/driver_route_hint.h"
#include "app/ui/main_window.h"
#include "skin/skin_style.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

class UiNoticeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { skin::ApplyHouseStyle(*qApp); }
  void hintIsShownWholeBesideTheOtherControls_data();
  void hintIsShownWholeBesideTheOtherControls();
  void emptyTextHidesTheNotice();
};

namespace {

std::unique_ptr<TfrmKelvo> MakeWindow(const TProgramFolder& folder) {
  TShellServices s = FakeShellServices(folder.path());
  auto w = std::make_unique<TfrmKelvo>(std::move(s));
  w->show();
  return w;
}

}  // namespace

void UiNoticeTest::hintIsShownWholeBesideTheOtherControls_data() {
  QTest::addColumn<bool>("wayland");
  QTest::addColumn<bool>("ruleInstalled");
  QTest::newRow("package, X11") << false << true;
  QTest::newRow("package, Wayland") << true << true;
  QTest::newRow("build folder, X11") << false << false;
  QTest::newRow("build folder, Wayland (the longest)") << true << false;
}

void UiNoticeTest::hintIsShownWholeBesideTheOtherControls() {
  QFETCH(bool, wayland);
  QFETCH(bool, ruleInstalled);
  TProgramFolder folder;
  auto w = MakeWindow(folder);
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  QVERIFY(Child<QLabel>(*w, "lblNotice") == nullptr);

  const std::string hint = DriverRouteHint({.driverOpen = false, .wayland = wayland, .ruleInstalled = ruleInstalled});
  w->ShowNotice(QString::fromStdString(hint));
  QLabel* notice = Child<QLabel>(*w, "lblNotice");
  QVERIFY(notice != nullptr);
  QVERIFY(notice->isVisible());
  QCOMPARE(notice->text().toStdString(), hint);
  // Every line fits: the wrapped text is no taller than the label.
  QVERIFY2(
      notice->heightForWidth(notice->width()) <= notice->height(),
      qPrintable(
          QStringLiteral("needs %1 px, has %2").arg(notice->heightForWidth(notice->width())).arg(notice->height())));
  QVERIFY(w->rect().contains(notice->geometry()));
  for (QWidget* other : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == notice || !other->isVisible()) continue;
    QVERIFY2(!other->geometry().intersects(notice->geometry()), qPrintable(other->objectName()));
  }
}

void UiNoticeTest::emptyTextHidesTheNotice() {
  TProgramFolder folder;
  auto w = MakeWindow(folder);
  w->ShowNotice(QStringLiteral("x"));
  QVERIFY(Child<QLabel>(*w, "lblNotice")->isVisible());
  w->ShowNotice({});
  QVERIFY(!Child<QLabel>(*w, "lblNotice")->isVisible());
}

QTEST_MAIN(UiNoticeTest)
#include "ui_notice_test.moc"
