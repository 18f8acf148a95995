#include "games/ui/online_game_list.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "games/catalog_pictures.h"
#include "games/ui/thread_handoff.h"
#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/unicode_text.h"
#include "skin/path_text.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

using skin::ToQString;

bool IsWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool WriteBytes(const fs::path& file, const QByteArray& bytes) {
  // An entry's exe may name sub-folders; it was checked to stay inside.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
  return WriteFileAtomically(file, std::span<const std::byte>(data, static_cast<std::size_t>(bytes.size())), nullptr);
}

}  // namespace

fs::path BundledCatalogPath(const fs::path& programFolder) { return programFolder / "pages" / "gameslist.js"; }

QUrl GameListUrl(const fs::path& programFolder, const std::string& configured) {
  const QUrl bundled = QUrl::fromLocalFile(ToQString(BundledCatalogPath(programFolder)));
  const QUrl url(QString::fromStdString(configured));
  if (!url.isValid() || (!IsWebScheme(url) && !url.isLocalFile())) return bundled;
  return url;
}

// Runs on the load's own thread: one download at a time, each with a
// deadline and a size cap, so a hostile or dead server costs bounded time
// and memory.
class TOnlineListWorker final : public QObject {
 public:
  // The load: the list, then the wanted pictures.
  TOnlineListWorker(TOnlineGameList* owner, fs::path gameFolder, TOnlineListOptions options,
                    std::vector<std::string> wanted)
      : owner_(owner), gameFolder_(std::move(gameFolder)), options_(std::move(options)), wanted_(std::move(wanted)) {}
  // A later run: these pictures only.
  TOnlineListWorker(TOnlineGameList* owner, fs::path gameFolder, TOnlineListOptions options,
                    std::vector<TPictureJob> jobs)
      : owner_(owner),
        gameFolder_(std::move(gameFolder)),
        options_(std::move(options)),
        jobs_(std::move(jobs)),
        picturesOnly_(true) {}

  void Run() {
    network_ = new QNetworkAccessManager(this);
    std::error_code ec;
    fs::create_directories(gameFolder_, ec);
    if (picturesOnly_) return NextPicture();
    Fetch(options_.listUrl, options_.maxListBytes, [this](std::optional<QByteArray> bytes) {
      if (bytes) {
        result_.catalog =
            ParseGameCatalog(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
      }
      // Only a list that parses replaces the last good one on disk.
      if (result_.catalog) {
        result_.listFetched = true;
        WriteBytes(gameFolder_ / "gameslist", *bytes);
      } else {
        result_.updateFailed = true;
        const platform::FileBytes kept = platform::ReadFileBounded(
            gameFolder_ / "gameslist", static_cast<std::size_t>(std::max<std::int64_t>(options_.maxListBytes, 0)));
        if (kept.status == platform::ReadStatus::kOk) result_.catalog = ParseGameCatalog(kept.bytes);
      }
      if (!result_.catalog) return Finish();
      jobs_ = WantedPictureJobs(*result_.catalog, gameFolder_, wanted_);
      wanted_ = {};
      NextPicture();
    });
  }

 private:
  using TThen = std::function<void(std::optional<QByteArray>)>;

  void Fetch(const QUrl& url, std::int64_t cap, TThen then) {
    // A local list is read here, never through the network classes, which
    // open a file:// address with a blocking open: a FIFO (or any file that
    // never ends) there held this thread, and with it the program's exit,
    // for ever. Only a regular file is read, opened without blocking and
    // only up to the cap.
    if (url.isLocalFile()) {
      const platform::FileBytes file = platform::ReadFileBounded(
          fs::path(url.toLocalFile().toStdU16String()), static_cast<std::size_t>(std::max<std::int64_t>(cap, 0)));
      if (file.status != platform::ReadStatus::kOk) return then(std::nullopt);
      return then(QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())));
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(options_.timeout.count()));
    // Always the server's copy, never a cache's.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = network_->get(request);
    auto body = std::make_shared<QByteArray>();
    auto refused = std::make_shared<bool>(false);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, refused] {
      *refused = true;
      reply->abort();
    });
    deadline->start(options_.timeout);
    auto tooLarge = [reply, refused, cap](std::int64_t size) {
      if (size <= cap) return false;
      *refused = true;
      reply->abort();
      return true;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid()) tooLarge(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, refused, tooLarge] {
      if (*refused) return;
      if (tooLarge(static_cast<std::int64_t>(body->size()) + reply->bytesAvailable())) return;
      body->append(reply->readAll());
    });
    QObject::connect(reply, &QNetworkReply::finished, this, [reply, body, refused, tooLarge, then = std::move(then)] {
      reply->deleteLater();
      if (!*refused && !tooLarge(static_cast<std::int64_t>(body->size()) + reply->bytesAvailable())) {
        body->append(reply->readAll());
      }
      const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
      const bool ok =
          !*refused && reply->error() == QNetworkReply::NoError && (!status.isValid() || status.toInt() == 200);
      then(ok ? std::optional<QByteArray>(std::move(*body)) : std::nullopt);
    });
  }

  void NextPicture() {
    while (next_ < jobs_.size() && started_ < options_.maxPicturesPerRun) {
      const TPictureJob& job = jobs_[next_++];
      std::error_code ec;
      // A picture on disk is never fetched again, nor one that failed lately.
      if (fs::exists(job.picture, ec)) continue;
      const auto now = std::chrono::system_clock::now();
      if (PictureFailedRecently(job.picture, now)) continue;
      const QUrl url(QString::fromStdString(job.url), QUrl::StrictMode);
      if (!url.isValid() || !IsWebScheme(url)) {
        ++result_.picturesFailed;
        continue;
      }
      ++started_;
      Fetch(url, options_.maxPictureBytes, [this, picture = job.picture](std::optional<QByteArray> bytes) {
        // Only a real picture is kept: an error page served as 200 is not.
        if (bytes && !QImage::fromData(*bytes).isNull() && WriteBytes(picture, *bytes)) {
          ++result_.picturesFetched;
          ForgetPictureFailure(picture);
        } else {
          ++result_.picturesFailed;
          RememberPictureFailure(picture, std::chrono::system_clock::now());
        }
        NextPicture();
      });
      return;
    }
    Finish();
  }

  void Finish() {
    // Delivered on the main thread; dropped if the list went in the meantime.
    if (picturesOnly_) {
      handoff_.Deliver([owner = owner_, result = std::move(result_)] { owner->PicturesDone(result); });
    } else {
      handoff_.Deliver([owner = owner_, result = std::move(result_)]() mutable { owner->Done(std::move(result)); });
    }
    thread()->quit();
  }

  TOnlineGameList* owner_;  // touched only on the main thread, through handoff_
  TThreadHandoff handoff_{*owner_};
  fs::path gameFolder_;
  TOnlineListOptions options_;
  QNetworkAccessManager* network_ = nullptr;  // child of this worker
  std::vector<std::string> wanted_;
  std::vector<TPictureJob> jobs_;
  bool picturesOnly_ = false;
  TOnlineListResult result_;
  std::size_t next_ = 0;
  std::size_t started_ = 0;  // downloads of this run
};

