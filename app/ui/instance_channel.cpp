#include "app/ui/instance_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "skin/path_text.h"

namespace kelvo {

namespace {
constexpr char kShowRequest[] = "show\n";
// A request is one short line; anything longer is not ours.
constexpr qint64 kMaxRequestBytes = 64;
}  // namespace

QString InstanceChannelName(const std::filesystem::path& lockFile) {
  // Socket and pipe names are short and flat: a digest of the lock file's
  // path and of the user's home folder, so that two users, or two copies of
  // the program, never meet. The path in one spelling: on Windows the same
  // file may come as Z:\dir\kelvo.data (the program's own module path) or
  // /dir/kelvo.data (a path relative to the current drive).
  const QString path = QDir::cleanPath(QFileInfo(skin::ToQString(lockFile)).absoluteFilePath());
  QCryptographicHash digest(QCryptographicHash::Sha256);
  digest.addData(path.toUtf8());
  digest.addData(QByteArrayView("\n"));
  digest.addData(QDir::homePath().toUtf8());
  return QStringLiteral("kelvo-") + QString::fromLatin1(digest.result().toHex().left(24));
}

bool AskRunningInstanceToShow(const QString& name, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kShowRequest);
  const bool sent = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return sent;
}

TInstanceChannel::TInstanceChannel(const QString& name, std::function<void()> onShow, QObject* parent)
    : QObject(parent), server_(std::make_unique<QLocalServer>()), onShow_(std::move(onShow)) {
  // Only this user may connect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name)) {
    QLocalServer::removeServer(name);
    server_->listen(name);
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &TInstanceChannel::Accept);
}

TInstanceChannel::~TInstanceChannel() = default;

bool TInstanceChannel::listening() const { return server_->isListening(); }

void TInstanceChannel::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto read = [this, socket] {
      if (socket->bytesAvailable() > kMaxRequestBytes) {
        socket->abort();
        return;
      }
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine(kMaxRequestBytes);
      socket->disconnectFromServer();
      if (line == kShowRequest && onShow_) onShow_();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    if (socket->bytesAvailable() > 0) read();
  }
}

}  // namespace kelvo
