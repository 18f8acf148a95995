#include "platform/run_program.h"

#include "platform/program_icon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/platform/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kelvo::platform {
namespace {

namespace fs = std::filesystem;
using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

fs::path ProbeProgram() {
  const char* value = std::getenv("KELVO_START_PROBE");
  if (value == nullptr) return {};
  std::string path = value;
#ifdef _WIN32
  // CTest hands the build's Linux path to the program under Wine.
  if (!path.empty() && path.front() == '/') path = "Z:" + path;
#endif
  return fs::path(path);
}

// The probe copied into a folder of a game's kind: spaces and Chinese in it.
fs::path InstallProbe(const TempFolder& temp) {
  const fs::path folder = temp / fs::path(u8"My Games/游戏 一");
  fs::create_directories(folder);
  const fs::path probe = ProbeProgram();
  const fs::path game = folder / (std::string("game") + probe.extension().string());
  fs::copy_file(probe, game);
  return game;
}

TEST(RunProgram, StartsTheGameAndLetsTheCallerWatchItEnd) {
  ASSERT_FALSE(ProbeProgram().empty());
  TempFolder temp;
  const fs::path game = InstallProbe(temp);
  RunResult result = RunProgram(game);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_NE(result.program.Id(), 0u);
  ASSERT_TRUE(result.program.Watchable());
  EXPECT_EQ(result.program.ExitCode(true), 7);
  const std::string record = ReadBytes(game.parent_path() / "started.txt");
  ASSERT_FALSE(record.empty());
#ifndef _WIN32
  // The game runs in its own folder, where games look for their data.
  EXPECT_EQ(record, game.parent_path().string() + "\n");
#endif
}

TEST(RunProgram, MissingOrUnusableProgramIsAFailureWithAReason) {
  TempFolder temp;
  const fs::path missing = temp / "nothing.exe";
  EXPECT_FALSE(IsStartable(missing));
  RunResult absent = RunProgram(missing);
  EXPECT_FALSE(absent.ok);
  EXPECT_FALSE(absent.error.empty());
  EXPECT_FALSE(absent.program.Watchable());

  // A file that is no program at all.
  const fs::path text = temp / "readme.exe";
  WriteBytes(text, "not a program");
  RunResult notProgram = RunProgram(text);
  EXPECT_FALSE(notProgram.ok);
  EXPECT_FALSE(notProgram.error.empty());
}

#ifndef _WIN32
TEST(RunProgram, DesktopEntryStartsItsExecWithoutFieldCodesOrShell) {
  TempFolder temp;
  const fs::path game = InstallProbe(temp);
  const fs::path entry = temp / "game.desktop";
  WriteBytes(entry, "[Desktop Entry]\nType=Application\nName=Game\nExec=\"" + game.string() +
                        "\" --level \"1 2\" %U $HOME\\s50%%\nPath=" + temp.path().string() + "\n");
  EXPECT_TRUE(IsStartable(entry));
  RunResult result = RunProgram(entry);
  // "$HOME" unquoted is a reserved character: the whole line is refused
  // rather than read in a way the entry's author did not mean.
  EXPECT_FALSE(result.ok);

  WriteBytes(entry, "[Desktop Entry]\nType=Application\nName=Game\nExec=\"" + game.string() +
                        "\" --level \"1 2\" %U 50%%\nPath=" + temp.path().string() + "\n");
  result = RunProgram(entry);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.program.ExitCode(true), 7);
  EXPECT_EQ(ReadBytes(game.parent_path() / "started.txt"), temp.path().string() + "\n--level\n1 2\n50%\n");
}

