#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the window tests: one answer per
// path (a 404 page for the rest), every request counted, the connection
// closed after the answer. It misbehaves as real servers do when asked: an
// answer can hang (accept, read, never answer), and a bare server sends no
// Content-Length, so that a download's size shows only as it arrives.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <map>
#include <utility>

namespace kelvo::test {

struct THttpAnswer {
  THttpAnswer(int s = 200, QByteArray b = {}, bool h = false, QByteArray l = {})
      : status(s), body(std::move(b)), hang(h), location(std::move(l)) {}
  int status;
  QByteArray body;
  bool hang;            // accept, read, never answer
  QByteArray location;  // of a redirect
};

class THttpServer final : public QObject {
 public:
  enum class THeads {
    Described,  // Content-Type (HTML, UTF-8) and Content-Length, as a web server sends pages
    Bare,       // the status line alone, as a streamed download comes
  };

  std::map<QByteArray, THttpAnswer> answers;
  std::map<QByteArray, int> requests;

  explicit THttpServer(THeads heads = THeads::Described) : heads_(heads) {
    QVERIFY(server_.listen(QHostAddress::LocalHost));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
      }
    });
  }

  QUrl url(const char* path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path)));
  }

 private:
  void Answer(QTcpSocket* socket) {
    QByteArray& pending = buffers_[socket];
    pending += socket->readAll();
    if (!pending.contains("\r\n\r\n")) return;
    const QByteArray path = pending.split(' ').value(1);
    pending.clear();
    ++requests[path];
    const auto it = answers.find(path);
    // A real server's 404 comes with a page of its own.
    const THttpAnswer answer =
        it != answers.end() ? it->second : THttpAnswer{404, "<html><head><title>404 Not Found</title></head></html>"};
    if (answer.hang) return;
    QByteArray head = "HTTP/1.0 " + QByteArray::number(answer.status) + " X\r\n";
    if (heads_ == THeads::Described) {
      head += "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
              "\r\n";
    }
    head += "Connection: close\r\n";
    if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
    socket->write(head + "\r\n");
    socket->write(answer.body);
    socket->disconnectFromHost();
  }

  THeads heads_;
  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buffers_;
};

// An address on 127.0.0.1 at a port that was free a moment ago: nothing
// listens there, so a request is refused.
inline QUrl UnusedLocalUrl(const char* path) {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost)) return {};
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(probe.serverPort()).arg(QLatin1String(path)));
}

}  // namespace kelvo::test
