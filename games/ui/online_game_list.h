#pragma once
// The start-up load of the online game list: on a worker thread of its own,
// the list is fetched (a setting: a web address, or by default the catalog
// shipped in the program folder) and parsed; only a list that parses
// replaces "game/gameslist", and when the new one fails the last good file
// is used instead. Then the pictures of the games the user can see (those
// listed, and later those detection adds) that are not on disk yet are
// fetched one after another into the game folder, a bounded number per run;
// a picture that failed is left alone for a few days. The main thread then
// keeps the parsed list for installed-game detection and posts $1413 so that
// the strip fills itself. The main window never waits for any of it: a slow
// or dead server only leaves pictures missing.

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
#include <vector>

#include "engine/messages.h"
#include "games/catalog_pictures.h"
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
  std::size_t maxPicturesPerRun = kMaxPicturesPerRun;
};

// What the worker hands to the main thread.
struct TOnlineListResult {
  bool listFetched = false;  // the download parsed and is now "game/gameslist"
  // The download failed, was too large or did not parse; the catalog is then
  // the last good "game/gameslist", if there is one.
  bool updateFailed = false;
  std::optional<TGameCatalog> catalog;  // nothing when no list parsed
  int picturesFetched = 0;
  int picturesFailed = 0;
};

class TOnlineListWorker;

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

  // Starts the load once; later calls do nothing. `wantedPictures` are the
  // pictures the user can see (rf_Image of the listed games): only those
  // are fetched.
  void Start(std::vector<std::string> wantedPictures = {});
  // Fetches the pictures of games added since (detection's); after the load
  // has ended, or as soon as it ends. $1413 follows when one arrived.
  void FetchPictures(std::vector<std::string> pictures);
  bool Running() const;
  // The parsed list (the detection's source): the new one, or the kept
  // "game/gameslist" when the new one failed; nothing before the load has
  // ended, or when neither parsed.
  const std::optional<TGameCatalog>& Catalog() const { return result_.catalog; }
  const TOnlineListResult& Result() const { return result_; }

 signals:
  void finished();
  // A later picture run (FetchPictures) has ended.
  void picturesFinished();

 private:
  friend class TOnlineListWorker;
  void Done(TOnlineListResult result);
  void PicturesDone(const TOnlineListResult& result);
  // Starts the pictures asked for meanwhile once nothing runs.
  void RunPendingPictures();
  void StartWorker(TOnlineListWorker* worker);

  std::filesystem::path programFolder_;
  MessageTarget& window_;
  TOnlineListOptions options_;
  // Deleted once it has ended; one that does not end is released and left
  // running.
  std::unique_ptr<QThread> thread_ = std::make_unique<QThread>();
  QPointer<QObject> worker_;  // lives on thread_, deleted there when it ends
  bool started_ = false;
  bool done_ = false;
  std::vector<std::string> pendingPictures_;
  TOnlineListResult result_;
};

}  // namespace kelvo
