// Program folder, single-instance lock and start entry: the OS pieces the
// program shell stands on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/autostart.h"
#include "platform/instance_lock.h"
#include "platform/program_folder.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;
using namespace kelvo::platform;

namespace {

using kelvo::testing::TempFolder;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
  TempFolder dir;
  const fs::path file = LockFileFor(dir.path() / "kelvo.exe");
  EXPECT_EQ(file.filename(), "kelvo.data");
  {
    InstanceLock first(file);
    ASSERT_TRUE(first.held());
    InstanceLock second(file);
    EXPECT_FALSE(second.held());
  }
  // The file stays on disk and the next start succeeds.
  EXPECT_TRUE(fs::exists(file));
  InstanceLock again(file);
  EXPECT_TRUE(again.held());
}

TEST(InstanceLock, MissingFolderMeansNotHeld) {
  TempFolder dir;
  InstanceLock lock(dir.path() / "no" / "such" / "kelvo.data");
  EXPECT_FALSE(lock.held());
}

TEST(ProgramFolder, WritableExecutableFolderIsUsedAsItIs) {
  TempFolder dir;
  const fs::path exe = dir.path() / "bin";
  fs::create_directories(exe);
  EXPECT_EQ(ChooseProgramFolder(exe, dir.path() / "user"), exe);
  EXPECT_FALSE(fs::exists(dir.path() / "user"));
  EXPECT_FALSE(fs::exists(exe / ".kelvo-write-probe"));
}

TEST(ProgramFolder, SeedingCopiesShippedFilesAndKeepsTheUsersOwn) {
  TempFolder dir;
  const fs::path from = dir.path() / "installed";
  const fs::path to = dir.path() / "user";
  WriteFile(from / "joy" / "default" / "default.ini", "[1]\nx=1\n");
  WriteFile(from / "joy_model.js", "{\"Joy\":{}}");
  WriteFile(from / "script" / "a.kv", "shipped");
  WriteFile(from / "kelvo", "the program itself is not copied");
  WriteFile(to / "script" / "a.kv", "edited by the user");

  EXPECT_TRUE(SeedFolder(from, to, kSeedEntries));
  EXPECT_EQ(ReadFile(to / "joy" / "default" / "default.ini"), "[1]\nx=1\n");
  EXPECT_TRUE(fs::exists(to / "joy_model.js"));
  EXPECT_EQ(ReadFile(to / "script" / "a.kv"), "edited by the user");
  EXPECT_FALSE(fs::exists(to / "kelvo"));
}

TEST(ProgramFolder, ExecutableOfThisTestIsFound) {
  const fs::path exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(fs::exists(exe));
  EXPECT_NE(exe.filename().string().find("platform_shell_test"), std::string::npos);
}

TEST(AutoRun, CommandTexts) {
  EXPECT_EQ(RunCommand(fs::path("C:/Kelvo/kelvo.exe"), ""), "\"C:/Kelvo/kelvo.exe\" ");
  EXPECT_EQ(RunCommand(fs::path("/opt/kelvo"), "-x"), "\"/opt/kelvo\" -x");

  struct Case {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/kelvo/kelvo", "\"/opt/kelvo/kelvo\""},
      {"/home/a b/kelvo", "\"/home/a b/kelvo\""},
      {"/x/$HOME`id`/k", "\"/x/\\\\$HOME\\\\`id\\\\`/k\""},
      {"/x/100%/k", "\"/x/100%%/k\""},
      {"/x/a\"b/k", "\"/x/a\\\\\"b/k\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecValue(fs::path(c.path), ""), c.exec) << c.path;
}

// The real store of this platform: the desktop entry under a private
// XDG_CONFIG_HOME on Linux, the registry of the Wine prefix on Windows.
TEST(AutoRun, EnableWritesTheEntryAndDisableRemovesIt) {
  TempFolder dir;
#ifndef _WIN32
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
#endif
  const std::string name = "KelvoShellTest";
  const fs::path program = dir.path() / "kelvo dir" / "kelvo.exe";
  SetAutoRun(name, program, "", false);
  EXPECT_FALSE(ReadAutoRun(name).has_value());

  ASSERT_TRUE(SetAutoRun(name, program, "", true));
  const auto stored = ReadAutoRun(name);
  ASSERT_TRUE(stored.has_value());
#ifdef _WIN32
  EXPECT_EQ(*stored, RunCommand(program, ""));
#else
  EXPECT_EQ(*stored, DesktopExecValue(program, ""));
  const std::string entry = ReadFile(dir.path() / "autostart" / "kelvoshelltest.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
#endif
  // Enabling twice keeps one entry; disabling twice reports success both times.
  EXPECT_TRUE(SetAutoRun(name, program, "", true));
  EXPECT_EQ(ReadAutoRun(name), stored);
#ifndef _WIN32
  // (The registry holds one value per name; the autostart folder could
  // hold two files, or one file could hold two commands.)
  std::size_t entries = 0;
  for (const auto& file : fs::directory_iterator(dir.path() / "autostart")) {
    (void)file;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  const std::string again = ReadFile(dir.path() / "autostart" / "kelvoshelltest.desktop");
  EXPECT_EQ(again, entry);
  std::size_t execLines = 0;
  for (std::size_t at = again.find("\nExec="); at != std::string::npos; at = again.find("\nExec=", at + 1)) ++execLines;
  EXPECT_EQ(execLines, 1u);
#endif
  EXPECT_TRUE(SetAutoRun(name, program, "", false));
  EXPECT_FALSE(ReadAutoRun(name).has_value());
  EXPECT_TRUE(SetAutoRun(name, program, "", false));
}
