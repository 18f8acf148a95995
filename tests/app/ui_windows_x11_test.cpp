// The program's windows on a desktop: Xvfb with a window manager (openbox),
// the windows wired as main.cpp wires them, the pointer moved through XTest
// as a user moves it. Which window belongs to which, which is in front after
// a dialog closes or a notice comes, and what a press moves.
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <fstream>

#include "app/ui/engine_services.h"
#include "app/ui/library_wiring.h"
#include "app/ui/main_window.h"
#include "editor/ui/add_script_dialog.h"
#include "editor/ui/mapping_page.h"
#include "games/game_list.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"
#include "tests/support/x11_desktop.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

TXWindow Id(const QWidget& w) { return static_cast<TXWindow>(w.winId()); }

// The program as main.cpp wires it: main window, script library page and
// function window, with the real polling manager (no pad).
struct TDesktopProgram {
  TProgramFolder folder;
  std::unique_ptr<TGameList> games;
  std::unique_ptr<TfrmKelvo> window;
  std::unique_ptr<TfrmVirtualInput> library;
  std::unique_ptr<TfrmInfo> functions;
  TfrmKelvo::TReceiverRegistration registration;

  TDesktopProgram() {
    WriteEmptyScript(folder.path() / "script" / "a.kv");
    WriteEmptyScript(folder.path() / "script" / "b.kv");
    TShellServices s = FakeShellServices(folder.path());
    s.createPolling = EnginePolling(folder.path(), [] { return std::make_unique<TRecordingOutput>(); });
    window = std::make_unique<TfrmKelvo>(std::move(s));
    games = std::make_unique<TGameList>(GamesFilePath(folder.path()));
    library = MakeScriptLibraryPage(*window, folder.path(), *games);
    registration = window->AddReceiver(*library);
    functions = MakeFunctionWindow(*window, folder.path(), {}, TfrmInfo::TPages{.library = library.get()});
    window->show();
  }
  ~TDesktopProgram() {
    registration = {};
    // The pages first: the function window holds them as children.
    library.reset();
    functions.reset();
    window.reset();
  }
  // The function window from its tile, on its script tab.
  bool OpenLibrary() {
    QTest::mouseClick(window->button(QStringLiteral("btnFunction")), Qt::LeftButton);
    if (!QTest::qWaitForWindowActive(functions.get())) return false;
    QTest::mouseClick(functions->tab(TfrmInfo::tabScript), Qt::LeftButton);
    // The window system's answer reaches Qt a little after the window is
    // shown active.
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == functions.get(); });
  }
  QTreeWidget& Tree() const { return *Child<QTreeWidget>(*library, "TreeView1"); }
  QPoint EntryAt(const char* name) const {
    return Tree().visualItemRect(library->ItemOf(folder.path() / "script" / name)).center();
  }
};

// What a user does who presses at `at` and drags (or only clicks, and then
// moves the pointer on): whether `window` moved with the pointer. A window
// manager that is asked to move the window after a quick click has ended
// keeps it on the pointer until the next click, so the pointer moves on
// after the release in both cases.
bool MovesWithThePointer(QWidget& window, QPoint at, bool drag) {
  const QPoint before = window.frameGeometry().topLeft();
  PointerMoveTo(at.x(), at.y());
  QTest::qWait(50);
  PointerButton(true);
  if (drag) {
    for (int step = 1; step <= 4; ++step) {
      PointerMoveTo(at.x() + step * 30, at.y() + step * 20);
      QTest::qWait(60);
    }
  }
  PointerButton(false);
  QTest::qWait(100);
  for (int step = 1; step <= 4; ++step) {
    PointerMoveTo(at.x() + 120 + step * 30, at.y() + 80 + step * 20);
    QTest::qWait(60);
  }
  QTest::qWait(300);
  // A move left hanging ends with the next click, given where it hits
  // nothing of the program (a tile there would open a window).
  const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(5, 5);
  PointerMoveTo(corner.x(), corner.y());
  QTest::qWait(100);
  PointerButton(true);
  PointerButton(false);
  QTest::qWait(100);
  return window.frameGeometry().topLeft() != before;
}

}  // namespace

