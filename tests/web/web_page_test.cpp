// The information and player pages with the browser engine, against a small
// HTTP server on 127.0.0.1: the engine starts only when a page is first
// shown, a page that loads is shown, an HTTP error or a refused connection
// leaves the empty page, and links to another site go to the user's browser
// while the page stays.
#include <QtTest>
#include <map>

#include "app/settings_store.h"
#include "app/ui/function_window.h"
#include "app/ui/settings_bridge.h"
#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/http_server.h"
#include "tests/support/ui_test_support.h"
#include "web/ui/web_page.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// Every wait is bounded: the engine starts in well under a second here, a
// local page loads in a few hundred milliseconds.
constexpr int kWaitMs = 15'000;

const QUrl kBlank(QStringLiteral("about:blank"));

QByteArray Page(const char* title, const char* body = "") {
  return QByteArray("<html><head><meta charset=\"utf-8\"><title>") + title + "</title></head><body>" + body +
         "</body></html>";
}

// The settings file with the pages' addresses.
void SetAddresses(const fs::path& programFolder, const QString& info, const QString& player) {
  SystemConfig = {};
  QVERIFY(SaveSystemConfig(programFolder).ok);
  auto file = platform::OpenProfileFile(programFolder / kSettingsFileName);
  if (!info.isEmpty()) file->Write("LINKS", "Info", info.toStdString());
  if (!player.isEmpty()) file->Write("LINKS", "Player", player.toStdString());
  QVERIFY(file->Commit().ok);
}

void WriteShippedPage(const fs::path& programFolder) {
  fs::create_directories(programFolder / "pages");
  QFile file(QString::fromStdU16String((programFolder / "pages" / "home.html").u16string()));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(Page("Kelvo 本地页", "<h1>欢迎</h1>"));
}

}  // namespace

class WebPageTest : public QObject {
  Q_OBJECT

 private slots:
  void theEngineStartsWhenAPageIsFirstShown();
  void failedLoadsLeaveTheEmptyPage_data();
  void failedLoadsLeaveTheEmptyPage();
  void otherSitesOpenInTheUsersBrowser_data();
  void otherSitesOpenInTheUsersBrowser();
};

void WebPageTest::theEngineStartsWhenAPageIsFirstShown() {
  TProgramFolder folder;
  WriteShippedPage(folder.path());
  TfrmInfo w(folder.path(), {}, nullptr);
  TfrmInfoPage* info = w.infoPage();
  TfrmPlayerPage* player = w.playerPage();
  QVERIFY(info != nullptr && player != nullptr);
  // Made with the window, without a browser until shown.
  QVERIFY(!info->hasWebView());
  QVERIFY(!player->hasWebView());
  QVERIFY(info->startUrl().isLocalFile());

  // The first showing is on the information tab: its page starts, on the
  // shipped page, at the page area's size; the player page waits.
  w.ShowFromMain();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(info->hasWebView());
  QVERIFY(!player->hasWebView());
  QCOMPARE(info->geometry(), QRect(0, 0, 753, 494));
  QTRY_COMPARE_WITH_TIMEOUT(info->shownTitle(), QString::fromUtf8("Kelvo 本地页"), kWaitMs);
  QCOMPARE(info->shownUrl(), info->startUrl());

  // The player tab starts the second page.
  QTest::mouseClick(w.tab(TfrmInfo::tabPlayer), Qt::LeftButton);
  QVERIFY(player->isVisible());
  QVERIFY(player->hasWebView());
  QTRY_COMPARE_WITH_TIMEOUT(player->shownTitle(), QString::fromUtf8("Kelvo 本地页"), kWaitMs);
}

void WebPageTest::failedLoadsLeaveTheEmptyPage_data() {
  QTest::addColumn<int>("status");  // 0: nothing listens on the port
  QTest::addColumn<bool>("blank");
  QTest::newRow("page") << 200 << false;
  QTest::newRow("redirect to a page") << 302 << false;
  QTest::newRow("not found") << 404 << true;
  QTest::newRow("server error") << 500 << true;
  QTest::newRow("connection refused") << 0 << true;
}

