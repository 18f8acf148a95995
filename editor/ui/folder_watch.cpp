#include "editor/ui/folder_watch.h"

#include <QStringList>
#include <deque>
#include <set>

#include "editor/script_folder.h"
#include "skin/path_text.h"

namespace kelvo {

TFolderWatch::TFolderWatch(std::filesystem::path folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kCoalesceMs);
  connect(&timer_, &QTimer::timeout, this, &TFolderWatch::Fire);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TFolderWatch::Arm);
  WatchTree();
}

int TFolderWatch::WatchedFolders() const { return static_cast<int>(watcher_.directories().size()); }

void TFolderWatch::Suspend() {
  timer_.stop();
  const QStringList watched = watcher_.directories();
  if (!watched.isEmpty()) watcher_.removePaths(watched);
}

void TFolderWatch::Resume() { WatchTree(); }

void TFolderWatch::Arm() {
  // Not restarted by later changes: a folder that never stays quiet (a
  // download writing into it) still gets its listing every interval.
  if (!timer_.isActive()) timer_.start();
}

void TFolderWatch::Fire() {
  // The folders first, so that a folder made in this burst is watched before
  // anyone lists it: a file put into it right after is not missed.
  WatchTree();
  emit Changed();
}

void TFolderWatch::WatchTree() {
  std::set<QString> wanted;
  std::deque<std::filesystem::path> queue{folder_};
  // ListFolder never follows links, so the walk stays inside the folder.
  while (!queue.empty() && static_cast<int>(wanted.size()) < kMaxFolders) {
    const std::filesystem::path next = std::move(queue.front());
    queue.pop_front();
    std::error_code ec;
    if (!std::filesystem::is_directory(next, ec)) continue;
    wanted.insert(skin::ToQString(next));
    for (const TFolderEntry& entry : ListFolder(next)) {
      if (entry.isFolder) queue.push_back(entry.path);
    }
  }
  QStringList gone;
  for (const QString& watched : watcher_.directories()) {
    if (wanted.erase(watched) == 0) gone << watched;
  }
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  QStringList added(wanted.begin(), wanted.end());
  if (!added.isEmpty()) watcher_.addPaths(added);
}

}  // namespace kelvo
