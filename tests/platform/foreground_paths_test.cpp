// The Windows programs named on a command line, as Wine and Proton start them.
#include <gtest/gtest.h>

#include <string>

#include "platform/foreground_window.h"

namespace kelvo::platform {
namespace {

using namespace std::string_literals;

TEST(ForegroundPaths, WindowsExePathsOfACommandLine) {
  struct Case {
    std::string commandLine;
    std::vector<std::string> paths;
  } cases[] = {
      {"/usr/bin/wine64-preloader\0C:\\Games\\Race\\race.exe\0"s, {"C:\\Games\\Race\\race.exe"}},
      {"wine\0Z:\\home\\ana\\Shooter.EXE\0-windowed\0"s, {"Z:\\home\\ana\\Shooter.EXE"}},
      {"proton\0waitforexitandrun\0d:/steam/game.exe\0"s, {"d:/steam/game.exe"}},
      {"steam.exe\0"s, {}},          // a bare name: no path to match against a folder
      {"/usr/bin/game.exe\0"s, {}},  // a Linux path is the executable itself, not this
      {"C:\\readme.txt\0\0\0"s, {}},
      {""s, {}},
      {"C:\\a\\b.exe"s, {"C:\\a\\b.exe"}},  // no closing NUL (a cut read)
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsExePaths(c.commandLine), c.paths) << c.commandLine;
}

}  // namespace
}  // namespace kelvo::platform
