// The function window as a user meets it: the tabs behave as a group, the
// page shown survives hiding, the mapping tab opens the mapping page without
// changing the page, btn360 lands on the 360 page, and the script tab
// selects the current script.
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include "app/settings_store.h"
#include "app/ui/function_window.h"
#include "editor/ui/script_library_page.h"
#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"
#include "web/ui/web_page.h"

using namespace kelvo;
using namespace kelvo::test;

class UiFunctionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void tabsPagesAndTheMappingTab();
  void aConfiguredWebAddressIsOfferedNotFetched();
  void theShippedPageAndThe360TileStartNoEngine();
};

namespace {

std::vector<TfrmInfo::TTab> PressedTabs(const TfrmInfo& w) {
  std::vector<TfrmInfo::TTab> pressed;
  for (int i = 0; i < TfrmInfo::tabCount; ++i) {
    if (w.tab(static_cast<TfrmInfo::TTab>(i))->isChecked()) pressed.push_back(static_cast<TfrmInfo::TTab>(i));
  }
  return pressed;
}

}  // namespace

void UiFunctionWindowTest::tabsPagesAndTheMappingTab() {
  TProgramFolder folder;
  const fs::path current = folder.file("script") / fs::path(u8"赛车.kv");
  QVERIFY(WriteEmptyScript(current));
  QVERIFY(WriteEmptyScript(folder.file("script") / "a.kv"));

  TLibraryPageServices services;
  services.scriptFolder = folder.file("script");
  services.lastScript = [&] { return current; };
  TfrmVirtualInput library(std::move(services));
  QWidget page360;
  page360.setObjectName(QStringLiteral("page360"));
  QWidget games;
  games.setObjectName(QStringLiteral("games"));

  QWidget mainWindow;
  mainWindow.resize(800, 600);
  mainWindow.show();
  TfrmInfo w(folder.path(), {.library = &library, .page360 = &page360, .games = &games}, &mainWindow);
  int mappingOpened = 0;
  w.openMappingPage = [&] { ++mappingOpened; };

  // First showing: the information page, its tab pressed.
  w.ShowFromMain();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.currentPage()->objectName(), QStringLiteral("Layout2"));
  QCOMPARE(PressedTabs(w), std::vector<TfrmInfo::TTab>{TfrmInfo::tabInfo});

  // A page tab, clicked twice: it stays pressed with its page.
  for (int click = 0; click < 2; ++click) {
    QTest::mouseClick(w.tab(TfrmInfo::tabMyGame), Qt::LeftButton);
    QCOMPARE(w.currentPage(), &games);
    QCOMPARE(PressedTabs(w), std::vector<TfrmInfo::TTab>{TfrmInfo::tabMyGame});
  }

  // The mapping tab opens the mapping page on any button's release and
  // changes neither the page nor the pressed tab.
  QTest::mouseClick(w.tab(TfrmInfo::tabVirtual), Qt::RightButton);
  QTRY_COMPARE(mappingOpened, 1);
  QTest::mouseClick(w.tab(TfrmInfo::tabVirtual), Qt::LeftButton);
  QTRY_COMPARE(mappingOpened, 2);
  QCOMPARE(w.currentPage(), &games);
  QCOMPARE(PressedTabs(w), std::vector<TfrmInfo::TTab>{TfrmInfo::tabMyGame});

  // Hidden by its close button and shown again: the same page.
  QTest::mouseClick(w.findChild<skin::TBitmapStateButton*>(QStringLiteral("BitmapStateButton7")), Qt::LeftButton);
  QVERIFY(!w.isVisible());
  w.ShowFromMain();
  QCOMPARE(w.currentPage(), &games);
  // Esc hides it as the close button does, from wherever the focus is.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTest::keyClick(&w, Qt::Key_Escape);
  QVERIFY(!w.isVisible());
  w.ShowFromMain();
  QCOMPARE(w.currentPage(), &games);

  // The script tab selects the current script in the tree.
  QTest::mouseClick(w.tab(TfrmInfo::tabScript), Qt::LeftButton);
  QCOMPARE(w.currentPage(), &library);
  QVERIFY(Child<QTreeWidget>(library, "TreeView1")->currentItem() != nullptr);
  QCOMPARE(Child<QTreeWidget>(library, "TreeView1")->currentItem()->text(0), QString::fromUtf8("赛车"));

  // btn360: the window on the 360 page.
  w.hide();
  w.Show360();
  QVERIFY(w.isVisible());
  QCOMPARE(w.currentPage(), &page360);
  QCOMPARE(PressedTabs(w), std::vector<TfrmInfo::TTab>{TfrmInfo::tabVirtual360});

  // The pages are lent: they leave before the window does.
  library.setParent(nullptr);
  page360.setParent(nullptr);
  games.setParent(nullptr);
}

