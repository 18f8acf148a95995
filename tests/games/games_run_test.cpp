// Starting games from the main window ($1414) and the start-up load of the
// online game list against a small HTTP server on 127.0.0.1.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/virtual360_mode.h"
#include "games/catalog_pictures.h"
#include "games/game_list.h"
#include "games/ui/game_program_icon.h"
#include "games/ui/game_starter.h"
#include "games/ui/game_strip.h"
#include "games/ui/online_game_list.h"
#include "platform/unicode_text.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/http_server.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"
#include "x360/virtual360_pad.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::TFakeControllers;
using test::TFakePolling;
using test::THttpServer;
using test::TProgramFolder;

fs::path ProbeProgram() {
  std::string path = qEnvironmentVariable("KELVO_START_PROBE").toStdString();
#ifdef _WIN32
  if (!path.empty() && path.front() == '/') path = "Z:" + path;
#endif
  return fs::path(path);
}

// The list's address as the main window takes it from the settings.
QUrl ConfiguredListUrl(const fs::path& folder) {
  return GameListUrl(folder, settings::LinkSetting(folder, settings::kGameListKey));
}

std::string ReadFile(const fs::path& file) {
  QFile in(QString::fromStdU16String(file.u16string()));
  if (!in.open(QIODevice::ReadOnly)) return {};
  return in.readAll().toStdString();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// A game folder as users have them: spaces and Chinese in the path.
fs::path InstallGame(const fs::path& root) {
  const fs::path folder = root / fs::path(u8"Games/单机 游戏");
  fs::create_directories(folder);
  const fs::path game = folder / ("game" + ProbeProgram().extension().string());
  fs::copy_file(ProbeProgram(), game, fs::copy_options::overwrite_existing);
  return game;
}

bool WaitForFile(const fs::path& file) {
  for (int i = 0; i < 500 && ReadFile(file).empty(); ++i) QTest::qWait(10);
  return !ReadFile(file).empty();
}

struct TWindow {
  TProgramFolder folder;
  TFakePolling* polling = nullptr;
  std::unique_ptr<TGameList> games;  // the window's own list, when asked for
  std::unique_ptr<TfrmKelvo> window;

  // `ownList`: a game list of the test's own folder instead of the
  // program's one (of which a test program has only one).
  explicit TWindow(std::function<std::vector<std::string>()> installedPrograms = {}, bool ownList = false) {
    TShellServices s = test::FakeShellServices(folder.path(), &polling);
    s.installedPrograms = std::move(installedPrograms);
    if (ownList) {
      fs::create_directories(folder.file("game"));
      games = std::make_unique<TGameList>(GamesFilePath(folder.path()));
      s.games = games.get();
    }
    window = std::make_unique<TfrmKelvo>(std::move(s));
  }

  void Start(const fs::path& exe, const fs::path& script, int type) {
    TMessage m;
    m.id = WM_START_GAME;
    m.game = R_GameProcess{exe, script, type};
    window->send(m);
  }
};

// Messages the list hands to the main window.
class TRecorder final : public MessageTarget {
 public:
  std::vector<TMessage> posted;
  void post(TMessage message) override { posted.push_back(std::move(message)); }
  void send(const TMessage& message) override { posted.push_back(message); }
};

QByteArray Png(QColor color) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray Entry(const char* name, const char* exe, const QUrl& image, int type = 0) {
  return QByteArray("{\"gamename\":\"") + name + "\",\"exe\":\"" + exe + "\",\"image\":\"" + image.toEncoded() +
         "\",\"register\":\"" + name + "\",\"gametype\":" + QByteArray::number(type) + "}";
}

// The picture path the game list stores for a catalog game of `exe`.
std::string ListedPicture(const fs::path& programFolder, const char* exe) {
  return platform::PathToUtf8(CatalogPicturePath(programFolder / "game", exe));
}

// Runs one load to its end; `wanted` are the pictures of the listed games.
TOnlineListResult Load(const fs::path& programFolder, const QUrl& list, TRecorder& window,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000),
                       std::vector<std::string> wanted = {}) {
  TOnlineListOptions options;
  options.listUrl = list;
  options.timeout = timeout;
  TOnlineGameList loader(programFolder, window, options);
  QSignalSpy finished(&loader, &TOnlineGameList::finished);
  loader.Start(std::move(wanted));
  // The main thread goes on meanwhile: it is this loop that waits.
  [&] { QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 30'000); }();
  return loader.Result();
}

bool Posted(const TRecorder& window, TMessageId id) {
  return std::any_of(window.posted.begin(), window.posted.end(), [id](const TMessage& m) { return m.id == id; });
}

}  // namespace

