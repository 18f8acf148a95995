// The information and player pages against a small HTTP server on
// 127.0.0.1: the shipped page is rich text and starts no browser engine; a
// web address starts the engine when its page is first shown (as root too,
// where the engine runs without its sandbox and says so once); a page that
// cannot be loaded shows the shipped page under a line saying so, with a
// button that tries again; an engine that cannot start says why; and links
// to another site go to the user's browser while the page stays.
#include <QtTest>
#include <map>

#include "app/settings_store.h"
#include "app/ui/function_window.h"
#include "app/ui/settings_bridge.h"
#include "platform/browser_sandbox.h"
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

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The messages this process logs while it lives.
class TLog {
 public:
  TLog() {
    lines_().clear();
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { lines_().push_back(text); });
  }
  ~TLog() { qInstallMessageHandler(previous_); }
  int count(const QString& part) const {
    return static_cast<int>(
        std::count_if(lines_().begin(), lines_().end(), [&](const QString& line) { return line.contains(part); }));
  }

 private:
  static std::vector<QString>& lines_() {
    static std::vector<QString> lines;
    return lines;
  }
  QtMessageHandler previous_ = nullptr;
};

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
  // First: the engine must not have started in this process yet, or a
  // missing helper program would no longer matter.
  void anEngineThatCannotStartSaysWhy_data();
  void anEngineThatCannotStartSaysWhy();
  void theEngineStartsForAWebAddress();
  void failedLoadsShowTheShippedPageAndRetry_data();
  void failedLoadsShowTheShippedPageAndRetry();
  void otherSitesOpenInTheUsersBrowser_data();
  void otherSitesOpenInTheUsersBrowser();
};

void WebPageTest::theEngineStartsForAWebAddress() {
  // The program's own situation: as root nothing tells the engine to leave
  // its sandbox but the page itself.
  QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
  TLog log;
  TProgramFolder folder;
  WriteShippedPage(folder.path());
  THttpServer server;
  server.answers["/players.html"] = {200, Page("玩家")};
  SetAddresses(folder.path(), QString(), server.url("/players.html").toString());
  TfrmInfo w(folder.path(), {}, nullptr);
  TfrmInfoPage* info = w.infoPage();
  TfrmPlayerPage* player = w.playerPage();
  QVERIFY(info != nullptr && player != nullptr);

  // The information tab shows the shipped page as rich text.
  w.ShowFromMain();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(info->isVisible());
  QCOMPARE(info->geometry(), QRect(0, 0, 753, 494));
  QCOMPARE(info->shownTitle(), Q("Kelvo 本地页"));
  QVERIFY(!info->hasWebView());

  // The player tab with a web address starts the engine (without its
  // sandbox as root, said once), the shipped page showing until it loads.
  QTest::mouseClick(w.tab(TfrmInfo::tabPlayer), Qt::LeftButton);
  QVERIFY(player->isVisible());
  QVERIFY(player->hasWebView());
  QVERIFY(TWebPage::EngineLoaded());
  QTRY_COMPARE_WITH_TIMEOUT(player->shownTitle(), Q("玩家"), kWaitMs);
  QCOMPARE(player->shownUrl(), server.url("/players.html"));
  QCOMPARE(player->notice(), QString());
  QVERIFY2(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), "games started later would inherit it");
  const bool root = platform::BrowserSandboxSituation() == platform::BrowserSandbox::kRunningAsRoot;
  QCOMPARE(log.count(Q("without its sandbox")), root ? 1 : 0);

  // A second page of the engine says nothing more.
  TfrmPlayerPage second(folder.path(), server.url("/players.html").toString().toStdString(), nullptr);
  second.show();
  QTRY_COMPARE_WITH_TIMEOUT(second.shownTitle(), Q("玩家"), kWaitMs);
  QCOMPARE(log.count(Q("without its sandbox")), root ? 1 : 0);
}

