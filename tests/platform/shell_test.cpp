// Program folder, single-instance lock and start entry: the OS pieces the
// program shell stands on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/asset_refresh.h"
#include "platform/autostart.h"
#include "platform/instance_lock.h"
#include "platform/program_folder.h"
#include "tests/platform/temp_folder.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// Writes a file as a package manager does: a new file renamed over the old.
void InstallFile(const fs::path& p, const std::string& text) {
  fs::path fresh = p;
  fresh += ".new";
  WriteFile(fresh, text);
  fs::rename(fresh, p);
}

// An installation of the program as the build lays it out: the program's
// files, the shipped scripts and kv360.ini, each file's text naming the
// version it came with (so every version has the same sizes).
void Install(const fs::path& bin, const std::string& version) {
  for (const char* file :
       {"skin/main_bg.png", "skin/tray.png", "pages/help.html", "joy/default/default.ini", "joy/default/default.png",
        "joy/360/360.ini", "joy/360/360.png", "joy_model.js", "script/default.kv", "kv360.ini", "game/game.json"}) {
    InstallFile(bin / file, std::string(file) + " " + version);
  }
  WriteFile(bin / "kelvo", "the program itself stays where it is");
}

#ifndef _WIN32
// Runs `check` as a user who cannot write the installation: as it is when
// the test runs unprivileged, else in a child that drops root (root writes
// anywhere). Exits with 0 when `check` returns true.
[[noreturn]] void ExitWithCheckAsUser(const std::function<bool()>& check) {
  if (::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      std::cerr << "cannot drop root\n";
      std::exit(2);
    }
  }
  std::exit(check() ? 0 : 1);
}

// Makes a tree read-only (or writable again) for everyone, as an installed
// package is.
void SetReadOnly(const fs::path& root, bool readOnly) {
  const fs::perms folder = readOnly ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                                    : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(root, folder);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) fs::permissions(entry.path(), folder);
  }
}

bool Expect(bool condition, const std::string& what) {
  if (!condition) std::cerr << "failed: " << what << "\n";
  return condition;
}
#endif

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
    EXPECT_EQ(second.state(), InstanceLock::State::kBusy);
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
  // Not held, and not "another instance runs" either: the system's reason.
  EXPECT_EQ(lock.state(), InstanceLock::State::kFailed);
  EXPECT_EQ(lock.failure(), InstanceLock::Failure::kSystem);
  EXPECT_FALSE(lock.reason().empty());
}

// Only a held lock means another instance; every other reason the file
// cannot be taken is a failure of its own, which the program reports.
TEST(InstanceLock, NameThatIsNoFileIsAFailureNotAnotherInstance) {
  TempFolder dir;
  const fs::path file = dir.path() / "kelvo.data";
  fs::create_directories(file);
  InstanceLock folder(file);
  EXPECT_EQ(folder.state(), InstanceLock::State::kFailed);
  EXPECT_EQ(folder.failure(), InstanceLock::Failure::kNotAFile);
  EXPECT_TRUE(fs::is_directory(file));
}

#ifndef _WIN32
TEST(InstanceLock, LinksAndPipesAreRefusedWithoutFollowingOrWaiting) {
  TempFolder dir;
  const fs::path file = dir.path() / "kelvo.data";
  // A dangling link would make the program create its target.
  const fs::path target = dir.path() / "elsewhere" / "created-by-kelvo";
  fs::create_directories(target.parent_path());
  fs::create_symlink(target, file);
  {
    InstanceLock lock(file);
    EXPECT_EQ(lock.state(), InstanceLock::State::kFailed);
    EXPECT_EQ(lock.failure(), InstanceLock::Failure::kLink);
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(file));

  // A pipe of that name neither holds the start up nor counts as a lock.
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  InstanceLock pipe(file);
  EXPECT_EQ(pipe.state(), InstanceLock::State::kFailed);
  EXPECT_EQ(pipe.failure(), InstanceLock::Failure::kNotAFile);
}

// After a run as root the lock file belongs to root; an ordinary user's
// next start still takes the lock (flock needs no write access), and a
// read-only folder without the file is a failure with the system's reason.
TEST(InstanceLock, LockFileTheUserMayOnlyReadStillLocks) {
  TempFolder dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const fs::path file = dir.path() / "kelvo.data";
  WriteFile(file, "");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const fs::path missing = dir.path() / "other.data";
  EXPECT_EXIT(ExitWithCheckAsUser([&] {
                InstanceLock lock(file);
                bool ok = Expect(lock.held(), "read-only lock file held");
                InstanceLock second(file);
                ok = Expect(second.state() == InstanceLock::State::kBusy, "second holder busy") && ok;
                InstanceLock none(missing);
                ok = Expect(none.state() == InstanceLock::State::kFailed, "no file in a read-only folder") && ok;
                return Expect(!none.reason().empty(), "reason given") && ok;
              }),
              ::testing::ExitedWithCode(0), "");
}
#endif