class GamesRunTest : public QObject {
  Q_OBJECT

 private slots:
  void onlineGameLoadsItsScriptThenStarts();
  void singlePlayerGameDeploysAndLoadsNoScript();
  void missingGameDoesNothing();
  void gameThatCannotStartIsShown();
  void listAndPicturesFromTheServer_data();
  void listAndPicturesFromTheServer();
  void brokenListsKeepTheLastGoodList_data();
  void brokenListsKeepTheLastGoodList();
  void windowSaysOnceThatTheListWasNotUpdated();
  void hugeListFetchesOnlyAFewWantedPictures();
  void listAddressComesFromTheSettings();
  void bundledCatalogParses();
  void closingDuringALoadDoesNotWait();
#ifndef _WIN32
  void listThatIsNoFileNeitherBlocksNorHoldsTheExit();
#endif
  void detectionSearchesOffTheWindowsThread();
  void detectionSaysWhatItDid();
  void virtual360GameWithoutItsPadPausesTheMapping();
  void gameIconFromItsProgram();
};

void GamesRunTest::onlineGameLoadsItsScriptThenStarts() {
  TWindow t;
  const fs::path game = InstallGame(t.folder.path());
  const fs::path script = t.folder.file("script") / "game.kv";
  QVERIFY(test::WriteEmptyScript(script));
  std::vector<fs::path> loadedAtStart;
  std::optional<platform::StartedProgram> started;
  t.window->gameStarter().onStarted = [&](const R_GameProcess&, platform::StartedProgram program) {
    loadedAtStart = t.polling->loaded;
    started = std::move(program);
  };
  t.Start(game, script, 0);
  QVERIFY(started.has_value());
  // The script was in place before the game started, and is now the last one.
  QCOMPARE(loadedAtStart, std::vector<fs::path>{script});
  QVERIFY(Child<QLabel>(*t.window, "Label2")->text().endsWith(QStringLiteral("game")));
  QCOMPARE(started->ExitCode(true), std::optional<int>(7));
  QVERIFY(WaitForFile(game.parent_path() / "started.txt"));

  // A missing script: the game starts all the same, nothing is loaded.
  fs::remove(game.parent_path() / "started.txt");
  t.Start(game, t.folder.file("script") / "gone.kv", 0);
  QCOMPARE(t.polling->loaded.size(), std::size_t{1});
  QVERIFY(WaitForFile(game.parent_path() / "started.txt"));
}

void GamesRunTest::singlePlayerGameDeploysAndLoadsNoScript() {
  TWindow t;
  const fs::path game = InstallGame(t.folder.path());
  const fs::path script = t.folder.file("script") / "game.kv";
  QVERIFY(test::WriteEmptyScript(script));
  std::vector<std::pair<fs::path, fs::path>> deployed;
  bool startedAfterDeploy = false;
  t.window->gameStarter().deployXInput = [&](const fs::path& programFolder, const fs::path& exe) {
    deployed.emplace_back(programFolder, exe);
  };
  t.window->gameStarter().onStarted = [&](const R_GameProcess& g, platform::StartedProgram) {
    startedAfterDeploy = !deployed.empty() && g.rf_GameType == 1;
  };
  t.Start(game, script, 1);
  QCOMPARE(deployed.size(), std::size_t{1});
  QCOMPARE(deployed[0].first, t.folder.path());
  QCOMPARE(deployed[0].second, game);
  QVERIFY(startedAfterDeploy);
  QVERIFY(t.polling->loaded.empty());
  QVERIFY(WaitForFile(game.parent_path() / "started.txt"));
}

void GamesRunTest::missingGameDoesNothing() {
  TWindow t;
  const fs::path script = t.folder.file("script") / "game.kv";
  QVERIFY(test::WriteEmptyScript(script));
  int deploys = 0, starts = 0, errors = 0;
  auto& starter = t.window->gameStarter();
  starter.deployXInput = [&](const fs::path&, const fs::path&) { ++deploys; };
  starter.onStarted = [&](const R_GameProcess&, platform::StartedProgram) { ++starts; };
  starter.reportError = [&](const QString&, const QString&) { ++errors; };
  for (int type : {0, 1}) t.Start(t.folder.file("gone") / "game.exe", script, type);
  t.Start({}, script, 0);
  QCOMPARE(deploys + starts + errors, 0);
  QVERIFY(t.polling->loaded.empty());
}

