#pragma once
// TFolderWatch: tells when the tree below a folder changed on disk (entries
// added, removed or renamed, in it or in any folder below it), so that a page
// can show files that another program or the user's file manager put there.
// Bursts are coalesced: however many changes arrive, Changed comes at most
// once per interval, after the first change of a burst, and each costs one
// listing of the watched folders. The number of folders watched is bounded.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <filesystem>

namespace kelvo {

class TFolderWatch final : public QObject {
  Q_OBJECT

 public:
  // How long the first change of a burst waits for the rest.
  static constexpr int kCoalesceMs = 250;
  // Folders watched at most (the top folder first, then the tree breadth
  // first); folders beyond are listed by the page but not watched.
  static constexpr int kMaxFolders = 256;

  explicit TFolderWatch(std::filesystem::path folder, QObject* parent = nullptr);

  // The folders watched now.
  int WatchedFolders() const;
  // Stops watching until Resume: Windows refuses to remove or rename a folder
  // that is being watched, so the page's own commands run with the watch
  // off. Resume watches the tree as it is then.
  void Suspend();
  void Resume();

 signals:
  void Changed();

 private:
  void Arm();
  void Fire();
  // Watches the folders now below the top folder, and only those.
  void WatchTree();

  std::filesystem::path folder_;
  QFileSystemWatcher watcher_;
  QTimer timer_;
};

}  // namespace kelvo
