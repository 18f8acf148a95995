// Review helper: pictures of the main window (with and without a pad) and of
// each settings page, drawn from the bundled files of the program folder.
//   kelvo_window_shots OUTDIR
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include "app/settings_store.h"
#include "app/ui/main_window.h"
#include "app/ui/system_set_window.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/app/ui_test_support.h"

using namespace kelvo;

namespace {

bool Save(QWidget& w, const QString& file) {
  w.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return w.grab().save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    QTextStream(stderr) << "usage: kelvo_window_shots OUTDIR\n";
    return 2;
  }
  const QDir out(args[1]);
  QDir().mkpath(out.path());
  const test::fs::path folder = test::ToPath(QCoreApplication::applicationDirPath());
  const test::fs::path bin = folder.parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);

  bool ok = true;
  for (bool attached : {false, true}) {
    auto controllers = std::make_shared<test::TFakeControllers>();
    controllers->attached = attached;
    controllers->models = {"360", "default"};
    TShellServices s;
    s.programFolder = bin;
    s.controllers = controllers;
    s.trayAvailable = false;
    s.createPolling = [](MessageTarget&) { return std::make_unique<test::TFakePolling>(); };
    TfrmKelvo w(std::move(s));
    w.tmrCheckJoyTimer();
    ok = Save(w,
              out.filePath(attached ? QStringLiteral("main-window.png") : QStringLiteral("main-window-no-pad.png"))) &&
         ok;
  }
  TfrmSystemSetWindow settings(bin, bin / "kelvo");
  const char* pages[] = {"btnGeneral", "btnHotkey", "btnUpdate", "btnSkin"};
  settings.show();
  for (int i = 0; i < 4; ++i) {
    settings.button(QString::fromLatin1(pages[i]))->click();
    ok = Save(settings, out.filePath(QStringLiteral("settings-%1.png").arg(i + 1))) && ok;
  }
  return ok ? 0 : 1;
}
