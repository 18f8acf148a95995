#include "games/game_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "games/games_json.h"
#include "platform/bounded_file.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

class GameList : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return GamesFilePath(folder_.path()); }
  void SetUp() override { std::filesystem::create_directories(File().parent_path()); }
  TempFolder folder_;
};

TEST_F(GameList, WritesTheExactFileFormat) {
  TGameList list(File());
  ASSERT_TRUE(list.Add("\xE6\xB8\xB8\xE6\x88\x8F", "C:\\Games\\a.exe", "reg", "", "h\"i", "s/x.kv", 1));  // 游戏
  EXPECT_EQ(ReadBytes(File()),
            "{\"games\":{\"\\u6E38\\u620F\":{\"gamename\":\"\\u6E38\\u620F\",\"exename\":\"C:\\\\Games\\\\a.exe\","
            "\"image\":\"\",\"hint\":\"h\\\"i\",\"gametype\":1,\"register\":\"reg\",\"script\":\"s\\/x.kv\"}}}");
  TGameList again(File());
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.GetItem(0)->rf_Name, "\xE6\xB8\xB8\xE6\x88\x8F");
  EXPECT_EQ(again.GetItem(0)->rf_FileName, "C:\\Games\\a.exe");
  EXPECT_EQ(again.GetItem(0)->rf_Hint, "h\"i");
  EXPECT_EQ(again.GetItem(0)->rf_Script, "s/x.kv");
  EXPECT_EQ(again.GetItem(0)->rf_GameType, 1);
  EXPECT_EQ(again.GetItem(1), nullptr);
  EXPECT_EQ(again.GetItem(-1), nullptr);
}

TEST_F(GameList, AddingAKnownNameChangesTheFileOnly) {
  TGameList list(File());
  EXPECT_TRUE(list.Add("A", "first.exe", "", "", "", "", 0));
  EXPECT_FALSE(list.Add("A", "second.exe", "", "", "", "", 1));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetItem(0)->rf_FileName, "first.exe");
  TGameList reread(File());
  ASSERT_EQ(reread.Count(), 1);
  EXPECT_EQ(reread.GetItem(0)->rf_FileName, "second.exe");
  EXPECT_EQ(reread.GetItem(0)->rf_GameType, 1);
}

TEST_F(GameList, NamesWithDotsBracketsAndQuotes) {
  TGameList list(File());
  const std::vector<std::string> names = {"a.b", "[x] (y) {z}", "say \"hi\"", "back\\slash/", "A", "a"};
  for (const auto& name : names) ASSERT_TRUE(list.Add(name, "x.exe", "", "", "", "", 0)) << name;
  TGameList reread(File());
  ASSERT_EQ(reread.Count(), static_cast<int>(names.size()));
  for (int i = 0; i < reread.Count(); ++i) EXPECT_EQ(reread.GetItem(i)->rf_Name, names[static_cast<std::size_t>(i)]);
  for (const auto& name : names) list.Delete(name);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ReadBytes(File()), "{\"games\":{}}");
}

TEST_F(GameList, DeleteOfAnUnlistedNameLeavesTheFile) {
  const std::string file = R"({"games":{"Ghost":{"gamename":"Ghost"}}})";
  WriteBytes(File(), file);
  TGameList list(File());
  list.Clear();  // the file still has the member, the list has none
  list.Delete("Ghost");
  EXPECT_EQ(ReadBytes(File()), file);
}

TEST_F(GameList, ReadsWhatOlderFilesHold) {
  // Listed under gamename, doubles kept, missing members empty and 0, member order kept.
  WriteBytes(File(), R"({"games":{"z":{"gamename":"Zed","exename":"z.exe"},"a":{"gamename":"Zed","gametype":"1"},)"
                     R"("b":{"gamename":"\u00e9t\u00E9","gametype":1,"hint":7}}})");
  TGameList list(File());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetItem(0)->rf_Name, "Zed");
  EXPECT_EQ(list.GetItem(0)->rf_GameType, 0);
  EXPECT_EQ(list.GetItem(1)->rf_Name, "Zed");
  EXPECT_EQ(list.GetItem(1)->rf_FileName, "");
  EXPECT_EQ(list.GetItem(1)->rf_GameType, 0);
  EXPECT_EQ(list.GetItem(2)->rf_Name, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(list.GetItem(2)->rf_GameType, 1);
  EXPECT_EQ(list.GetItem(2)->rf_Hint, "");
}