#ifndef _WIN32
// The probe never opens a name that exists: a link planted under the old
// probe name would have had its target truncated.
TEST(ProgramFolder, WriteProbeLeavesWhatIsInTheFolderAlone) {
  TempFolder dir;
  const fs::path target = dir.path() / "precious";
  WriteFile(target, "keep me");
  fs::create_symlink(target, dir.path() / ".kelvo-write-probe");
  EXPECT_TRUE(IsWritableFolder(dir.path()));
  EXPECT_EQ(ReadFile(target), "keep me");
  EXPECT_TRUE(fs::is_symlink(dir.path() / ".kelvo-write-probe"));
  // Nothing of the probe stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}
#endif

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

TEST(ProgramFolder, UpgradeRefreshesTheProgramsFilesAndKeepsTheUsers) {
  TempFolder dir;
  const fs::path installed = dir.path() / "bin";
  const fs::path user = dir.path() / "user";
  const std::vector<fs::path> sources = {installed};
  Install(installed, "v1");
  ASSERT_TRUE(UpdateUserFolder(sources, user));
  EXPECT_EQ(ReadFile(user / "skin" / "main_bg.png"), "skin/main_bg.png v1");
  EXPECT_EQ(ReadFile(user / "script" / "default.kv"), "script/default.kv v1");
  EXPECT_FALSE(fs::exists(user / "kelvo"));
  ASSERT_TRUE(fs::exists(user / kAssetStampName));

  // The user's own files and changes.
  WriteFile(user / "script" / "default.kv", "my script");
  WriteFile(user / "kv360.ini", "[Pov下]\nA=1\n");
  WriteFile(user / "game" / "game.json", "my games");
  WriteFile(user / "system", "[SYSTEM]\nClose=0\n");
  WriteFile(user / "login", "[Accounts]\n");
  WriteFile(user / "joy" / "360" / "360.ini", "my buttons");
  WriteFile(user / "joy" / "mine" / "mine.ini", "a model of my own");
  WriteFile(user / "skin" / "extra.png", "added by the user");

  // An upgrade: every shipped file is new, and some files are added.
  Install(installed, "v2");
  WriteFile(installed / "skin" / "new.png", "skin/new.png v2");
  WriteFile(installed / "joy" / "default" / "side.png", "joy/default/side.png v2");
  ASSERT_TRUE(UpdateUserFolder(sources, user));

  struct Expected {
    const char* file;
    const char* text;
  } cases[] = {
      {"skin/main_bg.png", "skin/main_bg.png v2"},
      {"skin/tray.png", "skin/tray.png v2"},
      {"skin/new.png", "skin/new.png v2"},
      {"skin/extra.png", "added by the user"},
      {"pages/help.html", "pages/help.html v2"},
      {"joy_model.js", "joy_model.js v2"},
      {"joy/default/default.ini", "joy/default/default.ini v2"},
      {"joy/default/side.png", "joy/default/side.png v2"},
      // The user changed one file of this model: the folder stays as it was.
      {"joy/360/360.ini", "my buttons"},
      {"joy/360/360.png", "joy/360/360.png v1"},
      {"joy/mine/mine.ini", "a model of my own"},
      {"script/default.kv", "my script"},
      {"kv360.ini", "[Pov下]\nA=1\n"},
      {"game/game.json", "my games"},
      {"system", "[SYSTEM]\nClose=0\n"},
      {"login", "[Accounts]\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFile(user / c.file), c.text) << c.file;

  // Changed after the upgrade, a program file is the user's from then on.
  WriteFile(user / "skin" / "tray.png", "my tray icon");
  ASSERT_TRUE(UpdateUserFolder(sources, user));
  Install(installed, "v3");
  ASSERT_TRUE(UpdateUserFolder(sources, user));
  EXPECT_EQ(ReadFile(user / "skin" / "tray.png"), "my tray icon");
  EXPECT_EQ(ReadFile(user / "skin" / "main_bg.png"), "skin/main_bg.png v3");
  EXPECT_EQ(ReadFile(user / "joy" / "360" / "360.png"), "joy/360/360.png v1");

  // No temporary file is left behind.
  for (const auto& entry : fs::recursive_directory_iterator(user)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

TEST(ProgramFolder, StartAfterWhichNothingChangedReadsNoInstalledFile) {
  TempFolder dir;
  const fs::path installed = dir.path() / "bin";
  const fs::path user = dir.path() / "user";
  const std::vector<fs::path> sources = {installed};
  Install(installed, "v1");
  // Program files: skin 2, pages 1, joy 4, joy_model.js 1.
  constexpr std::size_t kProgramFiles = 8;
  auto refresh = [&] {
    RefreshCounts counts;
    EXPECT_TRUE(UpdateUserFolder(sources, user, &counts));
    return counts.filesRead;
  };
  EXPECT_EQ(refresh(), kProgramFiles);
  EXPECT_EQ(refresh(), 0U);
  EXPECT_EQ(refresh(), 0U);

  // The same installation unpacked again: read once, nothing replaced, and
  // the next start reads nothing again.
  WriteFile(user / "skin" / "tray.png", "my tray icon");
  Install(installed, "v1");
  EXPECT_EQ(refresh(), kProgramFiles);
  EXPECT_EQ(ReadFile(user / "skin" / "tray.png"), "my tray icon");
  EXPECT_EQ(refresh(), 0U);

  // A stamp of an older program (no listing) or a damaged listing: read once.
  for (const std::string line : {"", "listing 0123456789abcdef\n", "listing \xff\n"}) {
    std::string stamp = ReadFile(user / kAssetStampName);
    const std::size_t at = stamp.find("listing ");
    ASSERT_NE(at, std::string::npos);
    stamp.replace(at, stamp.find('\n', at) + 1 - at, line);
    WriteFile(user / kAssetStampName, stamp);
    EXPECT_EQ(refresh(), kProgramFiles) << line;
    EXPECT_EQ(refresh(), 0U) << line;
  }

  // An upgrade of the same sizes at once: seen, and the program's files follow.
  Install(installed, "v2");
  EXPECT_EQ(refresh(), kProgramFiles);
  EXPECT_EQ(ReadFile(user / "skin" / "main_bg.png"), "skin/main_bg.png v2");
  EXPECT_EQ(ReadFile(user / "skin" / "tray.png"), "my tray icon");
  EXPECT_EQ(refresh(), 0U);

  // A program file the user deleted comes back, reading that file alone.
  fs::remove(user / "pages" / "help.html");
  EXPECT_EQ(refresh(), 1U);
  EXPECT_EQ(ReadFile(user / "pages" / "help.html"), "pages/help.html v2");
}

TEST(ProgramFolder, FolderWithoutAUsableStampKeepsWhatTheUserMayHaveEdited) {
  // Folders seeded before stamps existed, and stamps as damage leaves them.
  const std::string huge(5 * 1024 * 1024, 'x');
  const std::string stamps[] = {
      "(none)", "", "kelvo-assets 1\nbund", std::string("\xff\xfe\0garbage\n", 11), "kelvo-assets 9\nbundle 0\n", huge};
  for (const std::string& stamp : stamps) {
    TempFolder dir;
    const fs::path installed = dir.path() / "bin";
    const fs::path user = dir.path() / "user";
    const std::vector<fs::path> sources = {installed};
    Install(installed, "v1");
    ASSERT_TRUE(SeedFolder(installed, user, kSeedEntries));
    if (stamp != "(none)") WriteFile(user / kAssetStampName, stamp);
    WriteFile(user / "joy" / "default" / "default.ini", "edited or old: nobody can tell");
    WriteFile(user / "joy_model.js", "edited or old: nobody can tell");
    Install(installed, "v2");
    ASSERT_TRUE(UpdateUserFolder(sources, user));
    const std::string label = stamp.substr(0, 16);
    // The program's look follows the installation; what users edit stays.
    EXPECT_EQ(ReadFile(user / "skin" / "main_bg.png"), "skin/main_bg.png v2") << label;
    EXPECT_EQ(ReadFile(user / "pages" / "help.html"), "pages/help.html v2") << label;
    EXPECT_EQ(ReadFile(user / "joy" / "default" / "default.ini"), "edited or old: nobody can tell") << label;
    EXPECT_EQ(ReadFile(user / "joy" / "default" / "default.png"), "joy/default/default.png v1") << label;
    EXPECT_EQ(ReadFile(user / "joy_model.js"), "edited or old: nobody can tell") << label;
    EXPECT_EQ(ReadFile(user / "script" / "default.kv"), "script/default.kv v1") << label;
    // An old copy of a model folder cannot be told from a tuned one: kept.
    EXPECT_EQ(ReadFile(user / "joy" / "360" / "360.png"), "joy/360/360.png v1") << label;
  }
}

#ifndef _WIN32
TEST(ProgramFolder, ReadOnlyInstallationRunsFromASeededUserFolder) {
  TempFolder dir;
  const fs::path bin = dir.path() / "bin";
  const fs::path user = dir.path() / "home" / "kelvo";
  Install(bin, "v1");
  SetReadOnly(bin, true);
  // The user (possibly another one than the test's) may create its folder.
  fs::permissions(dir.path(), fs::perms::all);

  EXPECT_EXIT(ExitWithCheckAsUser([&] {
                bool ok = Expect(!IsWritableFolder(bin), "installation is read-only");
                ok = Expect(ChooseProgramFolder(bin, user) == user, "user folder chosen") && ok;
                ok = Expect(ReadFile(user / "script" / "default.kv") == "script/default.kv v1", "scripts") && ok;
                ok = Expect(ReadFile(user / "joy" / "360" / "360.png") == "joy/360/360.png v1", "models") && ok;
                ok = Expect(ReadFile(user / "skin" / "main_bg.png") == "skin/main_bg.png v1", "skin") && ok;
                ok = Expect(!fs::exists(user / "kelvo"), "program not copied") && ok;
                // Copies of read-only files are the user's to change.
                std::ofstream(user / "script" / "default.kv", std::ios::binary) << "my script";
                return Expect(ReadFile(user / "script" / "default.kv") == "my script", "script writable") && ok;
              }),
              ::testing::ExitedWithCode(0), "");

  // The package is upgraded; the next start refreshes the program's files.
  SetReadOnly(bin, false);
  Install(bin, "v2");
  SetReadOnly(bin, true);
  EXPECT_EXIT(ExitWithCheckAsUser([&] {
                bool ok = Expect(ChooseProgramFolder(bin, user) == user, "user folder chosen again");
                ok = Expect(ReadFile(user / "skin" / "main_bg.png") == "skin/main_bg.png v2", "skin refreshed") && ok;
                ok =
                    Expect(ReadFile(user / "joy" / "360" / "360.png") == "joy/360/360.png v2", "model refreshed") && ok;
                return Expect(ReadFile(user / "script" / "default.kv") == "my script", "script kept") && ok;
              }),
              ::testing::ExitedWithCode(0), "");
  SetReadOnly(bin, false);
}
#endif

// A package puts the program in <prefix>/bin and its files in
// <prefix>/share/kelvo. That bin folder is never the program folder, even
// for a user who may write there (root): the files go to the user folder.
TEST(ProgramFolder, InstalledLayoutRunsFromTheUserFolderEvenWhenBinIsWritable) {
  TempFolder dir;
  const fs::path prefix = dir.path() / "usr";
  const fs::path bin = prefix / "bin";
  const fs::path user = dir.path() / "home" / "kelvo";
  WriteFile(bin / "kelvo", "the program");
  WriteFile(bin / "kvtool", "the tool");
  Install(prefix / "share" / "kelvo", "v1");
  fs::remove(prefix / "share" / "kelvo" / "kelvo");

  EXPECT_TRUE(IsInstalledLayout(bin));
  EXPECT_EQ(InstalledDataFolder(bin), prefix / "share" / "kelvo");
  EXPECT_EQ(ChooseProgramFolder(bin, user), user);
  EXPECT_EQ(ReadFile(user / "script" / "default.kv"), "script/default.kv v1");
  EXPECT_EQ(ReadFile(user / "joy_model.js"), "joy_model.js v1");
  EXPECT_FALSE(fs::exists(user / "kelvo"));
  EXPECT_FALSE(fs::exists(user / "kvtool"));
  // Nothing is written beside the installed program.
  EXPECT_FALSE(fs::exists(bin / "script"));
  // Without a user folder the installed files still serve, read-only.
  EXPECT_EQ(ChooseProgramFolder(bin, {}), prefix / "share" / "kelvo");
}

// A build folder and a portable copy hold the model table beside the
// program, whatever lies in ../share/kelvo.
TEST(ProgramFolder, FolderWithItsOwnFilesIsNoInstalledLayout) {
  TempFolder dir;
  const fs::path bin = dir.path() / "bin";
  Install(bin, "v1");
  Install(dir.path() / "share" / "kelvo", "v0");
  EXPECT_FALSE(IsInstalledLayout(bin));
  EXPECT_EQ(ChooseProgramFolder(bin, dir.path() / "user"), bin);
  EXPECT_FALSE(fs::exists(dir.path() / "user"));
  // Nothing anywhere: no installation either.
  EXPECT_FALSE(IsInstalledLayout(dir.path() / "empty" / "bin"));
}

TEST(ProgramFolder, OutputLibraryIsFoundBesideTheProgramElseInLibKelvo) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // under the prefix
    const char* expected;            // folder, relative to the prefix
  };
  const Case cases[] = {
      {"build folder", {"bin/libKV.so"}, "bin"},
      {"installation", {"lib/kelvo/libKV.so"}, "lib/kelvo"},
      {"both: the program's own folder wins", {"bin/libKV.so", "lib/kelvo/libKV.so"}, "bin"},
      {"none: the program's folder, where loading then fails", {}, "bin"},
      {"a folder of that name is no library", {"lib/kelvo/libKV.so/x"}, "bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::create_directories(dir.path() / "bin");
    for (const char* file : c.files) WriteFile(dir.path() / file, "library");
    EXPECT_EQ(LibraryFolder(dir.path() / "bin", "libKV.so"), dir.path() / c.expected);
  }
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