void WebPageTest::failedLoadsShowTheShippedPageAndRetry_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("status");      // of the first answer
  QTest::addColumn<QString>("detail");  // the engine's words on the notice; empty: the page loads
  QTest::newRow("page") << "server" << 200 << "";
  QTest::newRow("redirect to a page") << "server" << 302 << "";
  QTest::newRow("not found") << "server" << 404 << "HTTP 404";
  QTest::newRow("server error") << "server" << 500 << "HTTP 500";
  QTest::newRow("connection refused") << "refused" << 0 << "ERR_CONNECTION_REFUSED";
  QTest::newRow("unknown host") << "unknown host" << 0 << "ERR_NAME_NOT_RESOLVED";
}

void WebPageTest::failedLoadsShowTheShippedPageAndRetry() {
  QFETCH(QString, kind);
  QFETCH(int, status);
  QFETCH(QString, detail);
  TProgramFolder folder;
  WriteShippedPage(folder.path());
  THttpServer server;
  QUrl address = server.url("/info/info.html");
  if (kind == QLatin1String("refused")) {
    // A port that was just free: nothing listens there.
    address = UnusedLocalUrl("/info/info.html");
    QVERIFY(address.isValid());
  } else if (kind == QLatin1String("unknown host")) {
    address = QUrl(QStringLiteral("http://kelvo-page.invalid/info/info.html"));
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
  if (detail.isEmpty()) {
    QTRY_COMPARE_WITH_TIMEOUT(page.shownTitle(), Q("资讯"), kWaitMs);
    QCOMPARE(page.shownUrl(), server.url("/info/info.html"));
    QCOMPARE(page.notice(), QString());
    return;
  }
  // Never an empty panel: the shipped page, under a line that names the
  // host and the engine's reason, with a button to try again.
  QTRY_VERIFY_WITH_TIMEOUT(page.notice().startsWith(Q("无法打开网页 %1").arg(address.host())), kWaitMs);
  QVERIFY2(page.notice().contains(detail), qPrintable(page.notice()));
  QCOMPARE(page.shownTitle(), Q("Kelvo 本地页"));
  QVERIFY(page.shownUrl().isLocalFile());
  QVERIFY(page.retryButton()->isVisible());
  // No retry of its own.
  QTest::qWait(300);
  if (kind == QLatin1String("server")) QCOMPARE(server.requests["/info/info.html"], 1);

  if (kind != QLatin1String("server")) return;
  // The server is back: the button loads the page.
  server.answers["/info/info.html"] = {200, Page("资讯")};
  QTest::mouseClick(page.retryButton(), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(page.shownTitle(), Q("资讯"), kWaitMs);
  QCOMPARE(page.notice(), QString());
  QCOMPARE(server.requests["/info/info.html"], 2);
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

void WebPageTest::anEngineThatCannotStartSaysWhy_data() {
  QTest::addColumn<QString>("module");     // empty: the one beside the program
  QTest::addColumn<QByteArray>("helper");  // where the helper program is said to be; empty: where Qt has it
  QTest::addColumn<QString>("line");
  QTest::newRow("no module") << "/nonexistent/libkelvo_web_engine.so" << QByteArray() << "网页引擎无法加载";
  QTest::newRow("no helper program") << "" << QByteArray("/nonexistent/QtWebEngineProcess")
                                     << "找不到网页引擎的辅助程序";
}

void WebPageTest::anEngineThatCannotStartSaysWhy() {
  QFETCH(QString, module);
  QFETCH(QByteArray, helper);
  QFETCH(QString, line);
  TProgramFolder folder;
  WriteShippedPage(folder.path());
  TWebPage::UseEngineModule(ToPath(module));
  if (!helper.isEmpty()) qputenv("QTWEBENGINEPROCESS_PATH", helper);
  TfrmInfoPage page(folder.path(), "http://127.0.0.1:9/info.html", nullptr);
  page.show();
  qunsetenv("QTWEBENGINEPROCESS_PATH");
  TWebPage::UseEngineModule({});
  // The program goes on, showing the shipped page under the reason.
  QVERIFY(!page.hasWebView());
  QVERIFY2(page.notice().startsWith(line), qPrintable(page.notice()));
  QVERIFY(page.notice().contains(helper.isEmpty() ? module : QString::fromUtf8(helper)));
  QVERIFY(!page.retryButton()->isVisible());
  QCOMPARE(page.shownTitle(), Q("Kelvo 本地页"));
}

QTEST_MAIN(WebPageTest)
#include "web_page_test.moc"
