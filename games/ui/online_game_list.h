#pragma once
// The start-up load of the online game list: on a worker thread of its own,
// the list is fetched (a setting: a web address, or by default the catalog
// shipped in the program folder), kept as "game/gameslist", parsed, and the
// pictures that are not on disk yet are fetched one after another into the
// game folder. The main thread then keeps the parsed list for installed-game
// detection and posts $1413 so that the strip fills itself. The main window
// never waits for any of it: a slow or dead server only leaves pictures
// missing.

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/messages.h"
#include "games/game_catalog.h"

namespace kelvo {

// The shipped catalog, in the program folder.
std::filesystem::path BundledCatalogPath(const std::filesystem::path& programFolder);
// The list's address: `configured` (the settings' address, empty when none)
// when it is http, https or file, else the shipped catalog.
QUrl GameListUrl(const std::filesystem::path& programFolder, const std::string& configured);

struct TOnlineListOptions {
  QUrl listUrl;
  // Each download ends after this long, whatever the server does.
  std::chrono::milliseconds timeout{10'000};
  std::int64_t maxListBytes = 4 * 1024 * 1024;
  std::int64_t maxPictureBytes = 4 * 1024 * 1024;
};

// What the worker hands to the main thread.
struct TOnlineListResult {
  bool listFetched = false;
  std::optional<TGameCatalog> catalog;  // nothing when the list did not parse
  int picturesFetched = 0;
  int picturesFailed = 0;
};

class TOnlineGameList final : public QObject {
  Q_OBJECT

 public:
  // $1413 goes to `window` when the list has been loaded.
  TOnlineGameList(std::filesystem::path programFolder, MessageTarget& window, TOnlineListOptions options,
                  QObject* parent = nullptr);
  // Ends a load still running (its downloads are cancelled) and waits a
  // moment (kExitWait) for the worker, which never takes long once
  // cancelled; a worker that still has not ended is left to the end of the
  // process, never waited for.
  ~TOnlineGameList() override;

  static constexpr std::chrono::milliseconds kExitWait{1000};

  // Starts the load once; later calls do nothing.
  void Start();
  bool Running() const;
  // The parsed list (the detection's source); nothing before the load has
  // ended, or when it failed.
  const std::optional<TGameCatalog>& Catalog() const { return result_.catalog; }
  const TOnlineListResult& Result() const { return result_; }

 signals:
  void finished();

 private:
  friend class TOnlineListWorker;
  void Done(TOnlineListResult result);

  std::filesystem::path programFolder_;
  MessageTarget& window_;
  TOnlineListOptions options_;
  // Deleted once it has ended; one that does not end is released and left
  // running.
  std::unique_ptr<QThread> thread_ = std::make_unique<QThread>();
  QPointer<QObject> worker_;  // lives on thread_, deleted there when it ends
  bool started_ = false;
  bool done_ = false;
  TOnlineListResult result_;
};

}  // namespace kelvo