TEST_F(GameList, EncodingsOfTheFile) {
  // JSON is UTF-8: a raw UTF-8 character reads as itself...
  WriteBytes(File(), "{\"games\":{\"x\":{\"gamename\":\"\xC3\xA9\"}}}");
  EXPECT_EQ(TGameList(File()).GetItem(0)->rf_Name, "\xC3\xA9");
  // ...and bytes that are no UTF-8 (a Western code page) one byte per character.
  WriteBytes(File(), "{\"games\":{\"x\":{\"gamename\":\"caf\xE9\"}}}");
  EXPECT_EQ(TGameList(File()).GetItem(0)->rf_Name, "caf\xC3\xA9");
  // UTF-16LE after FF FE.
  const std::string json = R"({"games":{"x":{"gamename":"y"}}})";
  std::string utf16 = "\xFF\xFE";
  for (char c : json) utf16 += std::string{c, '\0'};
  WriteBytes(File(), utf16);
  EXPECT_EQ(TGameList(File()).GetItem(0)->rf_Name, "y");
}

// Many games in one write: each is written as Add writes it and listed
// unless its name is listed already, also by an earlier game of the batch.
TEST_F(GameList, AddGamesWritesTheBatchOnce) {
  TGameList list(File());
  ASSERT_TRUE(list.Add("A", "a.exe", "", "", "", "", 0));
  std::vector<R_Game> batch(4);
  batch[0].rf_Name = "B";
  batch[0].rf_FileName = "b.exe";
  batch[1].rf_Name = "A";  // listed already: the file takes it, the list keeps its record
  batch[1].rf_FileName = "a2.exe";
  batch[2].rf_Name = "C";
  batch[2].rf_FileName = "c1.exe";
  batch[2].rf_GameType = 1;
  batch[3].rf_Name = "C";  // a second C in the batch: the file takes the later one
  batch[3].rf_FileName = "c2.exe";
  EXPECT_EQ(list.AddGames(batch), (std::vector<bool>{true, false, true, false}));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetItem(0)->rf_FileName, "a.exe");
  EXPECT_EQ(list.GetItem(1)->rf_Name, "B");
  EXPECT_EQ(list.GetItem(2)->rf_FileName, "c1.exe");
  EXPECT_EQ(list.GetItem(2)->rf_GameType, 1);
  TGameList reread(File());
  ASSERT_EQ(reread.Count(), 3);
  EXPECT_EQ(reread.GetItem(0)->rf_FileName, "a2.exe");
  EXPECT_EQ(reread.GetItem(2)->rf_FileName, "c2.exe");
  EXPECT_TRUE(list.AddGames({}).empty());

  // A failed write lists none of the batch.
  TGameList elsewhere(folder_ / "no-such-folder" / "games");
  EXPECT_THROW(elsewhere.AddGames(batch), TGameFileError);
  EXPECT_EQ(elsewhere.Count(), 0);
}

// The writer's escapes make a file longer than the one read ("/" becomes
// "\/"): a write that would pass the reader's cap is refused, so the file
// never becomes one the next start reads as empty.
TEST_F(GameList, WriteThatWouldPassTheReadCapIsRefused) {
  // Just under the cap as read; its slashes double when written back.
  const std::string head = "{\"games\":{\"A\":{\"gamename\":\"A\",\"hint\":\"";
  const std::string tail = "\"}}}";
  const std::string text =
      head + std::string(platform::kMaxSettingsFileBytes - head.size() - tail.size() - 100, '/') + tail;
  ASSERT_LE(text.size(), platform::kMaxSettingsFileBytes);
  WriteBytes(File(), text);
  TGameList list(File());
  ASSERT_EQ(list.Count(), 1);
  try {
    list.Add("B", "b.exe", "", "", "", "", 0);
    ADD_FAILURE() << "a file past the cap was written";
  } catch (const TGameFileError& error) {
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("Unable to write to"), std::string::npos) << error.what();
  }
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(ReadBytes(File()) == text);
  EXPECT_EQ(TGameList(File()).Count(), 1);
  // Deleting shrinks the file: that write is allowed.
  list.Delete("A");
  EXPECT_EQ(ReadBytes(File()), "{\"games\":{}}");
}

