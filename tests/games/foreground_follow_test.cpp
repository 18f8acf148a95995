// The scripts that follow the program in front, as a player meets them: a
// library with an online game, a 360 game and a game without a script, and
// the programs a desktop brings to the front between them.
#include <gtest/gtest.h>

#include <vector>

#include "games/foreground_follow.h"

namespace kelvo {
namespace {

// Fills only what following looks at: the path to recognise a program by, the type and the script.
// The name serves to tell the games apart.
R_Game Game(std::string name, std::string exe, std::int32_t type, std::string script) {
  R_Game g;
  g.rf_Name = std::move(name);
  g.rf_FileName = std::move(exe);
  g.rf_GameType = type;
  g.rf_Script = std::move(script);
  return g;
}

TEST(ForegroundFollow, PathMatching) {
#ifdef _WIN32
  constexpr TPathMatch kOtherCase = TPathMatch::FullPath;  // every Windows path ignores letter case
#else
  // On Linux such a pair does not even count as a match by file name.
  constexpr TPathMatch kOtherCase = TPathMatch::None;  // a Linux file system tells case apart
#endif
  // A path in Windows form ignores letter case and the kind of slash on every platform. The file
  // name must be equal as a whole, so "racer" is not "race", and two paths that end in a slash
  // have no file name to agree on.
  struct Case {
    const char* stored;
    const char* running;
    TPathMatch match;
  } cases[] = {
      {"/home/ana/games/race/race.x86_64", "/home/ana/games/race/race.x86_64", TPathMatch::FullPath},
      {"C:\\Games\\Race\\Race.exe", "c:\\games\\race\\RACE.EXE", TPathMatch::FullPath},
      {"C:\\Games\\Race\\Race.exe", "C:/Games/Race/Race.exe", TPathMatch::FullPath},
      {"C:\\Games\\Race\\Race.exe", "D:\\Moved\\race.exe", TPathMatch::FileName},                       // a moved game
      {"/home/ana/games/race/race.exe", "Z:\\home\\ana\\games\\race\\race.exe", TPathMatch::FileName},  // under Wine
      {"/opt/race/Race", "/opt/race/race", kOtherCase},
      {"/opt/race/race", "/opt/other/racer", TPathMatch::None},
      {"", "/opt/race/race", TPathMatch::None},
      {"/opt/race/", "/opt/other/", TPathMatch::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchProgramPath(c.stored, c.running), c.match) << c.stored << " / " << c.running;
  }
}

TEST(ForegroundFollow, FullPathWinsOverFileName) {
  const R_Game moved = Game("old copy", "/old/place/race", 0, "old.kv");
  const R_Game exact = Game("race", "/games/race/race", 0, "race.kv");
  // The moved copy comes first on purpose: a search that stopped at the first match of either kind
  // would return it for the exact path too.
  const std::vector<const R_Game*> games{&moved, &exact};
  TForegroundProgram program;
  program.executable = "/games/race/race";
  EXPECT_EQ(TForegroundFollower::FindGame(games, program), &exact);
  program.executable = "/elsewhere/race";
  // Both games match by file name here, so the earlier one in the list is taken.
  EXPECT_EQ(TForegroundFollower::FindGame(games, program), &moved);
  // Under Wine the executable is the loader; the Windows path comes from the command line.
  program.executable = "/usr/lib/wine/wine64-preloader";
  program.others = {"C:\\games\\race\\RACE"};
  EXPECT_EQ(TForegroundFollower::FindGame(games, program), &moved);
}

// The steps share one follower and build on each other. It remembers the script in use before the
// first game, keeps it while one game follows another, and gives it back when an unlisted program
// comes to the front. If the script in use is no longer the one it loaded, the user has chosen,
// and the remembered one is dropped.
TEST(ForegroundFollow, ASessionAtTheDesktop) {
  const R_Game race = Game("Race", "/games/race/race", 0, "race.kv");
  const R_Game shooter = Game("Shooter", "C:\\Games\\Shooter\\shooter.exe", 0, "sub\\shooter.kv");
  const R_Game pad360 = Game("Pad game", "/games/pad/pad", 1, "ignored.kv");
  const R_Game noScript = Game("Puzzle", "/games/puzzle/puzzle", 0, "");
  const std::vector<const R_Game*> games{&race, &shooter, &pad360, &noScript};
  // The resolver only joins folder and stored name, so the backslash of "sub\\shooter.kv" shows up
  // unchanged in the expected paths.
  TForegroundFollower follower([](const std::string& s) { return std::filesystem::path("/scripts") / s; });

  auto program = [](std::string exe, std::vector<std::string> others = {}) {
    TForegroundProgram p;
    p.executable = std::move(exe);
    p.others = std::move(others);
    return p;
  };
  TForegroundProgram kelvo;
  // Without this mark the window would count as an unlisted program, and switching to it from the
  // race would bring back mine.kv.
  kelvo.own = true;
  kelvo.executable = "/usr/bin/kelvo";

  struct Step {
    const char* what;
    TForegroundProgram front;
    std::filesystem::path current;  // the script in use when it comes to the front
    // No value means that nothing is to be done; an empty path would be an action of its own, the
    // return to no script.
    std::optional<std::filesystem::path> load;
  } steps[] = {
      {"a browser changes nothing", program("/usr/bin/firefox"), "/scripts/mine.kv", std::nullopt},
      {"a game brings its script", program("/games/race/race"), "/scripts/mine.kv", "/scripts/race.kv"},
      {"the same game again", program("/games/race/race"), "/scripts/race.kv", std::nullopt},
      {"Kelvo's own window", kelvo, "/scripts/race.kv", std::nullopt},
      {"a 360 game brings none", program("/games/pad/pad"), "/scripts/race.kv", std::nullopt},
      {"nor a game without a script", program("/games/puzzle/puzzle"), "/scripts/race.kv", std::nullopt},
      {"another game under Wine", program("/usr/bin/wine64-preloader", {"c:\\games\\shooter\\SHOOTER.EXE"}),
       "/scripts/race.kv", "/scripts/sub\\shooter.kv"},
      {"the way back", program("/usr/bin/firefox"), "/scripts/sub\\shooter.kv", "/scripts/mine.kv"},
      {"and it stays back", program("/usr/bin/xterm"), "/scripts/mine.kv", std::nullopt},
      {"a moved game", program("/mnt/other/race"), "/scripts/mine.kv", "/scripts/race.kv"},
      // The user picks a script while playing: leaving keeps that choice.
      {"left after a choice of the user", program("/usr/bin/firefox"), "/scripts/chosen.kv", std::nullopt},
      {"a game after that", program("/games/race/race"), "/scripts/chosen.kv", "/scripts/race.kv"},
      {"back to the user's choice", program("/usr/bin/firefox"), "/scripts/race.kv", "/scripts/chosen.kv"},
  };
  for (const Step& s : steps) {
    const auto action = follower.OnForeground(s.front, games, s.current);
    // A wrong step ends the test, since the follower's state would make the later steps
    // meaningless.
    ASSERT_EQ(action.has_value(), s.load.has_value()) << s.what;
    if (action) {
      EXPECT_EQ(action->script, *s.load) << s.what;
    }
  }
}

// A player who had no script before the game gets that state back: the action exists but its path
// is empty, which differs from no action.
TEST(ForegroundFollow, NoScriptBeforeComesBackAsNone) {
  const R_Game race = Game("Race", "/games/race/race", 0, "race.kv");
  const std::vector<const R_Game*> games{&race};
  // Without a resolver the script is passed on as the game stores it.
  TForegroundFollower follower(nullptr);
  TForegroundProgram game;
  game.executable = "/games/race/race";
  TForegroundProgram other;
  other.executable = "/usr/bin/firefox";
  const auto load = follower.OnForeground(game, games, {});
  ASSERT_TRUE(load);
  EXPECT_EQ(load->script, "race.kv");
  const auto back = follower.OnForeground(other, games, "race.kv");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->script.empty());
  // Once the way back is given, the follower holds nothing more to restore.
  EXPECT_FALSE(follower.Following());
}

}  // namespace
}  // namespace kelvo
