// Kelvo's entry point: one instance per program folder, then the main
// window and the event loop. No command-line arguments are read.
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <memory>

#include "app/driver_route_hint.h"
#include "app/ui/engine_services.h"
#include "app/ui/function_window.h"
#include "app/ui/instance_channel.h"
#include "app/ui/library_wiring.h"
#include "app/ui/main_window.h"
#include "app/ui/mapping_wiring.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/start_failure.h"
#include "app/ui/start_trace.h"
#include "app/ui/termination_notifier.h"
#include "devices/joy_list.h"
#include "editor/ui/script_library_page.h"
#include "engine/output/key_mouse.h"
#include "games/game_list.h"
#include "games/ui/game_program_icon.h"
#include "games/ui/game_strip.h"
#include "games/ui/games_page.h"
#include "games/ui/online_game_list.h"
#include "platform/instance_lock.h"
#include "platform/program_folder.h"
#include "platform/termination_signal.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "translations/core_texts.h"
#include "translations/ui_language.h"
#include "web/ui/login_window.h"
#include "x360/ui/x360_page.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace kelvo;
  TStartTrace trace;

  // First of all, so that a termination request during start-up waits in the
  // pipe for the event loop instead of killing the program half-built.
  platform::WatchTerminationSignals();

  const fs::path exe = platform::ExecutablePath();
  const fs::path folder = platform::ProgramFolder();
  trace.Mark("program folder");
  // The lock file sits beside the program, named after it: a second start
  // from the same folder ends at once with exit code 0, after asking the
  // running program to show its window.
  const fs::path lockFile = folder / platform::LockFileFor(exe.empty() ? fs::path("kelvo") : exe.filename());
  platform::InstanceLock instanceLock(lockFile);
  if (instanceLock.state() == platform::InstanceLock::State::kBusy) {
    QCoreApplication second(argc, argv);
    AskRunningInstanceToShow(InstanceChannelName(lockFile));
    return 0;
  }

  QApplication app(argc, argv);
  trace.Mark("application");
  QApplication::setApplicationName(QStringLiteral("Kelvo"));
  // The window hides to the tray; only an explicit exit ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  // The language before any window: each takes its texts when made.
  const auto translation =
      InstallLanguage(ChooseLanguage(settings::ReadLanguageSetting(folder), QLocale::system().name().toStdString()));
  skin::SetPictureFolder(folder / "skin");
  // Decoded pictures are kept beside the program's files for the next start.
  skin::SetPictureCacheFolder(folder / "cache" / "skin");
  skin::ApplyHouseStyle(app);
  trace.Mark("language and style");
  // A lock file that cannot be taken at all is no running instance: the
  // program says why and does not start.
  if (!instanceLock.held()) return ReportLockFailure(instanceLock, lockFile);

  // The controller list lives for the whole run and reads the model table once.
  TJoyList joyList(folder / "joy_model.js");
  trace.Mark("model table");

  TShellServices services;
  services.programFolder = folder;
  services.programPath = exe;
  services.controllers = MakeJoyListSource(joyList);
  const auto controllers = services.controllers;
  // The output library and the driver files ship beside the executable (in
  // lib/kelvo of an installation), even when the user's files live in a
  // data folder of their own.
  const fs::path binaries = exe.empty() ? folder : platform::LibraryFolder(exe.parent_path(), KvLibraryFileName());
  // A closed driver route reports its "Driver:" text while the window makes
  // its polling manager; the window then says once how to open it.
  bool driverRouteClosed = false;
  // A controller that is attached but cannot be opened (its driver refuses
  // the access the device asks for, another program holds it exclusively)
  // is said in the same place until an activation opens it; the driver
  // route's hint, if any, comes back then.
  TfrmKelvo* noticeWindow = nullptr;
  QString routeHint;
  services.createPolling = EnginePolling(
      folder, KeyMouseOutput(binaries, [&driverRouteClosed](std::string_view) { driverRouteClosed = true; }), {}, {},
      [&noticeWindow, &routeHint](std::string_view problem) {
        if (noticeWindow == nullptr) return;
        noticeWindow->ShowNotice(problem.empty() ? routeHint : ShowText(kDeviceNotPrepared) + ShowText(problem));
      });

  auto window = std::make_unique<TfrmKelvo>(std::move(services));
  trace.Mark("main window");
  noticeWindow = window.get();
  if (const auto situation = CurrentDriverRouteSituation(!driverRouteClosed, exe)) {
    for (const std::string_view part : DriverRouteHintParts(*situation)) routeHint += ShowText(part);
    if (!routeHint.isEmpty()) window->ShowNotice(routeHint);
  }
  trace.Mark("driver route notice");
  window->setWindowIcon(QIcon(skin::Picture(QStringLiteral("tray"))));
  WireMappingEditor(*window, folder, controllers);
  // btnLogin: the login window, created at each click and freed when it closes.
  if (auto* btnLogin = window->button(QStringLiteral("btnLogin")))
    WireLoginButton(*btnLogin, *window, folder, settings::SetAutoLoginWeb);
  // The game list is made here, on the main thread, before any other thread
  // could ask for it; the strip shows it at once.
  TGameList& games = TGameList::GetInstance(folder);
  window->gameStrip()->icons = GameProgramIcon;
  window->gameStrip()->SetGameList(&games);
  trace.Mark("game list and strip");
  // The games page lives for the run; the function window shows it.
  auto gamesPage = std::make_unique<TfrmGamsManager>(games, *window, folder, GameProgramIcon);
  trace.Mark("games page");

  // The script library page lives for the whole run, hidden until the
  // function window shows it in its script tab; it follows the scripts the
  // main window loads, and the main window, the settings and the games
  // follow what it renames and deletes.
  auto frmVirtualInput = MakeScriptLibraryPage(*window, folder, games);
  auto libraryRegistration = window->AddReceiver(*frmVirtualInput);
  trace.Mark("script library page");

  // The virtual 360 page reads kv360.ini once, now; its tab shows it.
  auto frm360 = std::make_unique<Tfrm360>(folder);
  trace.Mark("360 page");

  // The function window gathers the pages; btnFunction and btn360 show it.
  auto frmInfo = MakeFunctionWindow(
      *window, folder, controllers,
      TfrmInfo::TPages{.library = frmVirtualInput.get(), .page360 = frm360.get(), .games = gamesPage.get()});
  trace.Mark("function window");

  // SIGTERM and SIGINT end the program like the tray's exit, so held keys
  // are released before the output library goes.
  auto termination = ExitOnTerminationRequest(*window);
  TInstanceChannel channel(InstanceChannelName(lockFile), [&window] { window->TrayIcon1Click(); });

  window->show();
  trace.Mark("main window shown");
  // The game list's pictures and the detection's catalog load behind the window.
  window->StartGameListLoad();
  trace.Mark("online list started");
  if (trace.enabled()) QTimer::singleShot(0, &app, [&trace] { trace.Mark("event loop running"); });
  const int rc = app.exec();
  // The window owns the polling manager, which owns the output binding:
  // destroying it deactivates polling, releases what is held, then unloads.
  termination.reset();
  libraryRegistration = {};
  // The pages first: the function window holds them as children.
  frmVirtualInput.reset();
  gamesPage.reset();
  frm360.reset();
  frmInfo.reset();
  window.reset();
  return rc;
}
