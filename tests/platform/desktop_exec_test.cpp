#include "platform/desktop_exec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvo::platform {
namespace {

using Words = std::vector<std::string>;

struct ExecCase {
  const char* exec;
  std::optional<Words> words;
};

TEST(DesktopExec, SplitsAsTheDesktopEntryRulesSay) {
  const ExecCase cases[] = {
      {"steam steam://rungameid/570", Words{"steam", "steam://rungameid/570"}},
      {"/usr/games/foo %U", Words{"/usr/games/foo"}},
      {"foo %f --x=%u", Words{"foo", "--x="}},
      {"foo 100%%", Words{"foo", "100%"}},
      {"\"/opt/My Game/run\" -w", Words{"/opt/My Game/run", "-w"}},
      {"\"/opt/a\\\"b\" \"c\\\\d\" \"e\\$f\"", Words{"/opt/a\"b", "c\\d", "e$f"}},
      // "\s" is a blank after the value's own escapes: quotes keep it in the word.
      {"\"/opt/My\\sGame/run\"", Words{"/opt/My Game/run"}},
      {"/opt/My\\sGame/run", Words{"/opt/My", "Game/run"}},
      {"  foo\t\tbar  ", Words{"foo", "bar"}},
      // Refused: what only a shell would read, open quotes, nothing to run.
      {"foo; rm -rf ~", std::nullopt},
      {"foo $(id)", std::nullopt},
      {"foo `id`", std::nullopt},
      {"foo | bar", std::nullopt},
      {"\"/opt/game", std::nullopt},
      {"\"a\"b", std::nullopt},
      {"", std::nullopt},
      {"%U", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopExecArguments(c.exec), c.words) << c.exec;
  }
}

TEST(DesktopExec, EntryGivesProgramFolderAndIcon) {
  const auto launch = DesktopEntryLaunch(
      "[Desktop Entry]\nName=Game\nExec=/opt/game/run %F\nPath=/opt/game\nIcon=game-icon\n"
      "[Desktop Action Other]\nExec=/bin/other\n");
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->arguments, Words{"/opt/game/run"});
  EXPECT_EQ(launch->workingFolder, "/opt/game");
  EXPECT_EQ(launch->icon, "game-icon");

  EXPECT_FALSE(DesktopEntryLaunch("[Desktop Entry]\nName=G\nExec=/x\nHidden=true\n"));
  EXPECT_FALSE(DesktopEntryLaunch("[Desktop Entry]\nName=G\nType=Link\nExec=/x\n"));
  EXPECT_FALSE(DesktopEntryLaunch("[Desktop Action A]\nExec=/x\n"));
  EXPECT_FALSE(DesktopEntryLaunch(std::string(3000, '[')));
}

TEST(DesktopExec, SteamGameAddresses) {
  EXPECT_TRUE(IsSteamGameUrl("steam://rungameid/570"));
  EXPECT_TRUE(IsSteamGameUrl("steam://rungameid/12345678901234567890"));
  EXPECT_FALSE(IsSteamGameUrl("steam://rungameid/"));
  EXPECT_FALSE(IsSteamGameUrl("steam://rungameid/123456789012345678901"));
  EXPECT_FALSE(IsSteamGameUrl("steam://rungameid/570 --x"));
  EXPECT_FALSE(IsSteamGameUrl("steam://open/console"));
  EXPECT_FALSE(IsSteamGameUrl("STEAM://rungameid/570"));
}

}  // namespace
}  // namespace kelvo::platform
