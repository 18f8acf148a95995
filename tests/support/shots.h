#pragma once
// What the screenshot helpers (the *_shots programs that scripts/screenshot
// runs) share: how those that show the program's windows start, where they
// complain, a wait that lets the window manager, the tray and the compositor
// catch up, and saving a widget or a part of the screen as PNG.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "skin/skin_pictures.h"
#include "skin/skin_style.h"

namespace kelvo::test {

class TShots {
 public:
  // Every picture waits `settleMs` first.
  explicit TShots(int settleMs = 400) : settleMs_(settleMs) {}

  // The helpers' complaints go to standard error.
  static QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
  }

  // The folder the pictures go to, named by the program's one argument and
  // made when missing; nothing (after the usage line on standard error)
  // when the arguments are not that.
  static std::optional<QDir> OutputFolder(const char* program) {
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
      Err() << "usage: " << program << " OUTDIR\n";
      return std::nullopt;
    }
    QDir out(args[1]);
    QDir().mkpath(out.path());
    return out;
  }

  // Runs the event loop for `ms` (the usual wait when none is given).
  void Settle() const { Settle(settleMs_); }
  static void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
  }

  // The widget as it draws itself.
  bool SaveWidget(QWidget& w, const QString& file) const {
    Settle();
    return Saved(w.grab().save(file, "PNG"), file);
  }

  // What the screen shows in `area` (the whole screen when empty): menus,
  // drop-down lists, message boxes and the tray are windows of their own,
  // which a widget's picture leaves out.
  bool SaveScreen(const QString& file, QRect area = {}) const {
    Settle();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (area.isEmpty()) area = screen->geometry();
    area &= screen->geometry();
    return Saved(screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file, "PNG"), file);
  }

 private:
  static bool Saved(bool ok, const QString& file) {
    if (!ok) Err() << "cannot write " << file << "\n";
    return ok;
  }

  int settleMs_;
};

// The start of a helper that shows the program's windows: the folder named
// by its one argument, settings of this run only (XDG_CONFIG_HOME in a
// folder of its own, so that nothing the windows save reaches the user's)
// and the house style with the skin of the build's program folder, bin/
// beside the helpers' tools/. The program keeps running with no window
// shown, between one window and the next.
class TShotsStart {
 public:
  TShotsStart(QApplication& app, const char* program) : out_(TShots::OutputFolder(program)) {
    QApplication::setQuitOnLastWindowClosed(false);
    if (!out_) return;
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    skin::SetPictureFolder(bin_ / "skin");
    skin::ApplyHouseStyle(app);
  }
  TShotsStart(const TShotsStart&) = delete;
  TShotsStart& operator=(const TShotsStart&) = delete;

  // False when the arguments name no output folder (the usage line is out).
  explicit operator bool() const { return out_.has_value(); }
  const QDir& out() const { return *out_; }
  const std::filesystem::path& bin() const { return bin_; }

 private:
  std::optional<QDir> out_;
  QTemporaryDir config_;
  std::filesystem::path bin_ =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()).parent_path() / "bin";
};

}  // namespace kelvo::test