TEST_F(GameList, DamagedFilesAreNeverOverwritten) {
  const std::string damaged[] = {
      "{\"games\":{\"x\":",          // truncated
      "{\"games\":[]}",              // games not an object
      "{\"other\":{}}",              // no games
      "{'games':{}}",                // not strict JSON
      "{\"games\":{}} trailing",     // garbage after the document
      "\xEF\xBB\xBF{\"games\":{}}",  // a UTF-8 mark is no character of the format
      std::string(60, '[') + std::string(60, ']'),
      "{\"games\":{}," + std::string(5 * 1024 * 1024, ' ') + "}",  // over the size cap
  };
  for (const auto& bytes : damaged) {
    WriteBytes(File(), bytes);
    TGameList list(File());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Add("A", "a.exe", "", "", "", "", 0));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(ReadBytes(File()) == bytes) << bytes.substr(0, 40);
  }
}

TEST_F(GameList, DeleteOnADamagedFileUnlistsOnly) {
  TGameList list(File());
  ASSERT_TRUE(list.Add("A", "a.exe", "", "", "", "", 0));
  WriteBytes(File(), "not json");
  list.Delete("A");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ReadBytes(File()), "not json");
}

TEST_F(GameList, MissingFileAndFailedWrites) {
  TGameList list(File());
  EXPECT_EQ(list.Count(), 0);
  // The folder is not created by Add: the write fails and the list stays as it was.
  TGameList elsewhere(folder_ / "no-such-folder" / "games");
  EXPECT_THROW(elsewhere.Add("A", "a.exe", "", "", "", "", 0), TGameFileError);
  EXPECT_EQ(elsewhere.Count(), 0);
}

