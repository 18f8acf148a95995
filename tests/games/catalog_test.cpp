/*
 * Follows a game server's JSON document on its way to the player's list. The document is parsed
 * into entries, entries with unusable program paths are dropped, and the rest are matched against
 * lines that describe installed programs. A match joins the folder cut from a line's uninstall
 * command with the entry's program name, under rules that carry the platform's separator and its
 * treatment of letter case. Pictures take a way of their own: the entry's program name gives the
 * local file, and a note on disk holds back a failed download for a while.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/catalog_pictures.h"
#include "games/game_catalog.h"
#include "games/game_list.h"
#include "games/installed_games.h"
#include "platform/unicode_text.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using platform::IsAscii;

// The keys "a" and "b" of the object form leave no trace in the result: both forms must give equal
// entries in document order.
TEST(GameCatalog, ArrayAndObjectListsReadTheSame) {
  const char* entries = R"({"gamename":"One","exe":"one.exe","image":"http://h/one%20pic.png","register":"One Game",
                           "hint":"h","script":"s.kv","gametype":1},{"gamename":"Two","exe":"bin\\two.exe"})";
  const auto as_array = ParseGameCatalog(std::string(R"({"Games":[)") + entries + "]}");
  const std::string object = std::string(R"({"Games":{"a":)") + entries + "}";
  // The cut falls just before the brace that closes the first entry, so the appended text has to
  // begin with that brace. Its last three braces close the second entry, Games and the document.
  const auto as_object =
      ParseGameCatalog(object.substr(0, object.find("},{")) + R"(},"b":{"gamename":"Two","exe":"bin\\two.exe"}}})");
  ASSERT_TRUE(as_array);
  ASSERT_TRUE(as_object);
  ASSERT_EQ(as_array->entries.size(), 2u);
  ASSERT_EQ(as_object->entries.size(), 2u);
  for (const auto* catalog : {&*as_array, &*as_object}) {
    EXPECT_EQ(catalog->entries[0].gamename, "One");
    EXPECT_EQ(catalog->entries[0].image, "http://h/one pic.png");
    EXPECT_EQ(catalog->entries[0].register_text, "One Game");
    EXPECT_EQ(catalog->entries[0].gametype, 1);
    EXPECT_EQ(catalog->entries[1].gamename, "Two");
    // The second entry has neither image nor gametype: a missing member reads as an empty text or
    // 0 and does not cost the entry its place.
    EXPECT_EQ(catalog->entries[1].image, "");
    EXPECT_EQ(catalog->entries[1].gametype, 0);
  }
}

// A failed picture is left alone for three days, then tried again; a note
// that is damaged, oversized or dated ahead of the clock holds nothing back.
TEST(CatalogPictures, FailuresAreRememberedForAWhile) {
  TempFolder folder;
  const std::filesystem::path picture = folder.path() / "game" / "car.png";
  // One clock reading serves the whole test, so the ages below are exact however long the test
  // runs.
  const auto now = std::chrono::system_clock::now();
  using std::chrono::hours;
  EXPECT_FALSE(PictureFailedRecently(picture, now));
  // The limit is 72 hours: a failure 71 hours old still holds the picture back, one 73 hours old
  // does not. A time 24 hours ahead must not hold, or a clock set back would block the picture for
  // longer than three days.
  const struct {
    std::chrono::system_clock::time_point failed;
    bool held;
  } cases[] = {{now, true}, {now - hours(71), true}, {now - hours(73), false}, {now + hours(24), false}};
  for (const auto& c : cases) {
    // Each call replaces the note of the round before. The test never makes the game folder, so
    // remembering a failure has to work without it.
    RememberPictureFailure(picture, c.failed);
    EXPECT_EQ(PictureFailedRecently(picture, now), c.held);
  }
  for (const std::string& text : {std::string("not a time"), std::string(100, '1')}) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the next line reads them.
    std::ofstream(PictureFailureFile(picture), std::ios::binary) << text;
    EXPECT_FALSE(PictureFailedRecently(picture, now)) << text;
  }
  // A valid note replaces the damaged one first, so that forgetting has a current failure to
  // remove.
  RememberPictureFailure(picture, now);
  ForgetPictureFailure(picture);
  EXPECT_FALSE(std::filesystem::exists(PictureFailureFile(picture)));
}

// Only the catalog's pictures of listed games are wanted, each once.
TEST(CatalogPictures, OnlyListedPicturesAreWanted) {
  const auto catalog = ParseGameCatalog(
      R"({"Games":[{"gamename":"A","exe":"a.exe","image":"http://h/a.png"},{"gamename":"B","exe":"b.exe","image":"http://h/b.png"},
                   {"gamename":"A2","exe":"a.exe","image":"http://h/a2.png"},{"gamename":"C","exe":"c.exe"}]})");
  ASSERT_TRUE(catalog);
  const std::filesystem::path folder = "/games";
  // The wanted list holds picture paths as UTF-8 text, the form in which they are compared with
  // the paths made from the catalog's program names.
  const std::vector<std::string> wanted{platform::PathToUtf8(CatalogPicturePath(folder, "a.exe")),
                                        platform::PathToUtf8(CatalogPicturePath(folder, "c.exe")), "/elsewhere.png"};
  const std::vector<TPictureJob> jobs = WantedPictureJobs(*catalog, folder, wanted);
  // One job is left of four entries: b.exe is not wanted, c.exe has no image, and "A2" shares
  // a.exe and so the same picture file, for which the first entry's address counts.
  // "/elsewhere.png" belongs to no entry.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].picture, CatalogPicturePath(folder, "a.exe"));
  EXPECT_EQ(jobs[0].url, "http://h/a.png");
  EXPECT_TRUE(WantedPictureJobs(*catalog, folder, {}).empty());
}

// A catalog as a Chinese server serves it: plain UTF-8 names (JSON is
// UTF-8) mixed with \u escapes. The names reach the games file, which
// stores them as escapes, and read back equal.
TEST(GameCatalog, ChineseCatalogInPlainUtf8) {
  const std::string catalog =
      "{\"Games\":[{\"gamename\":\"\xE5\x81\x87\xE8\xB5\x9B\xE8\xBD\xA6\",\"exe\":"
      "\"\xE5\x81\x87\xE8\xB5\x9B\xE8\xBD\xA6\\\\race.exe\","
      "\"image\":\"http://example.com/pics/%E5%81%87.png\",\"register\":\"\xE5\x81\x87\xE8\xB5\x9B\xE8\xBD\xA6\","
      "\"hint\":\"\xE6\x96\xB9\xE5\x90\x91\xE7\x9B\x98\",\"gametype\":1},"
      "{\"gamename\":\"\\u4E09\\u56FD\",\"exe\":\"sanguo.exe\",\"register\":\"\\u4E09\\u56FD\"}]}";
  const std::string fakeRacer = "\xE5\x81\x87\xE8\xB5\x9B\xE8\xBD\xA6";  // 假赛车
  const auto parsed = ParseGameCatalog(catalog);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->entries.size(), 2u);
  EXPECT_EQ(parsed->entries[0].gamename, fakeRacer);
  EXPECT_EQ(parsed->entries[0].exe, fakeRacer + "\\race.exe");
  EXPECT_EQ(parsed->entries[0].register_text, fakeRacer);
  EXPECT_EQ(parsed->entries[0].hint, "\xE6\x96\xB9\xE5\x90\x91\xE7\x9B\x98");  // 方向盘
  // The percent escapes stand for UTF-8 bytes: %E5%81%87 becomes the three bytes of one character.
  EXPECT_EQ(parsed->entries[0].image, "http://example.com/pics/\xE5\x81\x87.png");
  EXPECT_EQ(parsed->entries[1].gamename, "\xE4\xB8\x89\xE5\x9B\xBD");  // 三国, from escapes

  // Installed under that name, the game is found and stored as escapes.
  TempFolder folder;
  // Adding a game does not create the folder of the games file; without this line the write would
  // throw.
  std::filesystem::create_directories(folder / "game");
  TGameList games(GamesFilePath(folder.path()));
  ASSERT_TRUE(games.Add(parsed->entries[0].gamename, "C:\\Games\\race.exe", parsed->entries[0].register_text, "",
                        parsed->entries[0].hint, "", 1));
  const std::string file = ReadBytes(GamesFilePath(folder.path()));
  EXPECT_NE(file.find("\\u5047\\u8D5B\\u8F66"), std::string::npos) << file;
  EXPECT_TRUE(IsAscii(file));
  // A second list reads from disk, so the checks below cover the decoding of the escapes and not
  // the record the first list still has in memory.
  TGameList reread(GamesFilePath(folder.path()));
  ASSERT_EQ(reread.Count(), 1);
  EXPECT_EQ(reread.GetItem(0)->rf_Name, fakeRacer);
  EXPECT_EQ(reread.GetItem(0)->rf_Hint, parsed->entries[0].hint);
}

// Two outcomes must stay apart: text that is no JSON gives no catalog at all, while valid JSON
// without usable entries gives an empty one. The key is matched with its capital letter, so
// "games" counts as absent, and array members that are no objects are passed over.
TEST(GameCatalog, DocumentsWithoutEntries) {
  EXPECT_EQ(ParseGameCatalog("not json"), std::nullopt);
  EXPECT_EQ(ParseGameCatalog(""), std::nullopt);
  for (const char* empty :
       {"{}", "[]", R"({"games":[{"exe":"a.exe"}]})", R"({"Games":5})", R"({"Games":[1,"x",null]})"}) {
    const auto catalog = ParseGameCatalog(empty);
    ASSERT_TRUE(catalog) << empty;
    EXPECT_TRUE(catalog->entries.empty()) << empty;
  }
}

// Of thirteen entries ten go because of their program path: it climbs out of the folder, starts at
// a root, a drive or a server, is empty, has a part made of dots, or holds a control character. A
// bad picture address costs an entry only its picture.
TEST(GameCatalog, HostileEntriesAreSkipped) {
  // The delimiter J is needed because the text itself holds a parenthesis followed by a quote, in
  // "javascript:alert(1)", which would end a plain raw string there.
  const auto catalog = ParseGameCatalog(R"J({"Games":[
    {"gamename":"up","exe":"..\\..\\x.exe"}, {"gamename":"up2","exe":"a/../../x.exe"},
    {"gamename":"root","exe":"\\Windows\\x.exe"}, {"gamename":"root2","exe":"/etc/x"},
    {"gamename":"drive","exe":"C:\\x.exe"}, {"gamename":"drive2","exe":"C:x.exe"},
    {"gamename":"unc","exe":"\\\\server\\share\\x.exe"}, {"gamename":"empty","exe":""},
    {"gamename":"dots","exe":"...\\x.exe"}, {"gamename":"ctl","exe":"x\u0000.exe"},
    {"gamename":"file url","exe":"ok.exe","image":"file:///etc/passwd"},
    {"gamename":"js url","exe":"ok2.exe","image":"javascript:alert(1)"},
    {"gamename":"fine","exe":"Bin\\game.exe","image":"HTTPS://cdn/x%2Epng"}]})J");
  ASSERT_TRUE(catalog);
  ASSERT_EQ(catalog->entries.size(), 3u);
  EXPECT_EQ(catalog->entries[0].gamename, "file url");
  EXPECT_EQ(catalog->entries[0].image, "");  // kept, but its picture is never fetched
  EXPECT_EQ(catalog->entries[1].image, "");
  // The scheme is recognised in any letter case and kept as spelled, while %2E in the path decodes
  // to a dot.
  EXPECT_EQ(catalog->entries[2].image, "HTTPS://cdn/x.png");
}

// Escapes come as %XX bytes of UTF-8 or as %uXXXX units of UTF-16, also mixed in one text. The
// units D83D and DE00 form a pair: 0x10000 + (0x3D << 10) + 0x200 is U+1F600. Incomplete or
// non-hex escapes stay as written, a plus sign is no space, and a byte that forms no UTF-8 becomes
// U+FFFD.
TEST(GameCatalog, PercentDecoding) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a%20b", "a b"},
      {"a+b", "a+b"},
      {"%E6%B8%B8.png", "\xE6\xB8\xB8.png"},
      {"%u6E38%u620F", "\xE6\xB8\xB8\xE6\x88\x8F"},
      {"%uD83D%uDE00", "\xF0\x9F\x98\x80"},
      {"%C3%A9%u00E9", "\xC3\xA9\xC3\xA9"},
      {"100%", "100%"},
      {"%zz%4", "%zz%4"},
      {"%u12", "%u12"},
      {"%FF", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.in), c.out) << c.in;
}

// Only the last extension gives way to .png, a name without one gains it, and a backslash in the
// catalog's path separates folders on every platform.
TEST(GameCatalog, PicturePaths) {
  const std::filesystem::path folder = "game";
  EXPECT_EQ(CatalogPicturePath(folder, "a.exe"), folder / "a.png");
  EXPECT_EQ(CatalogPicturePath(folder, "a.b.exe"), folder / "a.b.png");
  EXPECT_EQ(CatalogPicturePath(folder, "noext"), folder / "noext.png");
  EXPECT_EQ(CatalogPicturePath(folder, "bin\\x.exe"), folder / "bin" / "x.png");
}

// Builds a catalog from pairs of register text and program, the two members these matching tests
// vary; the others keep their defaults.
TGameCatalog Catalog(std::initializer_list<std::pair<const char*, const char*>> register_and_exe) {
  TGameCatalog catalog;
  for (const auto& [reg, exe] : register_and_exe) {
    TCatalogEntry entry;
    entry.register_text = reg;
    entry.exe = exe;
    catalog.entries.push_back(entry);
  }
  return catalog;
}

// A register text matches anywhere in a display name, whatever the letter case, and an empty one
// matches nothing. The folder is the uninstall command without its quotes, in lower case, up to
// its last backslash; the program name is appended with its own case.
TEST(InstalledGames, WindowsLines) {
  const TMatchRules windows{'\\', true};
  const auto catalog = Catalog({{"Dragon", "Game.exe"}, {"", "never.exe"}, {"nowhere", "x.exe"}, {"solo", "s.exe"}});
  const std::vector<std::string> lines = {
      "DisplayName=The DRAGON Online;UninstallString=\"C:\\Games\\Dragon\\unins000.exe\" /S",
      "DisplayName=Dragon Tools;UninstallString=C:\\Games\\Dragon\\tools.exe",  // same path: added once
      "DisplayName=Dragon Other;UninstallString=\"D:\\Other\\Setup.exe\" /uninstall /path=c:\\x",
      "UninstallString=C:\\dragon\\u.exe",                   // no display name
      "DisplayName=Solo;UninstallString=MsiExec.exe /X{1}",  // no backslash: just exe
      "DisplayName=Solo Path;Path=E:\\Solo",                 // Path is not used
      "Path=E:\\x",
  };
  const auto found = MatchInstalledGames(catalog, lines, {}, windows).found;
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].entry, 0u);
  EXPECT_EQ(found[0].path, "c:\\games\\dragon\\Game.exe");
  // The last backslash of this command stands in its argument, so everything before it stays part
  // of the result.
  EXPECT_EQ(found[1].path, "d:\\other\\setup.exe /uninstall /path=c:\\Game.exe");
  EXPECT_EQ(found[2].entry, 3u);
  EXPECT_EQ(found[2].path, "s.exe");  // the Path line gives "s.exe" again and is dropped

  // A game already on the strip (any letter case) is not found again.
  const std::vector<std::string> known = {"C:\\GAMES\\DRAGON\\GAME.EXE", "S.EXE"};
  const auto again = MatchInstalledGames(catalog, lines, known, windows);
  ASSERT_EQ(again.found.size(), 1u);
  EXPECT_EQ(again.found[0].path, "d:\\other\\setup.exe /uninstall /path=c:\\Game.exe");
  EXPECT_EQ(again.known, 2u);  // counted once each, though "Dragon Tools" names the same path
}

// Names still match without regard to case, "portal" in "PORTAL 2", but the folder keeps its
// spelling. The command ends in a slash, so all of it is the folder, and the backslash in the
// catalog's program becomes a slash.
TEST(InstalledGames, LinuxLinesKeepTheCaseOfPaths) {
  const TMatchRules linux_rules{'/', false};
  const auto catalog = Catalog({{"portal", "bin\\Portal.exe"}});
  const std::vector<std::string> lines = {"DisplayName=PORTAL 2;UninstallString=/mnt/Games/steamapps/common/Portal 2/"};
  const auto found = MatchInstalledGames(catalog, lines, {}, linux_rules).found;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, "/mnt/Games/steamapps/common/Portal 2/bin/Portal.exe");
}

// Where Steam starts its games by address, a Steam game's line names what
// starts it: Steam's address of the game, never the folder and the catalog's
// program (a Windows program that Proton runs). Only digits reach the
// address; elsewhere (a registry name could carry a ";SteamAppId=" of its
// own) the pair means nothing.
TEST(InstalledGames, SteamGamesStartThroughSteam) {
  const auto catalog = Catalog({{"portal", "bin\\Portal.exe"}, {"hollow", "hk.exe"}, {"evil", "e.exe"}});
  const std::vector<std::string> lines = {
      "DisplayName=Portal 2;UninstallString=/mnt/Games/steamapps/common/Portal 2/;SteamAppId=620",
      "DisplayName=Hollow Knight;UninstallString=/opt/hk/",
      "DisplayName=Evil;UninstallString=/opt/e/;SteamAppId=1 --option",
      "DisplayName=Evil Two;UninstallString=/opt/e2/;SteamAppId=123456789012345678901",
  };
  // The third member turns on starting by Steam's address.
  const TMatchRules linux_rules{'/', false, true};
  const auto found = MatchInstalledGames(catalog, lines, {}, linux_rules).found;
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].path, "steam://rungameid/620");
  EXPECT_EQ(found[1].path, "/opt/hk/hk.exe");
  // An unusable id does not drop the game: it falls back to folder and program. "1 --option" has
  // more than digits, and the 21 digits of the next line are past what 64 bits can hold.
  EXPECT_EQ(found[2].path, "/opt/e/e.exe");
  EXPECT_EQ(found[3].path, "/opt/e2/e.exe");
  // Known by its address: found once, then known.
  const std::vector<std::string> known = {"steam://rungameid/620"};
  const auto again = MatchInstalledGames(catalog, lines, known, linux_rules);
  EXPECT_EQ(again.found.size(), 3u);
  EXPECT_EQ(again.known, 1u);

  const TMatchRules windows{'\\', true, false};
  const std::vector<std::string> registry = {
      "DisplayName=Portal 2;SteamAppId=620;UninstallString=C:\\Steam\\uninstall.exe"};
  // With the third member off the id is ignored, and the folder of uninstall.exe is joined with
  // the catalog's program.
  EXPECT_EQ(MatchInstalledGames(catalog, registry, {}, windows).found[0].path, "c:\\steam\\bin\\Portal.exe");
}

}  // namespace
}  // namespace kelvo