void UiFunctionWindowTest::aConfiguredWebAddressIsOfferedNotFetched() {
  TProgramFolder folder;
  SystemConfig = {};
  QVERIFY(SaveSystemConfig(folder.path()).ok);
  {
    auto file = platform::OpenProfileFile(folder.path() / kSettingsFileName);
    file->Write("LINKS", "Info", "file:///etc/passwd");
    file->Write("LINKS", "Player", "https://example.invalid/players");
    QVERIFY(file->Commit().ok);
  }
  TfrmInfo w(folder.path(), {}, nullptr);
  // Only a web address is taken; anything else means the shipped page.
  QCOMPARE(w.playerPage()->startUrl(), QUrl(QStringLiteral("https://example.invalid/players")));
  QCOMPARE(w.infoPage()->startUrl(),
           QUrl::fromLocalFile(QString::fromStdU16String((folder.path() / "pages" / "home.html").u16string())));
  if (TWebPage::EngineBuilt()) {
    // Nothing is fetched before the page is first shown.
    QVERIFY(!w.playerPage()->hasWebView());
    QVERIFY(!w.playerPage()->shownUrl().scheme().startsWith(QStringLiteral("http")));
  } else {
    // Without the engine the address is a link for the user's browser.
    auto* player = w.findChild<QTextBrowser*>(QStringLiteral("frmPlayerPageView"));
    QVERIFY(player != nullptr);
    QVERIFY(player->toHtml().contains(QStringLiteral("https://example.invalid/players")));
    QVERIFY(player->source().isEmpty());
  }
}

// Whether the browser engine's library is mapped into this process (Linux
// tells in /proc; elsewhere no build has the engine).
bool EngineMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

void UiFunctionWindowTest::theShippedPageAndThe360TileStartNoEngine() {
  TProgramFolder folder;
  fs::create_directories(folder.file("pages"));
  {
    QFile page(QString::fromStdU16String(folder.file("pages/home.html").u16string()));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><head><meta charset=\"utf-8\"><title>Kelvo 本地页</title></head><body>欢迎</body></html>");
  }
  SystemConfig = {};
  QVERIFY(SaveSystemConfig(folder.path()).ok);
  {
    // The player tab has a web address; it is never shown here.
    auto file = platform::OpenProfileFile(folder.path() / kSettingsFileName);
    file->Write("LINKS", "Player", "http://127.0.0.1:9/players.html");
    QVERIFY(file->Commit().ok);
  }
  QWidget page360;
  TfrmInfo w(folder.path(), {.page360 = &page360}, nullptr);

  // The 360 tile opens the window on its page: no web page is shown.
  w.Show360();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.currentPage(), &page360);
  QVERIFY(!w.infoPage()->isVisible());

  // The information tab with the shipped page: rich text, no engine.
  QTest::mouseClick(w.tab(TfrmInfo::tabInfo), Qt::LeftButton);
  QVERIFY(w.infoPage()->isVisible());
  QCOMPARE(w.infoPage()->shownTitle(), QString::fromUtf8("Kelvo 本地页"));
  QCOMPARE(w.infoPage()->notice(), QString());
  QVERIFY(!w.infoPage()->hasWebView() && !w.playerPage()->hasWebView());
  QVERIFY(!TWebPage::EngineLoaded());
  QVERIFY2(!EngineMapped(), "the browser engine was loaded without a web address to show");
  page360.setParent(nullptr);
}

QTEST_MAIN(UiFunctionWindowTest)
#include "ui_function_window_test.moc"