class UiWindowsX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void functionWindowBelongsToTheMainWindow();
  void mappingPageFromTheLibraryReturnsToTheFunctionWindow();
  void noticeStaysWithTheFunctionWindow();
  void damagedScriptBoxStaysWithTheFunctionWindow();
  void pressesOutsideTheTitleNeverMoveAWindow_data();
  void pressesOutsideTheTitleNeverMoveAWindow();
  void dragOnTheTitleMovesTheWindow();

 private:
  std::unique_ptr<TWindowManager> wm_;
};

void UiWindowsX11Test::initTestCase() {
  wm_ = std::make_unique<TWindowManager>();
  QVERIFY2(wm_->Ready(), wm_->Problem().c_str());
}

void UiWindowsX11Test::functionWindowBelongsToTheMainWindow() {
  TDesktopProgram p;
  QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
  QVERIFY(p.OpenLibrary());
  QCOMPARE(TransientFor(Id(*p.functions)), Id(*p.window));
  QTRY_VERIFY(StackedAbove(Id(*p.functions), Id(*p.window)));
  // Clicking the main window raises it, yet its function window stays above.
  const QPoint click = p.window->mapToGlobal(QPoint(200, 300));
  PointerMoveTo(click.x(), click.y());
  PointerButton(true);
  PointerButton(false);
  QTest::qWait(300);
  QVERIFY(StackedAbove(Id(*p.functions), Id(*p.window)));
}

void UiWindowsX11Test::mappingPageFromTheLibraryReturnsToTheFunctionWindow() {
  TDesktopProgram p;
  QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
  QVERIFY(p.OpenLibrary());
  TXWindow pageOwner = 0;
  bool pageInFront = false;
  bool pageActive = false;
  OnNextDialog<TfrmJoystick>([&](TfrmJoystick& page) {
    pageActive = QTest::qWaitForWindowActive(&page);
    pageOwner = TransientFor(Id(page));
    pageInFront = StackedAbove(Id(page), Id(*p.functions));
    QTest::mouseClick(Child<QAbstractButton>(page, "btnCommit"), Qt::LeftButton);  // OK
  });
  // "修改脚本" on a script, as the user opens it.
  QTest::mouseClick(p.Tree().viewport(), Qt::RightButton, {}, p.EntryAt("a.kv"));
  Child<QMenu>(*p.library, "pmScript")->hide();
  p.library->findChild<QAction*>(QStringLiteral("N2"))->trigger();
  QCOMPARE(pageOwner, Id(*p.functions));
  QVERIFY(pageActive);
  QVERIFY(pageInFront);
  // Back in front, and the one the keyboard goes to.
  QTRY_COMPARE(ActiveWindow(), Id(*p.functions));
  QVERIFY(StackedAbove(Id(*p.functions), Id(*p.window)));
}

void UiWindowsX11Test::noticeStaysWithTheFunctionWindow() {
  TDesktopProgram p;
  QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
  QVERIFY(p.OpenLibrary());
  // A settings file the program may not replace: using a script reports it.
  WriteEmptyScript(p.folder.path() / "system");
  fs::permissions(p.folder.path() / "system", fs::perms::owner_read | fs::perms::group_read);
  QTest::mouseDClick(p.Tree().viewport(), Qt::LeftButton, {}, p.EntryAt("b.kv"));
  QMessageBox* box = nullptr;
  QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
  QCOMPARE(box->objectName(), QStringLiteral("saveFailedBox"));
  QCOMPARE(box->parentWidget(), p.functions.get());
  QVERIFY(QTest::qWaitForWindowExposed(box));
  QTRY_COMPARE(TransientFor(Id(*box)), Id(*p.functions));
  QTRY_VERIFY(StackedAbove(Id(*box), Id(*p.functions)));
  // The main window did not come over the window the user works in.
  QVERIFY(StackedAbove(Id(*p.functions), Id(*p.window)));
  box->accept();
  fs::permissions(p.folder.path() / "system", fs::perms::owner_write, fs::perm_options::add);
}

