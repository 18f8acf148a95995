// Review helper: saves a picture of the whole screen (on an Xvfb display, of
// whatever the program under review shows).
//   kelvo_screen_grab out.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 2) {
    err << "usage: kelvo_screen_grab out.png\n";
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    err << "no screen\n";
    return 1;
  }
  if (!screen->grabWindow(0).save(args[1], "PNG")) {
    err << "cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}