void WebPageTest::failedLoadsLeaveTheEmptyPage() {
  QFETCH(int, status);
  QFETCH(bool, blank);
  TProgramFolder folder;
  THttpServer server;
  QUrl address = server.url("/info/info.html");
  if (status == 0) {
    // A port that was just free: nothing listens there.
    address = UnusedLocalUrl("/info/info.html");
    QVERIFY(address.isValid());
  } else if (status == 302) {
    // The maker moved the page: a redirect is followed, not a failure.
    address = server.url("/old/info.html");
    server.answers["/old/info.html"] = {302, QByteArray(), false, "/info/info.html"};
    server.answers["/info/info.html"] = {200, Page("资讯")};
  } else {
    server.answers["/info/info.html"] = {status, Page(status == 200 ? "资讯" : "错误", "<p>text</p>")};
  }
  SetAddresses(folder.path(), address.toString(), QString());
  QWidget parent;
  parent.resize(753, 494);
  TfrmInfoPage page(folder.path(), settings::LinkSetting(folder.path(), settings::kInfoPageKey), &parent);
  QCOMPARE(page.startUrl(), address);
  parent.show();
  QVERIFY(page.hasWebView());
  if (blank) {
    QTRY_COMPARE_WITH_TIMEOUT(page.shownUrl(), kBlank, kWaitMs);
    // No retry.
    QTest::qWait(300);
    QCOMPARE(page.shownUrl(), kBlank);
    if (status != 0) QCOMPARE(server.requests["/info/info.html"], 1);
  } else {
    QTRY_COMPARE_WITH_TIMEOUT(page.shownTitle(), QString::fromUtf8("资讯"), kWaitMs);
    QCOMPARE(page.shownUrl(), server.url("/info/info.html"));
  }
}

void WebPageTest::otherSitesOpenInTheUsersBrowser_data() {
  // What the page does once loaded, as a user's click would.
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("opened");  // empty: nothing goes to the user's browser
  QTest::addColumn<QString>("title");   // the title shown afterwards
  QTest::newRow("link to another host") << "document.getElementById('away').click()"
                                        << "http://maker.invalid/shop"
                                        << "资讯";
  QTest::newRow("new window") << "window.open('https://forum.maker.invalid/')"
                              << "https://forum.maker.invalid/"
                              << "资讯";
  QTest::newRow("mail link") << "document.getElementById('mail').click()"
                             << ""
                             << "资讯";
  QTest::newRow("link within the site") << "document.getElementById('here').click()"
                                        << ""
                                        << "更多";
}

void WebPageTest::otherSitesOpenInTheUsersBrowser() {
  QFETCH(QString, action);
  QFETCH(QString, opened);
  QFETCH(QString, title);
  TProgramFolder folder;
  THttpServer server;
  server.answers["/info/info.html"] = {
      200, Page("资讯", ("<a id=\"away\" href=\"http://maker.invalid/shop\">shop</a>"
                         "<a id=\"mail\" href=\"mailto:a@maker.invalid\">mail</a>"
                         "<a id=\"here\" href=\"/info/more.html\">more</a>"
                         "<script>window.addEventListener('load', function () { setTimeout(function () { " +
                         action.toUtf8() + "; }, 50); });</script>")
                            .constData())};
  server.answers["/info/more.html"] = {200, Page("更多")};
  SetAddresses(folder.path(), server.url("/info/info.html").toString(), QString());
  QWidget parent;
  parent.resize(753, 494);
  TfrmInfoPage page(folder.path(), settings::LinkSetting(folder.path(), settings::kInfoPageKey), &parent);
  std::vector<QUrl> sent;
  page.openExternal = [&sent](const QUrl& url) { sent.push_back(url); };
  parent.show();
  QTRY_COMPARE_WITH_TIMEOUT(page.shownTitle(), QString::fromUtf8("资讯"), kWaitMs);
  if (!opened.isEmpty()) {
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), std::size_t{1}, kWaitMs);
    QCOMPARE(sent.front(), QUrl(opened));
  }
  if (title != QString::fromUtf8("资讯")) {
    QTRY_COMPARE_WITH_TIMEOUT(page.shownTitle(), title, kWaitMs);
    QCOMPARE(page.shownUrl(), server.url("/info/more.html"));
  } else {
    // The page stays as it was.
    QTest::qWait(500);
    QCOMPARE(page.shownTitle(), title);
    QCOMPARE(page.shownUrl(), server.url("/info/info.html"));
  }
  QCOMPARE(sent.size(), opened.isEmpty() ? std::size_t{0} : std::size_t{1});
}

QTEST_MAIN(WebPageTest)
#include "web_page_test.moc"