// A games file the user may not write is not replaced, although its folder
// is writable: the write fails and the file and the list stay as they were.
TEST_F(GameList, ReadOnlyFileIsNotReplaced) {
  const std::string before = "{\"games\":{\"A\":{\"gamename\":\"A\"}}}";
  WriteBytes(File(), before);
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  TGameList list(File());
  EXPECT_THROW(list.Add("B", "b.exe", "", "", "", "", 0), TGameFileError);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(ReadBytes(File()), before);
  std::filesystem::permissions(File(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// A renamed script or script folder: the games that named it follow, in
// the list and in the file; others keep theirs.
TEST_F(GameList, MovedScriptsAreFollowed) {
  const std::filesystem::path scripts = folder_.path() / "script";
  const auto utf8 = [](const std::filesystem::path& p) {
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
  };
  TGameList list(File());
  ASSERT_TRUE(list.Add("A", "a.exe", "", "", "", utf8(scripts / "race.kv"), 0));
  ASSERT_TRUE(list.Add("B", "b.exe", "", "", "", utf8(scripts / "fps" / "cs.kv"), 0));
  ASSERT_TRUE(list.Add("C", "c.exe", "", "", "", utf8(scripts / "fps2" / "x.kv"), 0));  // a folder that starts alike
  ASSERT_TRUE(list.Add("D", "d.exe", "", "", "", "", 0));
  EXPECT_EQ(list.MoveScripts(scripts / "race.kv", scripts / "cars.kv"), 1);
  EXPECT_EQ(list.MoveScripts(scripts / "fps", scripts / "shooters"), 1);
  EXPECT_EQ(list.MoveScripts(scripts / "none.kv", scripts / "other.kv"), 0);
  TGameList reread(File());
  for (const TGameList* l : {&list, &reread}) {
    ASSERT_EQ(l->Count(), 4);
    EXPECT_EQ(l->GetItem(0)->rf_Script, utf8(scripts / "cars.kv"));
    EXPECT_EQ(l->GetItem(1)->rf_Script, utf8(scripts / "shooters" / "cs.kv"));
    EXPECT_EQ(l->GetItem(2)->rf_Script, utf8(scripts / "fps2" / "x.kv"));
    EXPECT_EQ(l->GetItem(3)->rf_Script, "");
  }
  // A damaged file stays as it is, and so does the list.
  WriteBytes(File(), "not json");
  EXPECT_EQ(list.MoveScripts(scripts / "cars.kv", scripts / "x.kv"), 0);
  EXPECT_EQ(list.GetItem(0)->rf_Script, utf8(scripts / "cars.kv"));
  EXPECT_EQ(ReadBytes(File()), "not json");
}

// The views of the list (the games page) follow it: every change of what
// it lists is told, a change of the file alone is not, and an ended watch is
// told nothing.
TEST_F(GameList, WatchersHearOfEveryChangeOfTheList) {
  TGameList list(File());
  std::vector<int> counts;
  int told = 0;
  TGameList::TWatch watch = list.Watch([&] {
    ++told;
    counts.push_back(list.Count());
  });
  ASSERT_TRUE(list.Add("A", "a.exe", "", "", "", "", 0));
  EXPECT_FALSE(list.Add("A", "other.exe", "", "", "", "", 0));  // the file only
  std::vector<R_Game> batch(2);
  batch[0].rf_Name = "B";
  batch[1].rf_Name = "C";
  list.AddGames(batch);
  list.AddGames({});
  list.Delete("B");
  list.Delete("nobody");
  EXPECT_EQ(counts, (std::vector<int>{1, 3, 2}));

  // The file cannot be written: the game is unlisted all the same, and told.
  TGameList elsewhere(folder_ / "no-such-folder" / "games");
  elsewhere.Clear();
  int toldElsewhere = 0;
  auto elsewhereWatch = elsewhere.Watch([&] { ++toldElsewhere; });
  EXPECT_THROW(elsewhere.Add("X", "x.exe", "", "", "", "", 0), TGameFileError);
  EXPECT_EQ(toldElsewhere, 0);  // nothing was listed

  WriteBytes(File(), "not json");
  list.Delete("A");  // a damaged file is left alone; the list still changes
  EXPECT_EQ(told, 4);
  list.Clear();
  EXPECT_EQ(told, 5);
  list.Clear();  // nothing to clear
  EXPECT_EQ(told, 5);

  // Ended (also by another watcher while the list tells them): not told.
  std::filesystem::remove(File());
  TGameList::TWatch second;
  int secondTold = 0;
  TGameList::TWatch first = list.Watch([&] { second = {}; });
  second = list.Watch([&] { ++secondTold; });
  watch = {};
  ASSERT_TRUE(list.Add("D", "d.exe", "", "", "", "", 0));
  EXPECT_EQ(told, 5);
  EXPECT_EQ(secondTold, 0);

  // A watch may outlive its list.
  auto orphan = std::make_unique<TGameList>(File())->Watch([] {});
}

TEST(GamesJson, WriterEscapesEverythingOutsidePrintableAscii) {
  const TJson doc = {{"k", std::string("a\x01\x7F\t\xF0\x9F\x98\x80/\\\"~ ")}, {"n", -5}, {"b", true}, {"z", nullptr}};
  EXPECT_EQ(WriteGamesJson(doc), R"({"k":"a\u0001\u007F\u0009\uD83D\uDE00\/\\\"~ ","n":-5,"b":true,"z":null})");
  EXPECT_EQ(ParseGamesJson(WriteGamesJson(doc)), doc);
}

// The linear-time builder gives exactly the document of the library's own
// parser (which costs quadratic time on large objects), repeated names
// included: first place, last value.
TEST(GamesJson, ParsesAsTheLibraryDoes) {
  const char* documents[] = {
      R"({"games":{"B":{"gamename":"b"},"A":{"gamename":"a1","gametype":1},"C":[],"A":{"gamename":"a2"}}})",
      R"({"Games":[{"exe":"a.exe"},{"exe":"b.exe","n":[1,-2,3.5,true,null,{"x":{}}]}],"Games":{}})",
      "[[[]],{},\"\\u6E38\",18446744073709551615,-9223372036854775808]",  // escapes, as the files hold text
      R"("just a string")",
  };
  for (const char* text : documents) {
    const auto parsed = ParseGamesJson(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, TJson::parse(text)) << text;
    EXPECT_EQ(WriteGamesJson(*parsed), WriteGamesJson(TJson::parse(text))) << text;  // member order too
  }
  EXPECT_FALSE(ParseGamesJson(R"({"a":1,})"));
  EXPECT_TRUE(ParseGamesJson(std::string(64, '[') + std::string(64, ']')));  // as deep as allowed
  EXPECT_FALSE(ParseGamesJson(std::string(65, '[') + std::string(65, ']')));
}

// A games file of many entries keeps its order; the members are read in
// time linear in their number (measured in bench/games_bench.cpp).
TEST_F(GameList, LargeFileKeepsItsOrder) {
  std::string text = "{\"games\":{";
  for (int i = 20000; i > 0; --i) {
    const std::string name = "g" + std::to_string(i);
    text += "\"" + name + "\":{\"gamename\":\"" + name + "\",\"gametype\":1}" + (i > 1 ? "," : "");
  }
  text += "}}";
  WriteBytes(File(), text);
  const TGameList list(File());
  ASSERT_EQ(list.Count(), 20000);
  EXPECT_EQ(list.GetItem(0)->rf_Name, "g20000");
  EXPECT_EQ(list.GetItem(19999)->rf_Name, "g1");
}

}  // namespace
}  // namespace kelvo
