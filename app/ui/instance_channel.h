#pragma once
// A second start of the program brings the running one to the front. The
// running program (the holder of the instance lock) listens on a local
// socket (a named pipe on Windows) named after its lock file and the user;
// a second start, which still ends at once, connects and says "show".

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;

namespace kelvo {

// The channel of the program whose instance lock is `lockFile`, for this user.
QString InstanceChannelName(const std::filesystem::path& lockFile);

// Second start: asks the running program to show its window, waiting at
// most `timeoutMs`. False when nobody listens.
bool AskRunningInstanceToShow(const QString& name, int timeoutMs = 1000);

// First start: runs `onShow` (on the main thread) for every request.
class TInstanceChannel final : public QObject {
  Q_OBJECT

 public:
  // Only the holder of the instance lock may listen: it takes over a name
  // that a crashed run left behind.
  TInstanceChannel(const QString& name, std::function<void()> onShow, QObject* parent = nullptr);
  ~TInstanceChannel() override;

  bool listening() const;

 private:
  void Accept();

  std::unique_ptr<QLocalServer> server_;
  std::function<void()> onShow_;
};

}  // namespace kelvo
