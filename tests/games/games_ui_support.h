#pragma once
// Shared pieces of the games page and game strip tests: a program folder
// with a games file, games whose executables exist, and a main window that
// records what it is sent.

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "games/game_list.h"
#include "games/ui/game_icons.h"
#include "skin/skin_pictures.h"

namespace kelvo::test {

namespace fs = std::filesystem;

inline QString Q(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }

class TRecordingWindow final : public MessageTarget {
 public:
  std::vector<TMessage> posted;
  std::vector<TMessage> sent;
  void post(TMessage message) override { posted.push_back(std::move(message)); }
  void send(const TMessage& message) override { sent.push_back(message); }
};

// A program folder with "game", "script" and the skin's pictures of the
// build (the generic game icon among them).
class TGamesFolder {
 public:
  TGamesFolder() {
    fs::create_directories(path() / "game");
    fs::create_directories(path() / "script");
    skin::SetPictureFolder(fs::path(qEnvironmentVariable("KELVO_BINARY_DIR").toStdU16String()) / "bin" / "skin");
  }
  fs::path path() const { return fs::path(dir_.path().toStdU16String()); }
  fs::path gamesFile() const { return GamesFilePath(path()); }
  // An executable as a user's game folder holds one: a file of a few bytes,
  // which the user may run.
  fs::path AddExe(const std::string& relative) const {
    const fs::path exe = path() / "games" / fs::path(QString::fromUtf8(relative.c_str()).toStdU16String());
    fs::create_directories(exe.parent_path());
    QFile f(Q(exe));
    if (f.open(QIODevice::WriteOnly)) f.write("MZ\x90\0", 4);
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    return exe;
  }
  fs::path AddPicture(const std::string& name, QColor color) const {
    const fs::path file = path() / "game" / name;
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    image.save(Q(file), "PNG");
    return file;
  }

 private:
  QTemporaryDir dir_;
};

inline std::string Utf8(const fs::path& p) { return Q(p).toStdString(); }

// Our icon source for tests: red for executables named red.exe, none else.
inline QIcon RedIconFor(const fs::path& exe) {
  if (exe.filename() != "red.exe") return {};
  QPixmap p(32, 32);
  p.fill(Qt::red);
  return QIcon(p);
}

inline QColor CentreColour(const QPixmap& p) {
  const QImage image = p.toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Answers the message boxes that a modal step opens, noting their texts.
class TBoxAnswerer {
 public:
  TBoxAnswerer() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.push_back(box->text());
        titles.push_back(box->windowTitle());
        box->accept();
      }
    });
    timer_.start();
  }
  QStringList texts;
  QStringList titles;

 private:
  QTimer timer_;
};

}  // namespace kelvo::test
