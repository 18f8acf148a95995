/*
 * Runs the detection of installed games from end to end: lines about installed programs and the
 * online catalog go in, new games land in the list and its file, and a window is told. The search
 * and the adding can be called as one step or apart, with a request and its findings passed
 * between them. The game folder decides how far a run goes, as a run that has to create it
 * searches nothing. Each test works in a temporary folder of its own.
 */
#include "games/game_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/installed_games.h"
#include "platform/uninstall_scan_sources.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

// Stands in for the main window and keeps the message ids in order of arrival, whether posted or
// sent, so a test can count the updates.
class TRecorder final : public MessageTarget {
 public:
  std::vector<TMessageId> posted;
  void post(TMessage message) override { posted.push_back(message.id); }
  void send(const TMessage& message) override { posted.push_back(message.id); }
};

// Hint and script are the same for all entries, which lets a test check that both reach the stored
// game.
TCatalogEntry Entry(std::string name, std::string exe, std::string register_text, int type = 0) {
  TCatalogEntry e;
  e.gamename = std::move(name);
  e.exe = std::move(exe);
  e.register_text = std::move(register_text);
  e.hint = "hint";
  e.script = "script\\a.kv";
  e.gametype = type;
  return e;
}

// The game folder is only named here, not created: a test that wants a search has to make it
// first, and the first-run test depends on its absence.
struct Detection : ::testing::Test {
  TempFolder temp;
  fs::path gameFolder = temp / "game";
  TRecorder window;
  std::optional<TGameCatalog> catalog = TGameCatalog{{
      Entry("Stardew Valley", "StardewValley", "stardew valley", 1),
      Entry("Hollow", "hollow_knight.x86_64", "Hollow Knight"),
      Entry("Nobody", "x", ""),  // an empty register text is never found
      Entry("Absent", "absent", "Not Installed"),
  }};
};

#ifndef _WIN32
// Installed programs as a Linux desktop has them: a desktop entry of a game
// bought elsewhere, a Steam library with a second library folder, and noise.
platform::UninstallSources FakeMachine(const TempFolder& temp) {
  const fs::path apps = temp / "share" / "applications";
  // The quotes around the program are part of the entry: the path has a space in "Hollow Knight",
  // and %U after it is a placeholder and no part of the path.
  WriteBytes(apps / "hollow.desktop", "[Desktop Entry]\nType=Application\nName=HOLLOW KNIGHT\nExec=\"" +
                                          (temp / "opt" / "Hollow Knight" / "hollow_knight.x86_64").string() +
                                          "\" %U\nIcon=hollow\n");
  // This name would match the catalog's first entry, so reading the hidden entry would show up as
  // a game in /x.
  WriteBytes(apps / "hidden.desktop", "[Desktop Entry]\nName=Stardew Valley\nExec=/x/y\nHidden=true\n");
  // The length is given because the bytes are cut off in the middle of the header: two that are no
  // UTF-8 and five letters of "[Desktop Entry]".
  WriteBytes(apps / "damaged.desktop", std::string("\xFF\xFE[Desk", 7));
  const fs::path steam = temp / "Steam";
  const fs::path library = temp / "Library2";
  // The game's manifest lies only in the second library, so it can be found only by following the
  // path in this file.
  WriteBytes(steam / "steamapps" / "libraryfolders.vdf",
             "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + library.string() + "\"\n\t}\n}\n");
  WriteBytes(library / "steamapps" / "appmanifest_413150.acf",
             "\"AppState\"\n{\n\t\"appid\"\t\t\"413150\"\n\t\"name\"\t\t\"Stardew Valley\"\n"
             "\t\"installdir\"\t\t\"Stardew Valley\"\n}\n");
  WriteBytes(steam / "steamapps" / "appmanifest_1.acf",
             "\"AppState\"\n{\n\t\"name\"\t\"Escape\"\n\t\"installdir\"\t\"..\"\n}\n");
  return {{apps}, {steam}};
}

