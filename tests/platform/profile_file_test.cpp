#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "platform/profile_file_text.h"
#include "tests/platform/temp_folder.h"

namespace kelvo::platform {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

TEST(ProfileFileText, ReadsWithTheProfileRules) {
  const auto text = ProfileFileText::Parse(
      "top=ignored\r\n[System]\r\n Theme = dark \r\n;Close=0\r\nquoted=\"a b\"\r\nempty=\r\n"
      "[SYSTEM]\r\nTheme=second\r\nMin=0\r\n[Other]\r\ntheme=other\n");
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"system", "THEME", "dark"},        // case of section and key ignored, blanks trimmed
      {"System", "Close", std::nullopt},  // a comment is no key
      {"System", "quoted", "a b"},        // one pair of quotes dropped
      {"System", "empty", ""},            // present but empty
      {"System", "Min", std::nullopt},    // the second section of a name is never read
      {"other", "Theme", "other"},       {"Missing", "Theme", std::nullopt},
      {"", "top", std::nullopt},  // keys before any section belong to none
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text.Read(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  EXPECT_EQ(text.Sections(), (std::vector<std::string>{"System", "Other"}));
  EXPECT_EQ(text.Keys("SYSTEM"), (std::vector<std::string>{"Theme", "quoted", "empty"}));
}

TEST(ProfileFileText, WriteChangesOneLineAndKeepsTheRest) {
  auto text = ProfileFileText::Parse("; note\n[A]\nx=1\n\n[B]\ny=2\n");
  text.Write("a", "X", "5");  // existing key keeps its spelling and place
  text.Write("A", "z", "6");  // new key after the last key of its section
  text.Write("C", "k", "v");  // new section at the end
  EXPECT_EQ(text.Bytes(), "; note\n[A]\nx=5\nz=6\n\n[B]\ny=2\n[C]\nk=v\n");
}

TEST(ProfileFileText, KeepsUtf16AndByteOrderMarks) {
  const std::string utf16 = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x0B\x4E\r\0\n\0", 22);
  auto text = ProfileFileText::Parse(utf16);
  EXPECT_EQ(text.Read("A", "k"), "\xE4\xB8\x8B");  // U+4E0B
  EXPECT_EQ(text.Bytes(), utf16);
  auto marked = ProfileFileText::Parse("\xEF\xBB\xBF[A]\r\nk=v\r\n");
  EXPECT_EQ(marked.Read("A", "k"), "v");
  EXPECT_EQ(marked.Bytes(), "\xEF\xBB\xBF[A]\r\nk=v\r\n");
}

TEST(ProfileFileText, RefusesWhatTheLineFormatCannotHold) {
  EXPECT_TRUE(IsWritableProfileEntry("360", "Pov\xE4\xB8\x8B", "13"));
  EXPECT_TRUE(IsWritableProfileEntry("SYSTEM", "LastScript", "C:\\a=b;c.kv"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "Theme", "a\nb"));
  EXPECT_FALSE(IsWritableProfileEntry("SYS]", "Theme", "x"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "a=b", "x"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", ";x", "x"));
  EXPECT_FALSE(IsWritableProfileEntry("SYSTEM", "", "x"));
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

TEST(ProfileFile, ReadsAndWritesKeyByKey) {
  TempFolder folder;
  const auto path = folder / "system";
  WriteBytes(path, "[SYSTEM]\r\nForeign=keep me\r\n[Other]\r\nx=1\r\n");
  auto file = OpenProfileFile(path);
  std::string error;
  ASSERT_TRUE(file->Write("system", "Theme", "default", &error)) << error;
  ASSERT_TRUE(file->Write("SYSTEM", "foreign", "changed", &error)) << error;
  ASSERT_TRUE(file->Write("New", "k", "v", &error)) << error;

  auto again = OpenProfileFile(path);
  EXPECT_EQ(again->Read("System", "THEME"), "default");
  EXPECT_EQ(again->Read("SYSTEM", "Foreign"), "changed");
  EXPECT_EQ(again->Read("other", "X"), "1");
  EXPECT_EQ(again->Read("SYSTEM", "Missing"), std::nullopt);
  EXPECT_EQ(again->Sections(), (std::vector<std::string>{"SYSTEM", "Other", "New"}));
  EXPECT_EQ(again->Keys("SYSTEM"), (std::vector<std::string>{"Foreign", "Theme"}));
  EXPECT_EQ(ReadProfileInteger(*again, "Other", "x", 9), 1);
  EXPECT_EQ(ReadProfileInteger(*again, "Other", "none", 9), 9);
}

TEST(ProfileFile, NewFileKeepsChineseKeys) {
  TempFolder folder;
  const auto path = folder / "kv360.ini";
  auto file = OpenProfileFile(path);
  std::string error;
  ASSERT_TRUE(file->Write("360", "Pov\xE4\xB8\x8B", "13", &error)) << error;  // Pov下
  ASSERT_TRUE(file->Write("360", "Pov\xE5\xB7\xA6", "11", &error)) << error;  // Pov左
  ASSERT_TRUE(file->Write("360", "A", "19", &error)) << error;
  auto again = OpenProfileFile(path);
  EXPECT_EQ(again->Read("360", "Pov\xE4\xB8\x8B"), "13");
  EXPECT_EQ(again->Read("360", "Pov\xE5\xB7\xA6"), "11");
  EXPECT_EQ(again->Read("360", "a"), "19");
  EXPECT_EQ(again->Keys("360").size(), 3u);
#ifdef _WIN32
  // The profile functions would write "Pov?" in the ANSI code page.
  EXPECT_TRUE(ReadBytes(path).starts_with("\xFF\xFE"));
#endif
}

TEST(ProfileFile, MissingFileAndRefusedWrites) {
  TempFolder folder;
  auto missing = OpenProfileFile(folder / "none");
  EXPECT_EQ(missing->Read("A", "b"), std::nullopt);
  EXPECT_TRUE(missing->Sections().empty());
  EXPECT_TRUE(missing->Keys("A").empty());

  auto file = OpenProfileFile(folder / "x.ini");
  std::string error;
  EXPECT_FALSE(file->Write("A", "k", "two\r\nlines", &error));
  EXPECT_FALSE(error.empty());
  auto in_missing_folder = OpenProfileFile(folder / "no" / "such" / "x.ini");
  EXPECT_FALSE(in_missing_folder->Write("A", "k", "v", nullptr));
}

}  // namespace
}  // namespace kelvo::platform
