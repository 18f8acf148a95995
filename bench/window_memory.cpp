// What the program's windows cost in memory, step by step as a user goes:
// the main window at start, the function window opened by its 360 tile, its
// information tab with the shipped page, and its player tab with a web page
// (from a small HTTP server on 127.0.0.1), which starts the browser engine.
//
// For each step it prints the program's resident size (RSS) and the
// proportional size (PSS, shared pages divided among their users) of the
// program together with every process it started (the engine's helpers),
// and how many of those there are. Linux only: it reads /proc.
// Usage: window_memory   (on a display: xvfb-run, or offscreen)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/ui/engine_services.h"
#include "app/ui/function_window.h"
#include "app/ui/main_window.h"
#include "devices/joy_list.h"
#include "editor/ui/script_library_page.h"
#include "engine/output/key_mouse.h"
#include "games/game_list.h"
#include "games/ui/game_program_icon.h"
#include "games/ui/game_strip.h"
#include "games/ui/games_page.h"
#include "platform/profile_file.h"
#include "platform/program_folder.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/support/http_server.h"
#include "web/ui/web_page.h"
#include "x360/ui/x360_page.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;

// A value in kB of a /proc/PID file ("VmRSS:", "Pss:"); 0 when missing.
long KiloBytes(const std::string& file, const char* key) {
  QFile f(QString::fromStdString(file));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key))
      return line.mid(static_cast<int>(std::strlen(key))).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// The processes below `root`, from the parent field of /proc/PID/stat.
std::set<long> Descendants(long root) {
  std::map<long, long> parents;
  for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const long pid = name.toLong(&number);
    if (!number) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // The name in parentheses may hold spaces: the fields follow its end.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1) parents[pid] = fields[1].toLong();
  }
  std::set<long> found;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [pid, parent] : parents) {
      if ((parent == root || found.contains(parent)) && found.insert(pid).second) grew = true;
    }
  }
  return found;
}

void Measure(const char* step) {
  // Let the windows paint and the engine settle before reading.
  QTest::qWait(1500);
  const long self = QCoreApplication::applicationPid();
  const std::string own = "/proc/" + std::to_string(self);
  long pss = KiloBytes(own + "/smaps_rollup", "Pss:");
  const std::set<long> helpers = Descendants(self);
  for (long pid : helpers) pss += KiloBytes("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
  std::printf("%-44s RSS %6.1f MB   PSS with helpers %6.1f MB   helper processes %zu\n", step,
              static_cast<double>(KiloBytes(own + "/status", "VmRSS:")) / 1024.0, static_cast<double>(pss) / 1024.0,
              helpers.size());
  std::fflush(stdout);
}

void CopyFile(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const fs::path exe = platform::ExecutablePath();
  const fs::path bin = exe.parent_path();
  // A program folder of its own, holding what the windows read.
  QTemporaryDir dir;
  const fs::path folder(dir.path().toStdU16String());
  CopyFile(bin / "pages" / "home.html", folder / "pages" / "home.html");
  CopyFile(bin / "joy_model.js", folder / "joy_model.js");
  test::THttpServer server;
  server.answers["/players.html"] = {
      200, "<html><head><meta charset=\"utf-8\"><title>玩家</title></head><body><h1>玩家交流</h1></body></html>"};
  {
    auto settings = platform::OpenProfileFile(folder / "system");
    settings->Write("LINKS", "Player", server.url("/players.html").toString().toStdString());
    if (!settings->Commit()) return 2;
  }
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);

  // The windows as the program makes them at start.
  TJoyList joyList(folder / "joy_model.js");
  TShellServices services;
  services.programFolder = folder;
  services.programPath = exe;
  services.controllers = MakeJoyListSource(joyList);
  services.createPolling = EnginePolling(folder, KeyMouseOutput(bin, {}));
  auto window = std::make_unique<TfrmKelvo>(std::move(services));
  TGameList& games = TGameList::GetInstance(folder);
  window->gameStrip()->SetGameList(&games);
  auto gamesPage = std::make_unique<TfrmGamsManager>(games, *window, folder, GameProgramIcon);
  TLibraryPageServices libraryServices;
  libraryServices.scriptFolder = folder / "script";
  libraryServices.mainWindow = window.get();
  libraryServices.manager = window->polling() != nullptr ? window->polling()->Sets() : nullptr;
  auto library = std::make_unique<TfrmVirtualInput>(std::move(libraryServices));
  auto page360 = std::make_unique<Tfrm360>(folder);
  auto functions = std::make_unique<TfrmInfo>(
      folder, TfrmInfo::TPages{.library = library.get(), .page360 = page360.get(), .games = gamesPage.get()},
      window.get());
  window->show();
  Measure("start (main window)");

  functions->Show360();
  Measure("function window, 360 tab");

  functions->tab(TfrmInfo::tabInfo)->click();
  Measure("information tab, shipped page");

  functions->tab(TfrmInfo::tabPlayer)->click();
  for (int i = 0; i < 150 && functions->playerPage()->shownTitle() != QStringLiteral("玩家"); ++i) QTest::qWait(100);
  const bool loaded = functions->playerPage()->shownTitle() == QStringLiteral("玩家");
  Measure(loaded ? "player tab, local http page" : "player tab, local http page (did not load)");

  library.reset();
  gamesPage.reset();
  page360.reset();
  functions.reset();
  window.reset();
  return loaded ? 0 : 1;
}
