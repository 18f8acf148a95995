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
#include "translations/core_texts.h"
#include "translations/ui_language.h"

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
  QTest::addColumn<bool>("ruleAtHand");  // the build's source tree has a copy
  QTest::addColumn<bool>("english");
  for (const bool english : {false, true}) {
    const char* language = english ? "English" : "Chinese";
    QTest::addRow("%s: package, X11", language) << false << true << false << english;
    QTest::addRow("%s: package, Wayland", language) << true << true << false << english;
    QTest::addRow("%s: build folder, X11", language) << false << false << true << english;
    QTest::addRow("%s: build folder, Wayland (the longest)", language) << true << false << true << english;
    QTest::addRow("%s: no copy of the rule, Wayland", language) << true << false << false << english;
  }
}

void UiNoticeTest::hintIsShownWholeBesideTheOtherControls() {
  QFETCH(bool, wayland);
  QFETCH(bool, ruleInstalled);
  QFETCH(bool, ruleAtHand);
  QFETCH(bool, english);
  const auto translation = InstallLanguage(english ? TLanguage::English : TLanguage::Chinese);
  TProgramFolder folder;
  auto w = MakeWindow(folder);
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  QVERIFY(Child<QLabel>(*w, "lblNotice") == nullptr);

  TDriverRouteSituation situation{
      .driverOpen = false, .wayland = wayland, .ruleInstalled = ruleInstalled, .ruleSource = {}};
  if (ruleAtHand) {
    // This build's own copy, as the program finds it (a path of a usual
    // length where the tree is not at hand, as under Wine).
    situation.ruleSource = UinputRuleSource({});
    if (situation.ruleSource.empty())
      situation.ruleSource = "/home/player/src/kelvo/assets/linux/70-kelvo-uinput.rules";
  }
  // As the program shows it: each sentence in the window's language.
  QString hint;
  for (const std::string& part : DriverRouteHintParts(situation)) hint += ShowText(part);
  w->ShowNotice(hint);
  QLabel* notice = Child<QLabel>(*w, "lblNotice");
  QVERIFY(notice != nullptr);
  QVERIFY(notice->isVisible());
  QCOMPARE(notice->text(), hint);
  if (english) QVERIFY2(!hint.contains(QStringLiteral("驱动")), qPrintable(hint));
  if (ruleAtHand) QVERIFY(hint.contains(QString::fromStdString(situation.ruleSource.string())));
  // Every line fits: the wrapped text is no taller than the label, and no
  // line (a long path) is wider than it.
  QVERIFY2(
      notice->heightForWidth(notice->width()) <= notice->height(),
      qPrintable(
          QStringLiteral("needs %1 px, has %2").arg(notice->heightForWidth(notice->width())).arg(notice->height())));
  const QFontMetrics metrics(notice->font());
  const int room = notice->contentsRect().width() - notice->margin() * 2;
  for (const QString& word : hint.split(QLatin1Char(' '))) {
    QVERIFY2(metrics.horizontalAdvance(word) <= room, qPrintable(word));
  }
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