TEST_F(Detection, FindsGamesFromDesktopEntriesAndSteamAndAddsThemOnce) {
  // Without the folder the run would count as the first one and add nothing.
  std::filesystem::create_directories(gameFolder);
  TGameList games(GamesFilePath(temp.path()));
  const auto lines = platform::ScanUninstallSources(FakeMachine(temp));

  const TDetectionResult first = DetectAndAddGames(catalog, games, gameFolder, lines, window);
  EXPECT_TRUE(first.error.empty());
  EXPECT_FALSE(first.folderCreated);
  EXPECT_EQ(first.added, (std::vector<std::string>{"Stardew Valley", "Hollow"}));
  ASSERT_EQ(games.Count(), 2);
  const R_Game& stardew = *games.GetItem(0);
  // A Steam game is kept as what starts it: Steam's address of it.
  EXPECT_EQ(stardew.rf_FileName, "steam://rungameid/413150");
  EXPECT_EQ(stardew.rf_RegisterName, "stardew valley");
  // The picture is named after the catalog's program, although the stored path is a Steam address
  // without any file name.
  EXPECT_EQ(stardew.rf_Image, (gameFolder / "StardewValley.png").string());
  EXPECT_EQ(stardew.rf_GameType, 1);
  EXPECT_EQ(stardew.rf_Script, "script\\a.kv");
  EXPECT_EQ(stardew.rf_Hint, "hint");
  EXPECT_EQ(games.GetItem(1)->rf_FileName, (temp / "opt" / "Hollow Knight" / "hollow_knight.x86_64").string());
  EXPECT_EQ(window.posted, std::vector<TMessageId>{WM_GAMES_CHANGED});

  // Run again: everything is known already; the file lists each game once.
  const TDetectionResult second = DetectAndAddGames(catalog, games, gameFolder, lines, window);
  EXPECT_TRUE(second.added.empty());
  // Both games are recognised by their stored path, the Steam address included, so the address
  // must come out the same in every run.
  EXPECT_EQ(second.alreadyListed, 2u);
  EXPECT_EQ(games.Count(), 2);
  TGameList reread(GamesFilePath(temp.path()));
  EXPECT_EQ(reread.Count(), 2);
  // The window is told after each run, also after one that added nothing.
  EXPECT_EQ(window.posted.size(), 2u);
}
#endif

// The line would match "Hollow" in the catalog, so an empty list shows that the search was left
// out and not that it failed to find.
TEST_F(Detection, FirstRunOnlyMakesTheGameFolder) {
  TGameList games(GamesFilePath(temp.path()));
  const std::vector<std::string> lines{"DisplayName=Hollow Knight;UninstallString=/opt/hk/"};
  const TDetectionResult result = DetectAndAddGames(catalog, games, gameFolder, lines, window);
  EXPECT_TRUE(result.folderCreated);
  EXPECT_TRUE(fs::is_directory(gameFolder));
  EXPECT_EQ(games.Count(), 0);
  // The strip is rebuilt all the same.
  EXPECT_EQ(window.posted, std::vector<TMessageId>{WM_GAMES_CHANGED});
}

TEST_F(Detection, WithoutTheOnlineListNothingIsFound) {
  // With the folder in place the missing catalog is the only reason left for an empty result.
  fs::create_directories(gameFolder);
  TGameList games(GamesFilePath(temp.path()));
  const std::vector<std::string> lines{"DisplayName=Hollow Knight;UninstallString=/opt/hk/"};
  const TDetectionResult result = DetectAndAddGames(std::nullopt, games, gameFolder, lines, window);
  EXPECT_TRUE(result.catalogMissing);
  EXPECT_TRUE(result.added.empty());
  EXPECT_EQ(games.Count(), 0);
  // Nothing found means nothing written: the run must not leave an empty games file behind.
  EXPECT_FALSE(fs::exists(GamesFilePath(temp.path())));
  EXPECT_EQ(window.posted, std::vector<TMessageId>{WM_GAMES_CHANGED});
}