void UiWindowsX11Test::damagedScriptBoxStaysWithTheFunctionWindow() {
  TDesktopProgram p;
  QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
  // A script file of random bytes, used from the library.
  {
    std::ofstream damaged(p.folder.path() / "script" / "c.kv", std::ios::binary);
    damaged << "\x13\x9c\xfe\x01garbage\x00\x7f";
  }
  p.library->RefreshFromDisk();
  QVERIFY(p.OpenLibrary());
  QTest::mouseDClick(p.Tree().viewport(), Qt::LeftButton, {}, p.EntryAt("c.kv"));
  QMessageBox* box = nullptr;
  QTRY_VERIFY((box = p.window->findChild<QMessageBox*>(QStringLiteral("scriptFailedBox"))) != nullptr);
  QCOMPARE(box->parentWidget(), p.functions.get());
  QVERIFY(QTest::qWaitForWindowExposed(box));
  QTRY_VERIFY(StackedAbove(Id(*box), Id(*p.functions)));
  QVERIFY(StackedAbove(Id(*p.functions), Id(*p.window)));
  box->accept();
}

void UiWindowsX11Test::pressesOutsideTheTitleNeverMoveAWindow_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<bool>("drag");
  for (const bool drag : {false, true}) {
    const char* how = drag ? "drag from " : "click on ";
    QTest::addRow("%smain window background", how) << "main background" << drag;
    QTest::addRow("%sa label of the main window", how) << "main label" << drag;
    QTest::addRow("%sthe library's empty tree", how) << "library tree" << drag;
    QTest::addRow("%sthe new-script dialog's background", how) << "dialog background" << drag;
  }
}

void UiWindowsX11Test::pressesOutsideTheTitleNeverMoveAWindow() {
  QFETCH(QString, where);
  QFETCH(bool, drag);
  TDesktopProgram p;
  QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
  if (where.startsWith(QLatin1String("main"))) {
    const QPoint at = where.endsWith(QLatin1String("label"))
                          ? Child<QLabel>(*p.window, "lblJoyName")->mapToGlobal(QPoint(20, 10))
                          : p.window->mapToGlobal(QPoint(380, 250));  // between the picture and the tiles
    QVERIFY(!MovesWithThePointer(*p.window, at, drag));
  } else if (where == QLatin1String("library tree")) {
    QVERIFY(p.OpenLibrary());
    const QPoint at = p.Tree().viewport()->mapToGlobal(QPoint(100, p.Tree().viewport()->height() - 10));
    QVERIFY(!MovesWithThePointer(*p.functions, at, drag));
  } else {
    QVERIFY(p.OpenLibrary());
    bool followed = true;
    OnNextDialog<TfrmAddScript>([&followed, drag](TfrmAddScript& d) {
      static_cast<void>(QTest::qWaitForWindowActive(&d));
      const QPoint at = d.mapToGlobal(QPoint(30, 80));  // below the name, beside OK
      followed = MovesWithThePointer(d, at, drag);
      d.reject();
    });
    QTest::mouseClick(Child<skin::TBitmapStateButton>(*p.library, "btnAddScript"), Qt::LeftButton);
    QVERIFY(!followed);
  }
}

void UiWindowsX11Test::dragOnTheTitleMovesTheWindow() {
  TDesktopProgram p;
  QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
  const QPoint at = p.window->mapToGlobal(QPoint(420, 12));  // the title band, right of the logo
  // A click there is no drag: nothing moves, also not afterwards.
  QVERIFY(!MovesWithThePointer(*p.window, at, false));
  const QPoint before = p.window->frameGeometry().topLeft();
  PointerMoveTo(at.x(), at.y());
  QTest::qWait(50);
  PointerButton(true);
  for (int step = 1; step <= 5; ++step) {
    PointerMoveTo(at.x() + step * 20, at.y() + step * 10);
    QTest::qWait(60);
  }
  PointerButton(false);
  // With the pointer, less the few pixels that tell a drag from a click.
  QTRY_VERIFY(p.window->frameGeometry().topLeft().x() >= before.x() + 60);
  const QPoint moved = p.window->frameGeometry().topLeft() - before;
  QVERIFY2(moved.x() <= 100 && moved.y() >= 30 && moved.y() <= 50,
           qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));
  // And it stays there once the button is up.
  PointerMoveTo(at.x() + 300, at.y() + 200);
  QTest::qWait(300);
  QCOMPARE(p.window->frameGeometry().topLeft(), before + moved);
}

QTEST_MAIN(UiWindowsX11Test)
#include "ui_windows_x11_test.moc"
