// Review helper: the windows in English, to see that no translated text is
// cut off (scripts/screenshot). Drawn from the bundled files of the build's
// program folder, with the embedded English translation installed first, as
// the program does at start:
//   main-window-en.png                      the main window, no pad attached
//   settings-1-en.png .. settings-4-en.png  the four settings pages
//   function-window-en.png                  the function window on its script tab,
//   function-window-games-en.png,           then on the games and 360 tabs
//   function-window-360-en.png
//   mapping-page-en.png, key-set-en.png,    the mapping editor and its dialogs
//   mouse-set-en.png
//   add-game-en.png, add-script-en.png      the two add dialogs
//   login-en.png                            the login window
//   kelvo_language_shots OUTDIR
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include "app/ui/function_window.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/system_set_window.h"
#include "editor/ui/add_script_dialog.h"
#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mapping_page.h"
#include "editor/ui/mouse_set_dialog.h"
#include "editor/ui/script_library_page.h"
#include "games/game_list.h"
#include "games/ui/add_game_dialog.h"
#include "games/ui/games_page.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"
#include "translations/ui_language.h"
#include "web/ui/login_window.h"
#include "x360/ui/x360_page.h"

using namespace kelvo;

namespace {

const test::TShots shots(300);

// The window shown, then saved as it draws itself.
bool ShowAndSave(QWidget& w, const QString& file) {
  w.show();
  return shots.SaveWidget(w, file);
}

class TNoWindow final : public MessageTarget {
 public:
  void post(TMessage) override {}
  void send(const TMessage&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const auto outFolder = test::TShots::OutputFolder("kelvo_language_shots");
  if (!outFolder) return 2;
  const QDir out = *outFolder;
  const auto translation = InstallLanguage(TLanguage::English);
  if (translation == nullptr) {
    shots.Err() << "the English translation is missing from the build\n";
    return 1;
  }
  // The settings window sets the start entry: keep it away from the user's own.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // The windows' settings and lists in a folder of their own; the pictures
  // and the scripts come from the build.
  QTemporaryDir data;
  const test::fs::path folder = test::ToPath(data.path());
  const test::fs::path bin = test::ToPath(QCoreApplication::applicationDirPath()).parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);
  bool ok = true;

  TShellServices s = test::FakeShellServices(folder);
  TfrmKelvo w(std::move(s));
  w.tmrCheckJoyTimer();
  ok = ShowAndSave(w, out.filePath(QStringLiteral("main-window-en.png"))) && ok;

  {
    TfrmSystemSetWindow settings(folder, folder / "kelvo", &w);
    settings.show();
    const char* pages[] = {"btnGeneral", "btnHotkey", "btnUpdate", "btnSkin"};
    for (int i = 0; i < 4; ++i) {
      settings.button(QString::fromLatin1(pages[i]))->click();
      ok = ShowAndSave(settings, out.filePath(QStringLiteral("settings-%1-en.png").arg(i + 1))) && ok;
    }
  }

  {
    TLibraryPageServices library;
    library.scriptFolder = bin / "script";
    auto scripts = std::make_unique<TfrmVirtualInput>(std::move(library));
    TGameList games(GamesFilePath(folder));
    TNoWindow noWindow;
    auto gamesPage =
        std::make_unique<TfrmGamsManager>(games, noWindow, folder, [](const test::fs::path&) { return QIcon(); });
    auto page360 = std::make_unique<Tfrm360>(folder);
    auto info = std::make_unique<TfrmInfo>(
        folder, TfrmInfo::TPages{.library = scripts.get(), .page360 = page360.get(), .games = gamesPage.get()}, &w);
    info->ShowFromMain();
    info->tab(TfrmInfo::tabScript)->click();
    ok = ShowAndSave(*info, out.filePath(QStringLiteral("function-window-en.png"))) && ok;
    info->tab(TfrmInfo::tabMyGame)->click();
    ok = ShowAndSave(*info, out.filePath(QStringLiteral("function-window-games-en.png"))) && ok;
    info->tab(TfrmInfo::tabVirtual360)->click();
    ok = ShowAndSave(*info, out.filePath(QStringLiteral("function-window-360-en.png"))) && ok;
    // The pages first, as in the program: the window holds them as children.
    scripts.reset();
    gamesPage.reset();
    page360.reset();
    info.reset();
  }

  {
    TfrmAddScript addScript(bin / "script", &w);
    ok = ShowAndSave(addScript, out.filePath(QStringLiteral("add-script-en.png"))) && ok;
    TfrmLogin login(bin, settings::SetAutoLoginWeb, &w);
    ok = ShowAndSave(login, out.filePath(QStringLiteral("login-en.png"))) && ok;
  }

  {
    TfrmAddGameItem addGame(folder / "script", &w);
    ok = ShowAndSave(addGame, out.filePath(QStringLiteral("add-game-en.png"))) && ok;
  }

  {
    TMappingContext context;
    context.programFolder = bin;
    // The 360 model, whose buttons carry their letters, and a script by name.
    context.modelName = [] { return std::string("360"); };
    context.lastScript = [] { return std::filesystem::path("Racing.kv"); };
    TfrmJoystick page(nullptr, context);
    ok = ShowAndSave(page, out.filePath(QStringLiteral("mapping-page-en.png"))) && ok;
    TfrmKeySet keys(&page);
    ok = ShowAndSave(keys, out.filePath(QStringLiteral("key-set-en.png"))) && ok;
    keys.hide();
    TfrmMouseSet mouse(&page);
    ok = ShowAndSave(mouse, out.filePath(QStringLiteral("mouse-set-en.png"))) && ok;
    mouse.hide();
  }

  w.ExitProgram();
  return ok ? 0 : 1;
}