// The search runs on copies (any thread), the found games join the list in
// one step: thousands of matches against a list that already holds some of
// them, paths known in another letter case included.
TEST_F(Detection, SearchOnCopiesThenAddAllFoundInOneStep) {
  fs::create_directories(gameFolder);
  // Paths are built with the platform's own separator, since the folder is cut at it: G7 and
  // uninstall.exe give G7 and game7.exe on both systems.
  const char sep = NativeMatchRules().separator;
  const std::string root = std::string(sep == '\\' ? "C:" : "") + sep + "Games" + sep;
  TGameCatalog many;
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    // The word after the number keeps the titles apart: "Title 1" alone would also be found in
    // "Title 10", while "Title 1 Edition" is not.
    many.entries.push_back(Entry("Game " + n, "game" + n + ".exe", "Title " + n + " Edition"));
    lines.push_back("DisplayName=Title " + n + " Edition;UninstallString=" + root + "G" + n + sep + "uninstall.exe");
  }
  TGameList games(GamesFilePath(temp.path()));
  // Differs from the path the search will form only in the case of the file name, GAME7.EXE
  // against game7.exe.
  const std::string known = root + "G7" + sep + "GAME7.EXE";
  ASSERT_TRUE(games.Add("Game 7", known, "", "", "", "", 0));

  const TDetectionRequest request = MakeDetectionRequest(many, games, gameFolder);
  EXPECT_EQ(request.knownPaths, std::vector<std::string>{known});
  const auto matches = MatchInstalledGames(*request.catalog, lines, request.knownPaths, NativeMatchRules());
  EXPECT_EQ(matches.found.size(), 2999u);  // "Game 7" is listed already, in another case
  EXPECT_EQ(matches.known, 1u);

  const TDetectionFound found = FindInstalledGames(request, lines);
  EXPECT_FALSE(found.folderCreated);
  const TDetectionResult result = AddFoundGames(found, games, window);
  EXPECT_TRUE(result.error.empty()) << result.error;
  EXPECT_EQ(result.added.size(), found.games.size());
  // The one more is "Game 7", added by hand before the search.
  EXPECT_EQ(games.Count(), static_cast<int>(found.games.size()) + 1);
  // A fresh list reads the file, which shows that the batch was stored and not only listed.
  EXPECT_EQ(TGameList(GamesFilePath(temp.path())).Count(), games.Count());
  EXPECT_EQ(window.posted, std::vector<TMessageId>{WM_GAMES_CHANGED});  // one update

  // A second search knows them all.
  const TDetectionFound again = FindInstalledGames(MakeDetectionRequest(many, games, gameFolder), lines);
  EXPECT_TRUE(again.games.empty());
}

// The cut-off file reads as an empty list, so the game looks new and is found. Adding it is
// refused, and neither the list nor the result may claim it.
TEST_F(Detection, DamagedGamesFileIsNeverOverwritten) {
  fs::create_directories(gameFolder);
  const std::string damaged = "{\"games\":{\"A\":";
  WriteBytes(GamesFilePath(temp.path()), damaged);
  TGameList games(GamesFilePath(temp.path()));
  // One command in each path style, so that either platform has a line with its own separator.
  const std::vector<std::string> lines{"DisplayName=Hollow Knight;UninstallString=/opt/hk/",
                                       "DisplayName=Hollow Knight;UninstallString=C:\\Games\\HK\\unins000.exe"};
  const TDetectionResult result = DetectAndAddGames(catalog, games, gameFolder, lines, window);
  EXPECT_TRUE(result.added.empty());
  EXPECT_EQ(games.Count(), 0);
  EXPECT_EQ(kelvo::testing::ReadBytes(GamesFilePath(temp.path())), damaged);
}

}  // namespace
}  // namespace kelvo