TEST(RunProgram, DesktopEntryWithoutProgramIsRefused) {
  TempFolder temp;
  const fs::path entry = temp / "link.desktop";
  WriteBytes(entry, "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
  RunResult result = RunProgram(entry);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

TEST(RunProgram, SteamAddressesNeedNoFile) {
  EXPECT_TRUE(IsStartable("steam://rungameid/570"));
  EXPECT_FALSE(IsStartable("steam://rungameid/570;rm"));
  EXPECT_FALSE(IsStartable("steam://install/570"));
}

// A Steam game starts through Steam's own command, else through the
// desktop's handler of the address; the address is the one argument, and
// what was started is not the game, so it is not watched.
TEST(RunProgram, SteamGamesStartThroughSteam) {
  TempFolder temp;
  const auto fakeCommand = [&temp](const char* name) {
    const fs::path program = temp / "bin" / name;
    WriteBytes(program,
               std::string("#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > \"") + (temp / "started").string() + "\"\n");
    fs::permissions(program, fs::perms::owner_all);
  };
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", (temp / "bin").c_str(), 1);
  for (const char* command : {"xdg-open", "steam"}) {
    fakeCommand(command);
    fs::remove(temp / "started");
    RunResult result = RunProgram("steam://rungameid/570");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.program.Watchable());
    for (int i = 0; i < 500 && ReadBytes(temp / "started").empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // With both there, Steam's own command is used.
    EXPECT_EQ(ReadBytes(temp / "started"), (temp / "bin" / command).string() + "|steam://rungameid/570|");
  }
  fs::remove_all(temp / "bin");
  EXPECT_FALSE(RunProgram("steam://rungameid/570").ok);  // neither: the system's reason
  ::setenv("PATH", oldPath.c_str(), 1);
}
#endif

// What the add dialog accepts as a game's program, as this system knows
// programs.
TEST(RunProgram, ProgramFiles) {
  TempFolder temp;
  WriteBytes(temp / "game.exe", "MZ");
  WriteBytes(temp / "notes.txt", "text");
  WriteBytes(temp / "entry.desktop", "[Desktop Entry]\nName=Game\nExec=/bin/true\n");
  fs::create_directories(temp / "folder.exe");
  EXPECT_EQ(CheckProgramFile(temp / "missing.exe"), ProgramFile::kMissing);
  EXPECT_EQ(CheckProgramFile(temp / "folder.exe"), ProgramFile::kNotProgram);
  EXPECT_EQ(CheckProgramFile(temp / "notes.txt"), ProgramFile::kNotProgram);
#ifdef _WIN32
  EXPECT_EQ(CheckProgramFile(temp / "game.exe"), ProgramFile::kProgram);
  EXPECT_EQ(CheckProgramFile(temp / "entry.desktop"), ProgramFile::kNotProgram);
  EXPECT_EQ(CheckProgramFile("steam://rungameid/570"), ProgramFile::kMissing);
#else
  // A program is a file the user may run, whatever its name.
  EXPECT_EQ(CheckProgramFile(temp / "game.exe"), ProgramFile::kNotProgram);
  fs::permissions(temp / "notes.txt", fs::perms::owner_exec, fs::perm_options::add);
  EXPECT_EQ(CheckProgramFile(temp / "notes.txt"), ProgramFile::kProgram);
  EXPECT_EQ(CheckProgramFile(temp / "entry.desktop"), ProgramFile::kProgram);
  EXPECT_EQ(CheckProgramFile("steam://rungameid/570"), ProgramFile::kProgram);
  EXPECT_EQ(CheckProgramFile(ProbeProgram()), ProgramFile::kProgram);
#endif
}

#ifndef _WIN32
TEST(ProgramIcon, NamedByTheDesktopEntryThatStartsTheProgram) {
  TempFolder temp;
  const fs::path game = InstallProbe(temp);
  const fs::path apps = temp / "data" / "applications";
  WriteBytes(apps / "a-other.desktop", "[Desktop Entry]\nName=Other\nExec=/usr/bin/other\nIcon=other\n");
  WriteBytes(apps / "b-same-name.desktop",
             "[Desktop Entry]\nName=Copy\nExec=/elsewhere/" + game.filename().string() + "\nIcon=by-name\n");
  WriteBytes(apps / "c-game.desktop", "[Desktop Entry]\nName=Game\nExec=\"" + game.string() + "\" %U\nIcon=my-game\n");
  WriteBytes(apps / "d-broken.desktop", "[Desktop Entry]\nName=Broken\nExec=\"/open quote\nIcon=broken\n");
  ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (temp / "none").c_str(), 1);

  // The entry that starts this very file wins over one of the same file name.
  auto icon = ProgramIconOf(game);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->themeName, "my-game");
  EXPECT_TRUE(icon->pixels.empty());

  fs::remove(apps / "c-game.desktop");
  icon = ProgramIconOf(game);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->themeName, "by-name");

  EXPECT_FALSE(ProgramIconOf(temp / "unknown"));
  // A desktop entry added as the game names its own icon.
  icon = ProgramIconOf(apps / "a-other.desktop");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->themeName, "other");
  EXPECT_FALSE(ProgramIconOf(apps / "d-broken.desktop"));
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_DATA_DIRS");
}
#else
TEST(ProgramIcon, FirstIconOfAnExecutableAsPixels) {
  // A program of the system that carries icons; our probe carries none.
  wchar_t folder[MAX_PATH] = {};
  ASSERT_NE(GetSystemDirectoryW(folder, MAX_PATH), 0u);
  const auto icon = ProgramIconOf(fs::path(folder) / "notepad.exe");
  ASSERT_TRUE(icon);
  EXPECT_GT(icon->width, 0);
  EXPECT_EQ(icon->pixels.size(), static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height));
  EXPECT_FALSE(ProgramIconOf(fs::path(folder) / "no-such-program.exe"));
}
#endif

TEST(RunProgram, DroppingAStartedProgramLeavesItRunning) {
  ASSERT_FALSE(ProbeProgram().empty());
  TempFolder temp;
  const fs::path game = InstallProbe(temp);
  {
    RunResult result = RunProgram(game);
    ASSERT_TRUE(result.ok) << result.error;
    StartedProgram moved = std::move(result.program);
    EXPECT_FALSE(result.program.Watchable());
    EXPECT_TRUE(moved.Watchable());
  }
  // The program still runs to its end and writes its record.
  for (int i = 0; i < 500 && ReadBytes(game.parent_path() / "started.txt").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(ReadBytes(game.parent_path() / "started.txt").empty());
}

}  // namespace
}  // namespace kelvo::platform
