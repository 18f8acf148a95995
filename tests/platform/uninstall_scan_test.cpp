/*
 * Checks how installed programs turn into text lines of the form
 * "DisplayName=...;UninstallString=...", with the fields joined by semicolons. The tests climb
 * from single parsers fed with strings, through a scan of folders made for the test, to
 * GetUninstallList, which does the whole lookup on the running system. The order of the lines is
 * part of what the list tests expect, not just their presence. Tests of GetUninstallList change
 * state outside themselves, environment variables on Linux and registry keys on Windows, so they
 * set it up, take the list, put the state back and then compare. The registry tests write below
 * HKEY_LOCAL_MACHINE and need the rights for that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/uninstall_scan.h"
#include "platform/uninstall_scan_sources.h"
#include "tests/platform/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kelvo::platform {
namespace {

using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

// UninstallString here is a folder with a closing slash, not a command:
// Exec=/opt/game-one/bin/run.sh %u gives /opt/game-one/bin/. A Path that is not empty wins over
// Exec, so the entry run through /usr/bin/env yields /srv/work/. A program named without a folder
// leaves the name alone in the line.
TEST(UninstallScan, DesktopEntries) {
  const struct {
    const char* text;
    // nullopt means that the entry gives no line at all: it is a link, is hidden, has no Name, or
    // has no [Desktop Entry] group. A missing Type does not rule an entry out.
    std::optional<std::string> line;
  } cases[] = {
      {"[Desktop Entry]\nType=Application\nName=Game One\nExec=/opt/game-one/bin/run.sh %u\n",
       "DisplayName=Game One;UninstallString=/opt/game-one/bin/"},
      {"[Desktop Entry]\nName=Quoted\nExec=\"/opt/q dir/q\" --x\nPath=\n",
       "DisplayName=Quoted;UninstallString=/opt/q dir/"},
      {"[Desktop Entry]\nName=Work\nPath=/srv/work\nExec=/usr/bin/env work\n",
       "DisplayName=Work;UninstallString=/srv/work/"},
      {"[Desktop Entry]\nName=Relative\nExec=steam steam://run/1\n", "DisplayName=Relative"},
      {"[Desktop Entry]\nName=Link\nType=Link\nURL=http://x\n", std::nullopt},
      {"[Desktop Entry]\nName=Gone\nHidden=true\nExec=/a/b\n", std::nullopt},
      {"[Desktop Entry]\nExec=/a/b\n", std::nullopt},
      {"[Other]\nName=Wrong group\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UninstallLineFromDesktopEntry(c.text), c.line) << c.text;
}

TEST(UninstallScan, SteamManifests) {
#ifndef _WIN32  // library paths are absolute Linux paths
  // The raw string holds two backslashes before Lib, and VDF reads them as one escaped backslash,
  // hence the single one in the expected path. The relative path of library "2" is dropped.
  const std::string vdf = R"("libraryfolders" { "0" { "path" "/home/u/.local/share/Steam" "apps" { } }
    "1" { "path"  "/mnt/games/Steam\\Lib" } "2" { "path" "relative" } })";
  EXPECT_EQ(SteamLibraryFolders(vdf),
            (std::vector<std::filesystem::path>{"/home/u/.local/share/Steam", "/mnt/games/Steam\\Lib"}));
#endif

  const std::filesystem::path lib = "/mnt/games";
  // The folder is built as library, steamapps/common, installdir and a closing slash; the appid
  // follows as a field of its own.
  EXPECT_EQ(
      UninstallLineFromSteamManifest(R"("AppState" { "appid" "70" "name" "Half-Life" "installdir" "Half-Life" })", lib),
      "DisplayName=Half-Life;UninstallString=/mnt/games/steamapps/common/Half-Life/;SteamAppId=70");
  // A number that is no number is left out: the game is still found by its folder.
  for (const char* appid : {"", "7 0", "70;x=1", "-70", "123456789012345678901"}) {
    // Each appid is spliced into the manifest as it stands. "70;x=1" would add a field of its own
    // to the line, and the last one, with 21 digits, is beyond what 64 bits can hold.
    EXPECT_EQ(UninstallLineFromSteamManifest(
                  std::string(R"("AppState" { "appid" ")") + appid + R"(" "name" "HL" "installdir" "HL" })", lib),
              "DisplayName=HL;UninstallString=/mnt/games/steamapps/common/HL/")
        << appid;
  }
  // An installdir must stay below steamapps/common, name and installdir are both needed, and a
  // name with a semicolon could not be told from the start of another field.
  for (const char* hostile : {R"("name" "X" "installdir" "..")", R"("name" "X" "installdir" "../../etc")",
                              R"("name" "X")", R"("installdir" "X")", R"("name" "a;b" "installdir" "X")"}) {
    EXPECT_EQ(UninstallLineFromSteamManifest(hostile, lib), std::nullopt) << hostile;
  }
}

TEST(UninstallScan, ScansFolders) {
  TempFolder folder;
  WriteBytes(folder / "apps" / "b.desktop", "[Desktop Entry]\nName=Bravo\nExec=/opt/b/b\n");
  WriteBytes(folder / "apps" / "a.desktop", "[Desktop Entry]\nName=Alpha\nExec=/opt/a/a\n");
  WriteBytes(folder / "apps" / "notes.txt", "[Desktop Entry]\nName=Not an entry\n");
  const auto steam = folder / "Steam";
  const auto other = folder / "Other Library";
  // Written with forward slashes, because a native Windows path has backslashes, which VDF takes
  // as escapes. The file lists only the other library, yet the game in the Steam folder itself is
  // expected too: the root counts as a library without being named.
  WriteBytes(steam / "steamapps" / "libraryfolders.vdf",
             "\"libraryfolders\" { \"1\" { \"path\" \"" + other.generic_string() + "\" } }");
  WriteBytes(steam / "steamapps" / "appmanifest_10.acf", R"("AppState" { "name" "Counter" "installdir" "cs" })");
  WriteBytes(other / "steamapps" / "appmanifest_20.acf", R"("AppState" { "name" "Portal" "installdir" "Portal" })");

  // The missing folder is passed on purpose: it must add nothing and not stop the scan. Alpha is
  // expected before Bravo although b.desktop was written first, so the result must not hang on the
  // order of creation. Desktop entries come before Steam games, and notes.txt is passed over
  // despite its valid text.
  const auto lines = ScanUninstallSources({{folder / "apps", folder / "missing"}, {steam}});
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "DisplayName=Alpha;UninstallString=/opt/a/",
                "DisplayName=Bravo;UninstallString=/opt/b/",
                "DisplayName=Counter;UninstallString=" + (steam / "steamapps/common/cs").generic_string() + "/",
                "DisplayName=Portal;UninstallString=" + (other / "steamapps/common/Portal").generic_string() + "/",
            }));
}

// Where a Linux machine keeps its desktop entries and Steam libraries, as the
// environment names them (a null value is unset).
TEST(UninstallScan, DefaultFoldersFollowTheEnvironment) {
  using Folders = std::vector<std::string>;
  const struct {
    const char* what;
    // These stand for HOME, XDG_DATA_HOME and XDG_DATA_DIRS. The last is a list split at colons:
    // "share::/usr/share:" gives "share", "", "/usr/share" and "", of which only the absolute one
    // stays. The default folders step in only when the variable is unset or empty.
    const char *home, *dataHome, *dataDirs;
    // The user's own folder comes before the system's. The .var/app Steam folder hangs on HOME
    // alone, so it stays when XDG_DATA_HOME moves the first one and is gone when only
    // XDG_DATA_HOME is set.
    Folders applications, steam;
  } cases[] = {
      {"nothing set but HOME",
       "/home/ana",
       nullptr,
       nullptr,
       {"/home/ana/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"},
       {"/home/ana/.local/share/Steam", "/home/ana/.var/app/com.valvesoftware.Steam/.local/share/Steam"}},
      {"XDG folders set",
       "/home/ana",
       "/data/ana",
       "/opt/share:/usr/share",
       {"/data/ana/applications", "/opt/share/applications", "/usr/share/applications"},
       {"/data/ana/Steam", "/home/ana/.var/app/com.valvesoftware.Steam/.local/share/Steam"}},
      {"relative and empty values are ignored",
       "/home/ana",
       "ana/data",
       "share::/usr/share:",
       {"/home/ana/.local/share/applications", "/usr/share/applications"},
       {"/home/ana/.local/share/Steam", "/home/ana/.var/app/com.valvesoftware.Steam/.local/share/Steam"}},
      {"empty XDG_DATA_DIRS means the default",
       "/home/ana",
       "",
       "",
       {"/home/ana/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"},
       {"/home/ana/.local/share/Steam", "/home/ana/.var/app/com.valvesoftware.Steam/.local/share/Steam"}},
      {"no home folder: the system's entries only",
       nullptr,
       nullptr,
       nullptr,
       {"/usr/local/share/applications", "/usr/share/applications"},
       {}},
      {"XDG_DATA_HOME without HOME",
       nullptr,
       "/data/ana",
       nullptr,
       {"/data/ana/applications", "/usr/local/share/applications", "/usr/share/applications"},
       {"/data/ana/Steam"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UninstallSources sources = DefaultUninstallSources(c.home, c.dataHome, c.dataDirs);
    Folders applications, steam;
    // This test runs on Windows too, where joined paths get backslashes; the generic form keeps
    // one set of expected strings for both.
    for (const auto& f : sources.application_folders) applications.push_back(f.generic_string());
    for (const auto& f : sources.steam_roots) steam.push_back(f.generic_string());
    EXPECT_EQ(applications, c.applications);
    EXPECT_EQ(steam, c.steam);
  }
}

#ifndef _WIN32
// The real lookup reads the environment: a home folder with an entry in its
// applications folder and a game in its Steam library.
TEST(UninstallScan, InstalledProgramsOfTheHomeFolder) {
  TempFolder folder;
  const auto home = folder / "home";
  WriteBytes(home / ".local/share/applications/racer.desktop", "[Desktop Entry]\nName=Racer\nExec=/opt/racer/run\n");
  WriteBytes(home / ".local/share/Steam/steamapps/appmanifest_7.acf",
             R"("AppState" { "name" "Portal" "installdir" "Portal" })");
  WriteBytes(folder / "system/applications/viewer.desktop", "[Desktop Entry]\nName=Viewer\nExec=/usr/bin/viewer\n");

  struct Saved {
    const char* name;
    // Empty when the variable was not set, so that it is unset again afterwards rather than left
    // as an empty string.
    std::optional<std::string> value;
  } saved[] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}, {"XDG_DATA_DIRS", {}}};
  for (auto& s : saved) {
    // The value is copied into a string, as the pointer from getenv may no longer hold once setenv
    // changes the variable.
    if (const char* v = std::getenv(s.name)) s.value = v;
  }
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("XDG_DATA_DIRS", (folder / "system").c_str(), 1);
  // Must run between setting the variables and restoring them, since the lookup reads them during
  // this call.
  const auto lines = GetUninstallList();
  for (const auto& s : saved) {
    if (s.value) {
      ::setenv(s.name, s.value->c_str(), 1);
    } else {
      ::unsetenv(s.name);
    }
  }
  // XDG_DATA_HOME is unset, so the user's entry is found through HOME; the system's entry follows
  // it, and the Steam game comes last.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "DisplayName=Racer;UninstallString=/opt/racer/",
                       "DisplayName=Viewer;UninstallString=/usr/bin/",
                       "DisplayName=Portal;UninstallString=" +
                           (home / ".local/share/Steam/steamapps/common/Portal").generic_string() + "/",
                   }));
}
#endif

#ifdef _WIN32
// Writes uninstall keys into the 32-bit view and finds their lines, with the
// sub-keys' lines before their parent's and the Path fallback.
TEST(UninstallScan, RegistryThirtyTwoBitView) {
  const std::wstring base = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KelvoTest";
  const auto put = [](const std::wstring& key, const wchar_t* name, const std::wstring& value, DWORD type) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    // A null name makes the key without any value in it, as for the Empty sub-key.
    if (name) {
      // The size is in bytes and counts the closing null: D:\Child has 8 characters, so (8 + 1) *
      // 2 = 18 bytes are written.
      RegSetValueExW(handle, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(handle);
  };
  put(base, L"DisplayName", L"Kelvo Parent", REG_SZ);
  put(base, L"UninstallString", L"\"C:\\Games\\Parent\\unins000.exe\" /S", REG_SZ);
  put(base + L"\\Child", L"DisplayName", L"\x6E38\x620F Child", REG_SZ);
  put(base + L"\\Child", L"Path", L"D:\\Child", REG_SZ);
  put(base + L"\\NoName", L"Path", L"E:\\NoName", REG_SZ);
  put(base + L"\\Empty", nullptr, L"", REG_SZ);

  const auto lines = GetUninstallList();
  // Gives the line's position in the list, or the list's size when it is not there.
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  const auto parent = at("DisplayName=Kelvo Parent;UninstallString=\"C:\\Games\\Parent\\unins000.exe\" /S");
  // The registry's UTF-16 text comes out as UTF-8: U+6E38 becomes E6 B8 B8 and U+620F becomes E6
  // 88 8F.
  const auto child = at("DisplayName=\xE6\xB8\xB8\xE6\x88\x8F Child;Path=D:\\Child");
  const auto no_name = at("Path=E:\\NoName");
  const auto end = static_cast<std::ptrdiff_t>(lines.size());
  // This must hold for the next two checks to mean anything: once the parent is known to be in the
  // list, a smaller position also proves that the sub-key's line was found.
  EXPECT_LT(parent, end);
  EXPECT_LT(child, parent);
  EXPECT_LT(no_name, parent);
  // RegDeleteTreeW takes no view flag, so the 32-bit view is named by its Wow6432Node path. A
  // "Kelvo Parent" line left behind would also pass the name filter of RegistryViewsAndTheUser.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                 L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KelvoTest");
}

// Where Windows keeps uninstall entries today: 32-bit and 64-bit programs in
// the machine's two views, per-user installs in the user's hive. Each case
// writes its entries, then looks for its lines in the list.
TEST(UninstallScan, RegistryViewsAndTheUser) {
  struct Entry {
    HKEY root;
    REGSAM view;
    const wchar_t* key;  // below ...\Uninstall
    const wchar_t* name;
    const wchar_t* path;
  };
  const std::wstring uninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  const Entry entries[] = {
      {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"KelvoViewA", L"Kelvo Old Game", L"C:\\Old"},
      {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"KelvoViewB", L"Kelvo Twice", L"C:\\Twice"},
      {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"KelvoViewC", L"Kelvo New Game", L"C:\\New"},
      // The same program in the other view too: listed once.
      {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"KelvoViewD", L"Kelvo Twice", L"C:\\Twice"},
      // The same name elsewhere is another program.
      {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"KelvoViewE", L"Kelvo Old Game", L"D:\\Old"},
      {HKEY_CURRENT_USER, 0, L"KelvoViewF", L"Kelvo User Game", L"C:\\Users\\me\\Game"},
      {HKEY_CURRENT_USER, 0, L"KelvoViewG", L"Kelvo New Game", L"C:\\New"},
  };
  for (const Entry& e : entries) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(e.root, (uninstall + e.key).c_str(), 0, nullptr, 0, KEY_WRITE | e.view, nullptr, &handle,
                              nullptr),
              ERROR_SUCCESS);
    for (const auto& [value, text] : {std::pair{L"DisplayName", e.name}, std::pair{L"Path", e.path}}) {
      const std::wstring data = text;
      RegSetValueExW(handle, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(handle);
  }

  const auto lines = GetUninstallList();
  for (const Entry& e : entries) {
    // The view must be the one the key was created in, or the deletion would look in the other
    // one.
    RegDeleteKeyExW(e.root, (uninstall + e.key).c_str(), e.view, 0);
  }
  std::vector<std::string> ours;
  // Leaves out the machine's own programs and keeps the order of the rest, so the comparison also
  // checks that order.
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(ours),
               [](const std::string& line) { return line.starts_with("DisplayName=Kelvo "); });
  // Seven entries give five lines: a repeat of both name and path is dropped and the first one
  // keeps its place. The 32-bit view comes first, then the 64-bit view, then the user's hive, so
  // the user's "Kelvo New Game" disappears behind the machine's.
  EXPECT_EQ(ours, (std::vector<std::string>{
                      "DisplayName=Kelvo Old Game;Path=C:\\Old",
                      "DisplayName=Kelvo Twice;Path=C:\\Twice",
                      "DisplayName=Kelvo New Game;Path=C:\\New",
                      "DisplayName=Kelvo Old Game;Path=D:\\Old",
                      "DisplayName=Kelvo User Game;Path=C:\\Users\\me\\Game",
                  }));
}
#endif

}  // namespace
}  // namespace kelvo::platform