TOnlineGameList::TOnlineGameList(fs::path programFolder, MessageTarget& window, TOnlineListOptions options,
                                 QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)), window_(window), options_(std::move(options)) {
  thread_->setObjectName(QStringLiteral("gamelist"));
  // Pictures asked for while a run was on start when its thread has ended.
  connect(thread_.get(), &QThread::finished, this, &TOnlineGameList::RunPendingPictures, Qt::QueuedConnection);
}

TOnlineGameList::~TOnlineGameList() {
  // Leaving the thread's loop drops the downloads in flight; the worker is
  // deleted on its thread as the thread ends. Nothing on that thread waits
  // for long, but should it ever hang (a file system that never answers),
  // the program's exit does not wait for it: the thread is left to the end
  // of the process, and its result can no longer reach this object.
  thread_->quit();
  if (!thread_->wait(QDeadlineTimer(kExitWait))) {
    std::fprintf(stderr, "kelvo: the game list's loader did not end; leaving it to the end of the process\n");
    [[maybe_unused]] QThread* leftRunning = thread_.release();
  }
}

void TOnlineGameList::Start(std::vector<std::string> wantedPictures) {
  if (started_) return;
  started_ = true;
  StartWorker(new TOnlineListWorker(this, programFolder_ / "game", options_, std::move(wantedPictures)));
}

void TOnlineGameList::StartWorker(TOnlineListWorker* worker) {
  worker->moveToThread(thread_.get());
  worker_ = worker;
  connect(thread_.get(), &QThread::finished, worker, &QObject::deleteLater);
  connect(
      thread_.get(), &QThread::started, worker, [worker] { worker->Run(); }, Qt::SingleShotConnection);
  thread_->start();
}

void TOnlineGameList::FetchPictures(std::vector<std::string> pictures) {
  pendingPictures_.insert(pendingPictures_.end(), std::make_move_iterator(pictures.begin()),
                          std::make_move_iterator(pictures.end()));
  RunPendingPictures();
}

void TOnlineGameList::RunPendingPictures() {
  // One run at a time, on the same thread, once the load has ended; the
  // thread's end calls again for what was asked meanwhile.
  if (!done_ || !thread_ || thread_->isRunning() || pendingPictures_.empty()) return;
  std::vector<std::string> wanted = std::move(pendingPictures_);
  pendingPictures_.clear();
  if (!result_.catalog) return;
  std::vector<TPictureJob> jobs = WantedPictureJobs(*result_.catalog, programFolder_ / "game", wanted);
  if (jobs.empty()) return;
  StartWorker(new TOnlineListWorker(this, programFolder_ / "game", options_, std::move(jobs)));
}

bool TOnlineGameList::Running() const { return started_ && !done_; }

void TOnlineGameList::Done(TOnlineListResult result) {
  done_ = true;
  result_ = std::move(result);
  // The strip refills from the game list, now with the pictures on disk.
  if (result_.catalog) {
    TMessage changed;
    changed.id = WM_GAMES_CHANGED;
    window_.post(changed);
  }
  emit finished();
  RunPendingPictures();
}

void TOnlineGameList::PicturesDone(const TOnlineListResult& result) {
  result_.picturesFetched += result.picturesFetched;
  result_.picturesFailed += result.picturesFailed;
  if (result.picturesFetched > 0) {
    TMessage changed;
    changed.id = WM_GAMES_CHANGED;
    window_.post(changed);
  }
  emit picturesFinished();
}

}  // namespace kelvo
