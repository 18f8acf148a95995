#pragma once
// What the screenshot helpers (the *_shots programs that scripts/screenshot
// runs) share: where they complain, a wait that lets the window manager, the
// tray and the compositor catch up, and saving a widget or a part of the
// screen as PNG.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <optional>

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

}  // namespace kelvo::test