void GamesRunTest::gameThatCannotStartIsShown() {
  TWindow t;
  t.window->show();
  // A file that is there but is no program (a damaged download, say).
  const fs::path broken = t.folder.file("broken") / "game.exe";
  WriteFile(broken, "MZ but nothing more");
  t.Start(broken, {}, 0);
  auto* box = t.window->findChild<QMessageBox*>(QStringLiteral("startFailedBox"));
  QVERIFY(box != nullptr);
  QCOMPARE(box->text(), QString::fromUtf8(kStartFailedText));
  QVERIFY(box->informativeText().contains(QStringLiteral("game.exe")));
  box->close();
}

void GamesRunTest::listAndPicturesFromTheServer_data() {
  QTest::addColumn<bool>("asArray");
  QTest::newRow("Games as an array") << true;
  QTest::newRow("Games as an object") << false;
}

void GamesRunTest::listAndPicturesFromTheServer() {
  QFETCH(bool, asArray);
  TProgramFolder folder;
  THttpServer server(THttpServer::THeads::Bare);
  const fs::path games = folder.file("game");
  // Already on disk: never fetched again.
  WriteFile(games / "have.png", "old picture");
  server.answers["/new.png"] = {200, Png(Qt::red), false};
  server.answers["/junk.png"] = {200, "<html>an error page</html>", false};
  server.answers["/huge.png"] = {200, QByteArray(50 * 1024 * 1024, 'x'), false};
  const QByteArray entries[] = {
      Entry("Have", "have.exe", server.url("/have.png")),
      Entry("New", "bin/new.exe", server.url("/new.png")),
      Entry("Shared", "new.exe", server.url("/new.png")),
      Entry("Missing", "missing.exe", server.url("/missing.png")),
      Entry("Junk", "junk.exe", server.url("/junk.png")),
      Entry("Huge", "huge.exe", server.url("/huge.png")),
      // Hostile: leaves the folder, or points the picture at a local file.
      Entry("Escape", "../../evil.exe", server.url("/new.png")),
      Entry("Local", "local.exe", QUrl(QStringLiteral("file:///etc/passwd"))),
  };
  QByteArray list = asArray ? "{\"Games\":[" : "{\"Games\":{";
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    if (i) list += ",";
    if (!asArray) list += "\"k" + QByteArray::number(static_cast<int>(i)) + "\":";
    list += entries[i];
  }
  list += asArray ? "]}" : "}}";
  server.answers["/KV/gameslist.js"] = {200, list, false};

  TRecorder window;
  std::vector<std::string> wanted;
  for (const char* exe : {"have.exe", "bin/new.exe", "new.exe", "missing.exe", "junk.exe", "huge.exe", "local.exe"}) {
    wanted.push_back(ListedPicture(folder.path(), exe));
  }
  const TOnlineListResult result =
      Load(folder.path(), server.url("/KV/gameslist.js"), window, std::chrono::milliseconds(10'000), wanted);
  QVERIFY(result.listFetched);
  QVERIFY(!result.updateFailed);
  QVERIFY(result.catalog.has_value());
  std::vector<std::string> names;
  for (const auto& e : result.catalog->entries) names.push_back(e.gamename);
  QCOMPARE(names, (std::vector<std::string>{"Have", "New", "Shared", "Missing", "Junk", "Huge", "Local"}));
  QCOMPARE(ReadFile(games / "gameslist"), list.toStdString());
  QCOMPARE(ReadFile(games / "have.png"), std::string("old picture"));
  QCOMPARE(server.requests["/have.png"], 0);
  QCOMPARE(ReadFile(games / "bin" / "new.png"), Png(Qt::red).toStdString());
  QCOMPARE(ReadFile(games / "new.png"), Png(Qt::red).toStdString());
  QVERIFY(!fs::exists(games / "missing.png"));
  QVERIFY(!fs::exists(games / "junk.png"));
  QVERIFY(!fs::exists(games / "huge.png"));
  QVERIFY(!fs::exists(folder.path() / "evil.png"));
  QVERIFY(!fs::exists(games / "local.png"));
  QCOMPARE(result.picturesFetched, 2);
  // The failures are remembered: the next start asks for nothing.
  QVERIFY(fs::exists(PictureFailureFile(games / "missing.png")));
  server.requests.clear();
  TRecorder again;
  Load(folder.path(), server.url("/KV/gameslist.js"), again, std::chrono::milliseconds(10'000), wanted);
  QCOMPARE(server.requests, (std::map<QByteArray, int>{{"/KV/gameslist.js", 1}}));
  // No temporary file of a cut download stays behind.
  for (const auto& item : fs::recursive_directory_iterator(games)) {
    QVERIFY2(item.path().extension() != ".tmp", item.path().string().c_str());
  }
  QVERIFY(Posted(window, WM_GAMES_CHANGED));
}

void GamesRunTest::brokenListsKeepTheLastGoodList_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<bool>("hang");
  QTest::newRow("404") << QByteArray("/KV/gameslist.js") << 404 << QByteArray("{\"Games\":[]}") << false;
  QTest::newRow("not JSON") << QByteArray("/KV/gameslist.js") << 200 << QByteArray("<html>") << false;
  QTest::newRow("50 MB cut at the cap") << QByteArray("/KV/gameslist.js") << 200 << QByteArray(50 * 1024 * 1024, ' ')
                                        << false;
  QTest::newRow("server never answers") << QByteArray("/KV/gameslist.js") << 200 << QByteArray() << true;
  QTest::newRow("no server") << QByteArray() << 0 << QByteArray() << false;
}

void GamesRunTest::brokenListsKeepTheLastGoodList() {
  QFETCH(QByteArray, path);
  QFETCH(int, status);
  QFETCH(QByteArray, body);
  QFETCH(bool, hang);
  TProgramFolder folder;
  QUrl url;
  std::unique_ptr<THttpServer> server;
  if (path.isEmpty()) {
    // A port that was just free: nothing listens there.
    url = test::UnusedLocalUrl("/KV/gameslist.js");
    QVERIFY(url.isValid());
  } else {
    server = std::make_unique<THttpServer>(THttpServer::THeads::Bare);
    server->answers[path] = {status, body, hang};
    url = server->url(path.constData());
  }
  // The first start: no list, nothing made but the game folder.
  TRecorder window;
  const TOnlineListResult result = Load(folder.path(), url, window, std::chrono::milliseconds(500));
  QVERIFY(!result.catalog.has_value());
  QVERIFY(result.updateFailed);
  QVERIFY(!Posted(window, WM_GAMES_CHANGED));
  QVERIFY(fs::is_directory(folder.file("game")));
  QVERIFY(!fs::exists(folder.file("game") / "gameslist"));
  if (server) {
    QCOMPARE(static_cast<int>(server->requests.size()), 1);
  }

  // With a good list of an earlier start: it stays, and is the catalog.
  const std::string good = "{\"Games\":[{\"gamename\":\"假赛车\",\"exe\":\"car.exe\",\"register\":\"Fake Racer\"}]}";
  WriteFile(folder.file("game") / "gameslist", good);
  TRecorder kept;
  const TOnlineListResult second = Load(folder.path(), url, kept, std::chrono::milliseconds(500));
  QVERIFY(second.updateFailed);
  QVERIFY(!second.listFetched);
  QVERIFY(second.catalog.has_value());
  QCOMPARE(second.catalog->entries.size(), std::size_t{1});
  QCOMPARE(second.catalog->entries[0].gamename, std::string("假赛车"));
  QCOMPARE(ReadFile(folder.file("game") / "gameslist"), good);
  QVERIFY(Posted(kept, WM_GAMES_CHANGED));
}

// The main window's notice says it once when the start-up load brought no
// new list, and the detection goes on with the kept one.
void GamesRunTest::windowSaysOnceThatTheListWasNotUpdated() {
  TWindow t([] { return std::vector<std::string>{}; }, true);
  t.window->show();
  WriteFile(t.folder.file("pages") / "gameslist.js", "<html>not a list</html>");
  WriteFile(t.folder.file("game") / "gameslist",
            "{\"Games\":[{\"gamename\":\"Hollow\",\"exe\":\"hk.exe\",\"register\":\"Hollow Knight\"}]}");
  QSignalSpy loaded(&t.window->onlineGameList(), &TOnlineGameList::finished);
  t.window->StartGameListLoad();
  QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30'000);
  QCOMPARE(t.window->notice(), QStringLiteral("游戏列表无法更新。"));
  QVERIFY(t.window->onlineGameList().Catalog().has_value());
  QCOMPARE(t.window->onlineGameList().Catalog()->entries.size(), std::size_t{1});

  // A list that parses says nothing.
  TWindow fine([] { return std::vector<std::string>{}; }, true);
  WriteFile(fine.folder.file("pages") / "gameslist.js", "{\"Games\":[]}");
  QSignalSpy fineLoaded(&fine.window->onlineGameList(), &TOnlineGameList::finished);
  fine.window->StartGameListLoad();
  QTRY_COMPARE_WITH_TIMEOUT(fineLoaded.count(), 1, 30'000);
  QVERIFY(fine.window->notice().isEmpty());
}

// A list of 40,000 games asks only for the pictures of the games listed, a
// few per start, and not again for those that failed.
void GamesRunTest::hugeListFetchesOnlyAFewWantedPictures() {
  constexpr int kEntries = 40'000;
  constexpr int kListed = 30;
  TProgramFolder folder;
  THttpServer server(THttpServer::THeads::Bare);
  const QByteArray base = server.url("/p/").toEncoded();
  QByteArray list = "{\"Games\":[";
  for (int i = 0; i < kEntries; ++i) {
    const QByteArray n = QByteArray::number(i);
    if (i) list += ",";
    list += "{\"gamename\":\"游戏" + n + "\",\"exe\":\"g" + n + ".exe\",\"image\":\"" + base + n + ".png\"}";
  }
  list += "]}";
  server.answers["/KV/gameslist.js"] = {200, list, false};
  std::vector<std::string> wanted;
  for (int i = 0; i < kListed; ++i) {
    wanted.push_back(ListedPicture(folder.path(), ("g" + std::to_string(i * 1000) + ".exe").c_str()));
  }
  const auto pictureRequests = [&server] {
    int count = 0;
    for (const auto& [path, n] : server.requests) count += path.startsWith("/p/") ? n : 0;
    return count;
  };
  // Every picture is missing on the server: each start tries the next few.
  const int perRun = static_cast<int>(kMaxPicturesPerRun);
  for (const int expected : {perRun, kListed - perRun, 0}) {
    server.requests.clear();
    TRecorder window;
    const TOnlineListResult result =
        Load(folder.path(), server.url("/KV/gameslist.js"), window, std::chrono::milliseconds(10'000), wanted);
    QCOMPARE(result.catalog->entries.size(), std::size_t{kEntries});
    QCOMPARE(pictureRequests(), expected);
  }
}

void GamesRunTest::listAddressComesFromTheSettings() {
  TProgramFolder folder;
  const QUrl bundled = QUrl::fromLocalFile(QString::fromStdU16String(BundledCatalogPath(folder.path()).u16string()));
  QCOMPARE(ConfiguredListUrl(folder.path()), bundled);
  const struct {
    const char* value;
    bool taken;
  } cases[] = {{"https://games.example.com/KV/gameslist.js", true},
               {"http://127.0.0.1:8080/KV/gameslist.js", true},
               {"ftp://example.com/KV/gameslist.js", false},
               {"javascript:alert(1)", false}};
  for (const auto& c : cases) {
    WriteFile(folder.file("system"), std::string("[LINKS]\r\nGameList=") + c.value + "\r\n");
    QCOMPARE(ConfiguredListUrl(folder.path()), c.taken ? QUrl(QString::fromUtf8(c.value)) : bundled);
  }
}

void GamesRunTest::bundledCatalogParses() {
  // The shipped catalog, loaded through its file address as at a first start.
  TProgramFolder folder;
  const fs::path source =
      fs::path(qEnvironmentVariable("KELVO_SOURCE_DIR").toStdU16String()) / "assets" / "pages" / "gameslist.js";
  const fs::path target = BundledCatalogPath(folder.path());
  fs::create_directories(target.parent_path());
  fs::copy_file(source, target);
  TRecorder window;
  const TOnlineListResult result = Load(folder.path(), ConfiguredListUrl(folder.path()), window);
  QVERIFY(result.catalog.has_value());
  QVERIFY(result.catalog->entries.size() >= 5);
  QVERIFY(Posted(window, WM_GAMES_CHANGED));
}

void GamesRunTest::closingDuringALoadDoesNotWait() {
  TProgramFolder folder;
  THttpServer server(THttpServer::THeads::Bare);
  server.answers["/KV/gameslist.js"] = {200, {}, true};
  TRecorder window;
  {
    TOnlineListOptions options;
    options.listUrl = server.url("/KV/gameslist.js");
    TOnlineGameList loader(folder.path(), window, options);
    loader.Start();
    QTRY_VERIFY(server.requests["/KV/gameslist.js"] == 1);
    QVERIFY(loader.Running());
  }
  // The load ended with the list: nothing arrives afterwards.
  QTest::qWait(50);
  QVERIFY(window.posted.empty());
}

#ifndef _WIN32
// A list address that names a FIFO (or a device, or a folder) is read as no
// list at once: the loader opens nothing that could block, and neither the
// load nor the loader's end waits. Without that the loader blocked in
// open() for ever and the program's exit waited for it.
void GamesRunTest::listThatIsNoFileNeitherBlocksNorHoldsTheExit() {
  TProgramFolder folder;
  const fs::path fifo = folder.file("gameslist.fifo");
  QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directories(folder.file("a-folder"));
  for (const fs::path& list : {fifo, fs::path("/dev/zero"), folder.file("a-folder")}) {
    TRecorder window;
    TOnlineListOptions options;
    options.listUrl = QUrl::fromLocalFile(QString::fromStdU16String(list.u16string()));
    QElapsedTimer clock;
    clock.start();
    {
      TOnlineGameList loader(folder.path(), window, options);
      QSignalSpy finished(&loader, &TOnlineGameList::finished);
      loader.Start();
      const bool ended = finished.wait(5000);
      if (!ended) {
        // Set a blocked reader free, so that a failure does not hang the test.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
      }
      QVERIFY2(ended, list.c_str());
      QVERIFY(!loader.Result().listFetched);
      QVERIFY(!loader.Catalog().has_value());
    }
    QVERIFY2(clock.elapsed() < 5000, list.c_str());
    QVERIFY(!Posted(window, WM_GAMES_CHANGED));
  }
}
#endif

// Detection of thousands of games: the search runs while the window goes
// on (here it waits until the test lets it finish), a second click meanwhile
// starts no second search, and the found games arrive in one step.
void GamesRunTest::detectionSearchesOffTheWindowsThread() {
  constexpr int kGames = 3000;
  std::vector<std::string> lines;
  QByteArray catalog = "{\"Games\":[";
  for (int i = 0; i < kGames; ++i) {
    const QByteArray n = QByteArray::number(i);
    if (i) catalog += ",";
    catalog +=
        "{\"gamename\":\"Game " + n + "\",\"exe\":\"game" + n + ".exe\",\"register\":\"Title " + n + " Edition\"}";
    lines.push_back("DisplayName=Title " + n.toStdString() + " Edition;UninstallString=/opt/g" + n.toStdString() +
                    "/uninstall");
  }
  catalog += "]}";
  std::atomic<int> searches{0};
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  TWindow t([&searches, released, lines] {
    ++searches;
    released.wait();
    return lines;
  });
  WriteFile(t.folder.file("pages") / "gameslist.js", catalog.toStdString());
  fs::create_directories(t.folder.file("game"));
  TGameList& games = TGameList::GetInstance(t.folder.path());
  QCOMPARE(games.FileName(), GamesFilePath(t.folder.path()));
  t.window->gameStrip()->SetGameList(&games);
  QSignalSpy loaded(&t.window->onlineGameList(), &TOnlineGameList::finished);
  t.window->onlineGameList().Start();
  QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30'000);
  QVERIFY(t.window->onlineGameList().Catalog().has_value());

  auto* detect = t.window->button(QStringLiteral("btnJCGame"));
  QVERIFY(detect != nullptr);
  detect->click();
  // The click has returned while the search still waits; the window's loop
  // runs (this wait is that loop), and a second click starts nothing.
  QTRY_COMPARE(searches.load(), 1);
  QCOMPARE(games.Count(), 0);
  detect->click();
  QTest::qWait(100);
  QCOMPARE(searches.load(), 1);
  QCOMPARE(games.Count(), 0);

  release.set_value();
  QTRY_COMPARE_WITH_TIMEOUT(games.Count(), kGames, 30'000);
  QCOMPARE(TGameList(GamesFilePath(t.folder.path())).Count(), kGames);
  // Done: the next click searches again and finds nothing new.
  detect->click();
  QTRY_COMPARE(searches.load(), 2);
  QTest::qWait(100);
  QCOMPARE(games.Count(), kGames);
}

// Each detection says what it did: how many games it added, that every
// installed game of the list is listed already, that none is installed, or
// that there is no list to look for games with yet.
void GamesRunTest::detectionSaysWhatItDid() {
  std::vector<std::string> installed;
  TWindow t([&installed] { return installed; }, true);
  t.window->show();
  // The pictures come once detection has added their games.
  THttpServer pictures(THttpServer::THeads::Bare);
  pictures.answers["/car.png"] = {200, Png(Qt::blue), false};
  pictures.answers["/hk.png"] = {200, Png(Qt::green), false};
  const QByteArray catalog =
      "{\"Games\":[{\"gamename\":\"假赛车\",\"exe\":\"car.exe\",\"register\":\"Fake Racer\","
      "\"image\":\"" +
      pictures.url("/car.png").toEncoded() +
      "\"},"
      "{\"gamename\":\"Hollow\",\"exe\":\"hk.exe\",\"register\":\"Hollow Knight\","
      "\"image\":\"" +
      pictures.url("/hk.png").toEncoded() + "\"}]}";
  WriteFile(t.folder.file("pages") / "gameslist.js", catalog.toStdString());
  // A click on "检测游戏", then what the box says once the search is done.
  const auto detect = [&t] {
    QTest::mouseClick(t.window->button(QStringLiteral("btnJCGame")), Qt::LeftButton);
    for (int i = 0; i < 1000; ++i) {
      if (auto* box = t.window->findChild<QMessageBox*>(QStringLiteral("detectionResultBox"));
          box != nullptr && box->isVisible()) {
        const QStringList said{box->text(), box->informativeText()};
        box->close();
        QTest::qWait(20);  // it deletes itself once closed
        return said;
      }
      QTest::qWait(10);
    }
    return QStringList{};
  };
  // Before the list has loaded.
  QCOMPARE(detect(), (QStringList{QStringLiteral("游戏列表还不可用，无法检测游戏。请稍后再试。"), QString()}));

  QSignalSpy loaded(&t.window->onlineGameList(), &TOnlineGameList::finished);
  t.window->StartGameListLoad();
  QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30'000);
  // No game is listed: no picture is asked for.
  QVERIFY(pictures.requests.empty());
  QCOMPARE(detect(), (QStringList{QStringLiteral("本机没有安装游戏列表中的游戏。"), QString()}));

  const fs::path racer = InstallGame(t.folder.path());
  const std::string folder = racer.parent_path().string() + "/";
  WriteFile(racer.parent_path() / "car.exe", "MZ");
  WriteFile(racer.parent_path() / "hk.exe", "MZ");
  installed = {"DisplayName=Fake Racer Deluxe;UninstallString=" + folder,
               "DisplayName=Hollow Knight;UninstallString=" + folder, "DisplayName=Other;UninstallString=/opt/o/"};
  QCOMPARE(detect(),
           (QStringList{QStringLiteral("找到 2 个新游戏，已加入游戏列表。"), QStringLiteral("假赛车、Hollow")}));
  QCOMPARE(t.games->Count(), 2);
  QTRY_COMPARE_WITH_TIMEOUT(ReadFile(t.folder.file("game") / "hk.png"), Png(Qt::green).toStdString(), 30'000);
  QTRY_COMPARE_WITH_TIMEOUT(ReadFile(t.folder.file("game") / "car.png"), Png(Qt::blue).toStdString(), 30'000);
  QCOMPARE(pictures.requests, (std::map<QByteArray, int>{{"/car.png", 1}, {"/hk.png", 1}}));
  QCOMPARE(detect(), (QStringList{QStringLiteral("没有新游戏：本机安装的 2 个游戏都已在游戏列表中。"), QString()}));
  QCOMPARE(t.games->Count(), 2);
}

// A virtual 360 game where the pad cannot be made (no /dev/uinput): the game
// starts, and the mapping, which would type into it, pauses until the game
// ends, another game starts, or the user resumes it; a box says so for as
// long as the pause lasts. The window's own polling manager (the real one,
// without a device) carries the pause.
void GamesRunTest::virtual360GameWithoutItsPadPausesTheMapping() {
  if (!System360PadNeeded()) QSKIP("this system's games read our XInput module; no pad to make");
  TProgramFolder folder;
  TShellServices s = test::FakeShellServices(folder.path());
  s.createPolling = EnginePolling(
      folder.path(), [] { return std::make_unique<test::TRecordingOutput>(); }, [](void*) { return nullptr; });
  TfrmKelvo window(std::move(s));
  window.show();
  TPollingControl& polling = *window.polling();
  TVirtual360Mode& mode = window.virtual360();
  mode.openPad = [] { return TPadOpenResult{nullptr, "no write access to /dev/uinput"}; };
  const fs::path game = InstallGame(folder.path());
  const auto start = [&window](const fs::path& exe, int type) {
    TMessage m;
    m.id = WM_START_GAME;
    m.game = R_GameProcess{exe, {}, type};
    window.send(m);
  };
  const auto box = [&window] { return window.findChild<QMessageBox*>(QStringLiteral("virtual360PausedBox")); };

  // The stand-in game ends at once: the pause ends with it (the game is
  // looked at once a second).
  start(game, 1);
  QVERIFY(WaitForFile(game.parent_path() / "started.txt"));
  QVERIFY(polling.Paused());
  QVERIFY(mode.PausedForGame());
  QVERIFY(box() != nullptr && box()->isVisible());
  QCOMPARE(box()->text(), QString::fromUtf8(kPausedUntilGameEndsText));
  QCOMPARE(box()->informativeText(), QStringLiteral("no write access to /dev/uinput"));
  QTRY_VERIFY_WITH_TIMEOUT(!polling.Paused(), 5000);
  QTRY_VERIFY(box() == nullptr);

  // The user resumes: every reason of the pause ends.
  polling.SetPaused(prUser, true);
  start(game, 1);
  QVERIFY(polling.Paused());
  QVERIFY(box() != nullptr);
  QVERIFY(box()->informativeText().isEmpty());  // how to grant the pad: once a run
  auto* resume = box()->findChild<QPushButton*>(QStringLiteral("btnResumeMapping"));
  QVERIFY(resume != nullptr);
  QCOMPARE(resume->text(), QStringLiteral("恢复映射"));
  QTest::mouseClick(resume, Qt::LeftButton);
  QVERIFY(!polling.Paused());
  QVERIFY(!mode.PausedForGame());
  QTRY_VERIFY(box() == nullptr);

  // A game whose end cannot be seen (Steam's, say): paused until resumed, and
  // the box has no other way out; a normal game started next ends the pause.
  window.gameStarter().onStarted(R_GameProcess{game, {}, 1}, platform::StartedProgram{});
  QVERIFY(polling.Paused());
  QVERIFY(box() != nullptr);
  QCOMPARE(box()->text(), QString::fromUtf8(kPausedUntilResumedText));
  QCOMPARE(box()->buttons().size(), 1);
  QTest::qWait(1500);
  QVERIFY(polling.Paused());
  window.gameStarter().onStarted(R_GameProcess{game, {}, 0}, platform::StartedProgram{});
  QVERIFY(!polling.Paused());
  QTRY_VERIFY(box() == nullptr);
}

void GamesRunTest::gameIconFromItsProgram() {
  TProgramFolder folder;
  const fs::path game = InstallGame(folder.path());
  // No icon anywhere: the caller's generic picture is used.
  QVERIFY(GameProgramIcon(folder.file("missing.exe")).isNull());
#ifndef _WIN32
  // A desktop entry added as the game, naming a picture file as its icon.
  const fs::path picture = folder.file("icons") / "game.png";
  WriteFile(picture, Png(Qt::blue).toStdString());
  const fs::path entry = folder.file("game.desktop");
  WriteFile(entry, "[Desktop Entry]\nName=Game\nExec=\"" + game.string() + "\"\nIcon=" + picture.string() + "\n");
  const QIcon icon = GameProgramIcon(entry);
  QVERIFY(!icon.isNull());
  QCOMPARE(icon.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
#endif
}

}  // namespace kelvo

QTEST_MAIN(kelvo::GamesRunTest)
#include "games_run_test.moc"
