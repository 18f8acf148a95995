// The profile-file rules, as tables that run unchanged against both
// backends: our own reader and writer on Linux, the Win32 profile functions
// (through Wine) on Windows. Same input, same expected values.
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "platform/bounded_file.h"
#include "platform/profile_file_text.h"
#include "platform/unicode_text.h"
#include "tests/platform/temp_folder.h"

namespace kelvo::platform {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

namespace fs = std::filesystem;

std::string Utf16File(std::string_view utf8) { return "\xFF\xFE" + Utf16ToLeBytes(Utf8ToUtf16(utf8)); }

// A file as people edit them: blanks around names, quotes, comments, a
// broken header, a header with a bracket in its name, an empty key name, a
// section repeated in another case, a Chinese key.
constexpr std::string_view kEditedFile =
    "[S\r\nx=1\r\n[T]]\r\ny=2\r\n=v\r\n [ A ] \r\nz=3\r\n[B] ;c\r\nw= 'q' \r\nnoeq\r\n;c=1\r\n"
    "  k  =  v v  \r\nquoted=\"a b\"\r\nempty=\r\n[b]\r\nw=dup\r\n[360]\r\nPov\xE4\xB8\x8B=13\r\n";

struct ReadCase {
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

const ReadCase kReadCases[] = {
    {"T]", "y", "2"},                  // "[T]]" names "T]": the last "]" closes the name
    {"T", "y", std::nullopt},          //
    {"S", "x", std::nullopt},          // "[S" without "]" is no section
    {"T]", "", "v"},                   // "=v" is a key with an empty name
    {"a", "Z", "3"},                   // names trimmed, case ignored
    {" A ", "z", "3"},                 // the asked-for names too
    {"B", "w", "q"},                   // one pair of quotes dropped, blanks trimmed
    {"B", "k", "v v"},                 //
    {"B", "quoted", "a b"},            //
    {"B", "empty", ""},                // present but empty
    {"B", "noeq", std::nullopt},       // a line without "=" is no key
    {"B", ";c", "1"},                  // a comment is a key to a read that names it...
    {"b", "w", "q"},                   // the first section of a name wins
    {"360", "pov\xE4\xB8\x8B", "13"},  // Pov下
    {"Missing", "x", std::nullopt},
};

// The same text in both encodings the backends agree on: UTF-16LE with its
// mark (as our program creates files) and plain ASCII.
TEST(ProfileFile, ReadsWithTheWindowsRules) {
  TempFolder folder;
  const auto path = folder / "edited.ini";
  WriteBytes(path, Utf16File(kEditedFile));
  const auto file = OpenProfileFile(path);
  for (const auto& c : kReadCases) EXPECT_EQ(file->Read(c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_EQ(file->Sections(), (std::vector<std::string>{"T]", "A", "B", "360"}));
  EXPECT_EQ(file->Keys("T]"), std::vector<std::string>{"y"});                           // the empty name is not listed
  EXPECT_EQ(file->Keys("b"), (std::vector<std::string>{"w", "k", "quoted", "empty"}));  // ...but not listed
  EXPECT_TRUE(file->Keys("S").empty());
  const std::vector<std::pair<std::string, std::string>> entries{
      {"w", "q"}, {"k", "v v"}, {"quoted", "a b"}, {"empty", ""}};
  EXPECT_EQ(file->Entries("B"), entries);

  WriteBytes(path, "[T]]\r\n=v\r\ny=2\r\n");
  const auto ascii = OpenProfileFile(path);
  EXPECT_EQ(ascii->Read("T]", ""), "v");
  EXPECT_EQ(ascii->Keys("T]"), std::vector<std::string>{"y"});  // names after an empty one still listed
}

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nothing: no file yet
  std::vector<std::array<const char*, 3>> writes;
  std::string after;
};

TEST(ProfileFile, CommitWritesTheSameBytes) {
  const WriteCase cases[] = {
      {"new files are UTF-16LE with a mark",
       std::nullopt,
       {{"360", "Pov\xE4\xB8\x8B", "13"}, {"360", "A", "19"}, {"Account", "", "pw"}, {"Account", "sp", "v"}},
       Utf16File("[360]\r\nPov\xE4\xB8\x8B=13\r\nA=19\r\n[Account]\r\n=pw\r\nsp=v\r\n")},
      {"existing keys change in place, new ones follow their section",
       Utf16File("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"),
       {{"a", "X", "5"}, {"A", "z", "6"}, {"C", "k", "v"}},
       Utf16File("[A]\r\nx=5\r\nz=6\r\n[B]\r\ny=2\r\n[C]\r\nk=v\r\n")},
      {"a file without a mark keeps it",
       std::string("[SYSTEM]\r\nTheme=default\r\n"),
       {{"SYSTEM", "Min", "0"}, {"SYSTEM", "theme", "dark"}},
       std::string("[SYSTEM]\r\nTheme=dark\r\nMin=0\r\n")},
      {"an empty name is written and replaced like any other",
       Utf16File("[Account]\r\n=old\r\nbob=x\r\n"),
       {{"Account", "", "new"}},
       Utf16File("[Account]\r\n=new\r\nbob=x\r\n")},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto path = folder / "kv360.ini";
    if (c.before) WriteBytes(path, *c.before);
    const auto file = OpenProfileFile(path);
    for (const auto& [section, key, value] : c.writes) file->Write(section, key, value);
    const TResult result = file->Commit();
    EXPECT_TRUE(result.ok) << c.name << ": " << result.message;
    EXPECT_EQ(ReadBytes(path), c.after) << c.name;
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << c.name;
  }
}

// Blanks around a written name or value do not reach a read (the two
// systems place them differently in the file).
TEST(ProfileFile, BlanksAroundWrittenNamesAreTrimmed) {
  TempFolder folder;
  const auto path = folder / "login";
  const auto file = OpenProfileFile(path);
  file->Write(" Account ", " sp ", " v ");
  ASSERT_TRUE(file->Commit().ok);
  const auto again = OpenProfileFile(path);
  EXPECT_EQ(again->Read("Account", "sp"), "v");
  EXPECT_EQ(again->Keys("account"), std::vector<std::string>{"sp"});
}

TEST(ProfileFile, ReadsSeeTheFileNotTheQueue) {
  TempFolder folder;
  const auto path = folder / "system";
  WriteBytes(path, "[SYSTEM]\r\nTheme=old\r\n");
  const auto file = OpenProfileFile(path);
  file->Write("SYSTEM", "Theme", "new");
  EXPECT_EQ(file->Read("SYSTEM", "Theme"), "old");
  ASSERT_TRUE(file->Commit().ok);
  EXPECT_EQ(OpenProfileFile(path)->Read("SYSTEM", "Theme"), "new");
  EXPECT_TRUE(file->Commit().ok);  // an empty batch writes nothing
}

// Erasing removes every line of the key, in any letter case, from its
// section alone, and leaves every other line as it was; a key that is not
// there changes nothing.
TEST(ProfileFile, EraseRemovesTheKeyFromItsSection) {
  TempFolder folder;
  const auto path = folder / "login";
  WriteBytes(path, "[Account]\r\nBob=1\r\n;note\r\nalice=2\r\nbob=3\r\n[Other]\r\nbob=4\r\n");
  const auto file = OpenProfileFile(path);
  file->Erase("account", "BOB");
  file->Erase("Account", "nobody");
  file->Erase("Missing", "bob");
  ASSERT_TRUE(file->Commit().ok);
  const auto after = OpenProfileFile(path);
  EXPECT_EQ(after->Read("Account", "bob"), std::nullopt);
  EXPECT_EQ(after->Read("Account", "alice"), "2");
  EXPECT_EQ(after->Read("Other", "bob"), "4");
  EXPECT_EQ(after->Keys("Account"), std::vector<std::string>{"alice"});
  EXPECT_NE(ReadBytes(path).find(";note"), std::string::npos);
}

// Every refusal leaves the file exactly as it was and says the same words.
TEST(ProfileFile, RefusedCommitsLeaveTheFileAsItWas) {
  TempFolder folder;
  const auto expect_refused = [](const fs::path& path, std::array<const char*, 3> write, const char* why) {
    const std::string before = fs::exists(path) ? ReadBytes(path) : std::string("(none)");
    const auto file = OpenProfileFile(path);
    file->Write("SYSTEM", "Theme", "dark");
    file->Write(write[0], write[1], write[2]);
    const TResult result = file->Commit();
    EXPECT_FALSE(result.ok) << why;
    EXPECT_EQ(result.message, "Unable to write to " + PathToUtf8(file->Path())) << why;
    EXPECT_EQ(fs::exists(path) ? ReadBytes(path) : std::string("(none)"), before) << why;
  };
  const auto system = folder / "system";
  WriteBytes(system, "[SYSTEM]\r\nTheme=default\r\n");
  expect_refused(system, {"SYSTEM", "LastScript", "two\r\nlines"}, "a line break");
  expect_refused(system, {"SYSTEM", "a=b", "x"}, "'=' in a key");
  expect_refused(system, {"", "k", "x"}, "no section name");
  expect_refused(folder / "no" / "such" / "x.ini", {"A", "k", "v"}, "a missing folder");

  // The size cap bounds hostile files on both systems: such a file reads as
  // missing and is never rewritten.
  const auto huge = folder / "huge.ini";
  WriteBytes(huge, "[SYSTEM]\r\nTheme=big\r\n" + std::string(kMaxSettingsFileBytes, ';'));
  EXPECT_EQ(OpenProfileFile(huge)->Read("SYSTEM", "Theme"), std::nullopt);
  EXPECT_TRUE(OpenProfileFile(huge)->Sections().empty());
  expect_refused(huge, {"SYSTEM", "Min", "0"}, "a file over the cap");

  // A read-only file (no write permission bit; the read-only attribute on
  // Windows) is refused, whoever we are.
  const auto read_only = folder / "read-only";
  WriteBytes(read_only, "[SYSTEM]\r\nTheme=default\r\n");
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  expect_refused(read_only, {"SYSTEM", "Min", "0"}, "a read-only file");
  fs::permissions(read_only, fs::perms::owner_write, fs::perm_options::add);
}

std::string Utf16BeFile(std::string_view utf8) {
  std::string bytes = Utf16ToLeBytes(Utf8ToUtf16(utf8));
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return "\xFE\xFF" + bytes;
}

// One table of encodings for both systems: the same bytes read the same
// value on Linux and on Windows (where the profile functions alone would
// read every file without a UTF-16LE mark in the ANSI code page), and a
// write keeps the file's encoding. Natively and under Wine.
TEST(ProfileFile, EveryEncodingReadsTheSameOnBothSystems) {
  const std::string eAcuteZhong = "\xC3\xA9\xE4\xB8\xAD";  // é中
  const std::string xia = "\xE4\xB8\x8B";                  // 下
  const struct {
    const char* name;
    std::string bytes;
    std::string value;  // of A/k, UTF-8
    std::string after;  // the file after writing A/j = 下
  } cases[] = {
      {"UTF-16LE with its mark", Utf16File("[A]\r\nk=" + eAcuteZhong + "\r\n"), eAcuteZhong,
       Utf16File("[A]\r\nk=" + eAcuteZhong + "\r\nj=" + xia + "\r\n")},
      {"UTF-16BE with its mark", Utf16BeFile("[A]\r\nk=" + eAcuteZhong + "\r\n"), eAcuteZhong,
       Utf16BeFile("[A]\r\nk=" + eAcuteZhong + "\r\nj=" + xia + "\r\n")},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[A]\r\nk=" + eAcuteZhong + "\r\n", eAcuteZhong,
       "\xEF\xBB\xBF[A]\r\nk=" + eAcuteZhong + "\r\nj=" + xia + "\r\n"},
      {"UTF-8 without a mark", "[A]\r\nk=" + eAcuteZhong + "\r\n", eAcuteZhong,
       "[A]\r\nk=" + eAcuteZhong + "\r\nj=" + xia + "\r\n"},
      {"ASCII: UTF-8 from its first character beyond ASCII", "[A]\r\nk=v\r\n", "v", "[A]\r\nk=v\r\nj=" + xia + "\r\n"},
      {"GBK, as a Chinese system writes it", "[A]\r\nk=\xD6\xD0\xCE\xC4\r\n", "\xE4\xB8\xAD\xE6\x96\x87",  // 中文
       "[A]\r\nk=\xD6\xD0\xCE\xC4\r\nj=\xCF\xC2\r\n"},
      {"Windows-1252, as a Western system writes it", "[A]\r\nk=caf\xE9\r\n", "caf\xC3\xA9",
       "[A]\r\nk=caf\xE9\r\nj=?\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder / "system";
    WriteBytes(path, c.bytes);
    const auto file = OpenProfileFile(path);
    EXPECT_EQ(file->Read("a", "K"), c.value);
    EXPECT_EQ(file->Sections(), std::vector<std::string>{"A"});
    file->Write("A", "j", xia);
    const TResult result = file->Commit();
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(ReadBytes(path), c.after);
    EXPECT_EQ(OpenProfileFile(path)->Read("A", "j"), c.value == "caf\xC3\xA9" ? std::string("?") : xia);
  }
}

// The reader alone, which also reads the model layouts and the Linux
// installed-program entries: encodings and line ends.
TEST(ProfileFileText, EncodingsOfFilesWithoutAMark) {
  const struct {
    const char* name;
    std::string bytes;
    ProfileEncoding encoding;
    std::string value;  // of A/k, UTF-8
  } cases[] = {
      {"UTF-8 Chinese", "[A]\r\nk=\xE4\xB8\x8B\r\n", ProfileEncoding::kUtf8, "\xE4\xB8\x8B"},
      {"plain ASCII", "[A]\nk=C:\\kelvo\n", ProfileEncoding::kUtf8, "C:\\kelvo"},
      {"GBK from a Chinese system", "[A]\r\nk=C:\\\xD6\xD0\xCE\xC4\\\xCF\xC2.kv\r\n", ProfileEncoding::kGbk,
       "C:\\\xE4\xB8\xAD\xE6\x96\x87\\\xE4\xB8\x8B.kv"},  // C:\中文\下.kv
      {"GBK ideographs", "[A]\r\nk=\xB0\xA1\xB0\xA2\r\n", ProfileEncoding::kGbk, "\xE5\x95\x8A\xE9\x98\xBF"},
      {"Windows-1252 accent", "[A]\r\nk=caf\xE9\r\n", ProfileEncoding::kWindows1252, "caf\xC3\xA9"},
      // FC 6C would be a GBK pair, but outside the area of Chinese text.
      {"Windows-1252 umlaut", "[A]\r\nk=M\xFCller\r\n", ProfileEncoding::kWindows1252, "M\xC3\xBCller"},
      {"Windows-1252 euro", "[A]\r\nk=5\x80\r\n", ProfileEncoding::kWindows1252, "5\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    auto text = ProfileFileText::Parse(c.bytes);
    EXPECT_EQ(text.Encoding(), c.encoding) << c.name;
    EXPECT_EQ(text.Read("A", "k"), c.value) << c.name;
    EXPECT_EQ(text.Bytes(), c.bytes) << c.name;  // read and written back unchanged
  }
  // A write keeps the file's code page.
  auto gbk = ProfileFileText::Parse("[360]\r\nPov\xCF\xC2=13\r\n");  // Pov下 in GBK
  EXPECT_EQ(gbk.Read("360", "Pov\xE4\xB8\x8B"), "13");
  gbk.Write("360", "Pov\xE4\xB8\x8A", "9");  // Pov上
  EXPECT_EQ(gbk.Bytes(), "[360]\r\nPov\xCF\xC2=13\r\nPov\xC9\xCF=9\r\n");
  auto western = ProfileFileText::Parse("[A]\nk=caf\xE9\n");
  western.Write("A", "j", "\xE4\xB8\x8B");  // not in Windows-1252: "?", as Windows writes it
  EXPECT_EQ(western.Bytes(), "[A]\nk=caf\xE9\nj=?\n");

  // Pairs that a code page may leave unassigned (FE FE) never turn into "?"
  // in lines a write does not touch.
  auto rare = ProfileFileText::Parse("[A]\r\nk=\xB0\xA1\xFE\xFE\xB0\xA2\r\n");
  rare.Write("A", "j", "1");
  EXPECT_EQ(rare.Bytes(), "[A]\r\nk=\xB0\xA1\xFE\xFE\xB0\xA2\r\nj=1\r\n");

  EXPECT_EQ(ProfileFileText::New().Encoding(), ProfileEncoding::kUtf16Le);
  auto marked = ProfileFileText::Parse("\xEF\xBB\xBF[A]\r\nk=v\r\n");
  EXPECT_EQ(marked.Read("A", "k"), "v");
  EXPECT_EQ(marked.Bytes(), "\xEF\xBB\xBF[A]\r\nk=v\r\n");
}

TEST(ProfileFileText, LayoutFilesAsPeopleEditThem) {
  const auto ini = ProfileFileText::Parse(
      "\xEF\xBB\xBF; comment\r\n[ One ]\r\nX = 1 \r\nx=2\r\nimage=\"q.png\"\r\n[one]\r\nx=3\r\nnokey\r\n[Two]\r\n"
      "y=\r\n[unclosed\r\nz=4");
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(ini.Read("ONE", "x"), "1");  // first section and key win
  EXPECT_EQ(ini.Read("one", "image"), "q.png");
  EXPECT_EQ(ini.Read("two", "y"), "");
  EXPECT_EQ(ini.Read("two", "z"), "4");  // "[unclosed" is no header: its keys stay in "Two"
  EXPECT_FALSE(ini.Read("unclosed", "z").has_value());

  // UTF-16LE with its byte-order mark: "[键]\nx=5"
  const std::string utf16("\xFF\xFE[\x00\x2e\x95]\x00\n\x00x\x00=\x00\x35\x00", 16);
  const auto wide = ProfileFileText::Parse(utf16);
  EXPECT_EQ(wide.Sections(), std::vector<std::string>{"\xE9\x94\xAE"});
  EXPECT_EQ(wide.Read("\xE9\x94\xAE", "x"), "5");
}

TEST(ProfileFileText, RefusesWhatTheLineFormatCannotHold) {
  EXPECT_TRUE(IsWritableProfileEntry("360", "Pov\xE4\xB8\x8B", "13"));
  EXPECT_TRUE(IsWritableProfileEntry("SYSTEM", "LastScript", "C:\\a=b;c.kv"));
  EXPECT_TRUE(IsWritableProfileEntry("Account", "", "x"));  // Windows writes "=x"
  EXPECT_TRUE(IsWritableProfileEntry("T]", "k", "x"));      // reads back: the last "]" closes the name
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "Theme", "a\nb"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "Theme", std::string_view("a\0b", 3)));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "a=b", "x"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", ";x", "x"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "[x", "x"));
  EXPECT_FALSE(IsWritableProfileEntry(" ", "k", "x"));
}

TEST(ProfileInteger, ParsesLikeTheSettingsAlwaysDid) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},
      {"2", 2},
      {"-7", -7},
      {"+3", 3},
      {"$1F", 31},
      {"0x10", 16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"yes", std::nullopt},
      {"", std::nullopt},
      {"1 ", std::nullopt},
      {"12a", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kelvo::platform
