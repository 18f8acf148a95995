#include "app/settings_store.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "platform/unicode_text.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

TEST(SettingsStore, MissingFileGivesTheDefaults) {
  TempFolder folder;
  SystemConfig.rf_Theme = "changed";
  LoadSystemConfig(folder.path());
  EXPECT_EQ(SystemConfig.rf_Theme, "default");
  EXPECT_TRUE(SystemConfig.rf_Start);
  EXPECT_TRUE(SystemConfig.rf_Close);
  EXPECT_TRUE(SystemConfig.rf_Min);
  // No updater exists: the default does not claim one installs updates.
  EXPECT_EQ(SystemConfig.rf_Update, usNone);
  EXPECT_EQ(SystemConfig.rf_LastScript, "");
  EXPECT_FALSE(SystemConfig.rf_AutoLoginWeb);
  EXPECT_FALSE(std::filesystem::exists(folder / "system"));
}

TEST(SettingsStore, IntegerRules) {
  const struct {
    const char* start;
    bool start_value;
    const char* update;
    int update_value;
  } cases[] = {
      {"0", false, "0", usNone}, {"2", true, "3", usDownAsk}, {"yes", true, "x", usNone},
      {"", true, "300", 44},     {"-1", true, "-1", 255},     {"$0", false, "$102", 2},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    WriteBytes(folder / "system", std::string("[system]\r\nstart=") + c.start + "\r\nUPDATE=" + c.update + "\r\n");
    LoadSystemConfig(folder.path());
    EXPECT_EQ(SystemConfig.rf_Start, c.start_value) << c.start;
    EXPECT_EQ(static_cast<int>(SystemConfig.rf_Update), c.update_value) << c.update;
  }
}

TEST(SettingsStore, SaveWritesEveryKeyInOrderAndKeepsOthers) {
  TempFolder folder;
  SystemConfig = R_System{};
  ASSERT_TRUE(SaveSystemConfig(folder.path()).ok);
  const std::string expected =
      "[SYSTEM]\r\nTheme=default\r\nClose=1\r\nMin=1\r\nStart=1\r\nUpdate=0\r\nLastScript=\r\nLoginWeb=0\r\n";
  // New files are UTF-16 on both systems, so that a later non-ASCII script
  // path survives and a Windows program reads it right.
  EXPECT_EQ(ReadBytes(folder / "system"), "\xFF\xFE" + platform::Utf16ToLeBytes(platform::Utf8ToUtf16(expected)));

  {
    const auto file = platform::OpenProfileFile(folder / "system");
    file->Write("system", "Foreign", "1");
    ASSERT_TRUE(file->Commit().ok);
  }
  SystemConfig.rf_Min = false;
  SystemConfig.rf_Close = false;
  SystemConfig.rf_Update = usAsk;
  SystemConfig.rf_LastScript = "C:\\kelvo\\script\\g\\\xE6\xB8\xB8.kv";
  SystemConfig.rf_AutoLoginWeb = true;
  ASSERT_TRUE(SaveSystemConfig(folder.path()).ok);
  const R_System saved = SystemConfig;
  SystemConfig = R_System{};
  LoadSystemConfig(folder.path());
  EXPECT_EQ(SystemConfig.rf_LastScript, saved.rf_LastScript);
  EXPECT_FALSE(SystemConfig.rf_Min);
  EXPECT_FALSE(SystemConfig.rf_Close);
  EXPECT_EQ(SystemConfig.rf_Update, usAsk);
  EXPECT_TRUE(SystemConfig.rf_AutoLoginWeb);
  EXPECT_EQ(platform::OpenProfileFile(folder / "system")->Read("SYSTEM", "foreign"), "1");
}

// A last script whose name is no UTF-8 text (GBK from a Chinese Windows
// disk, or any other bytes a Linux name may hold) survives the UTF-16 file
// as a file URL and comes back byte for byte; text paths stay as they are.
TEST(SettingsStore, LastScriptOfAnyNameRoundTrips) {
  const struct {
    const char* name;
    std::string path;
    std::string stored;  // "": stored as it is
  } cases[] = {
      {"GBK", "/home/u/script/\xC4\xE3\xBA\xC3 v2.kv", "file:///home/u/script/%C4%E3%BA%C3%20v2.kv"},  // 你好
      {"invalid UTF-8", "/s/\xFF\xFE%41\xC3(.kv", "file:///s/%FF%FE%2541%C3%28.kv"},
      {"UTF-8 Chinese", "/home/u/script/\xE6\xB8\xB8 %41.kv", ""},
      {"Windows", "C:\\kelvo\\script\\g\\\xE6\xB8\xB8.kv", ""},
      {"a name that reads like the escape", "file:///x%41", "file://file%3A///x%2541"},
      {"empty", "", ""},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = c.stored.empty() ? c.path : c.stored;
    EXPECT_EQ(StoredPathText(c.path), stored);
    EXPECT_EQ(PathFromStoredText(stored), c.path);
    SystemConfig = R_System{};
    SystemConfig.rf_LastScript = c.path;
    ASSERT_TRUE(SaveSystemConfig(folder.path()).ok);
    EXPECT_EQ(platform::OpenProfileFile(folder / "system")->Read("SYSTEM", "LastScript"), stored);
    SystemConfig = R_System{};
    LoadSystemConfig(folder.path());
    EXPECT_EQ(SystemConfig.rf_LastScript, c.path);
  }
  // Hand edits of the escaped form read as well as they can.
  EXPECT_EQ(PathFromStoredText("file:///a%zz%4"), "/a%zz%4");
  EXPECT_EQ(PathFromStoredText("file://a%41"), "aA");
}

// A refused save changes nothing on disk: the file is replaced whole or not
// at all. The record in memory keeps its values.
TEST(SettingsStore, RefusedSaveReportsAndKeepsTheFile) {
  TempFolder folder;
  const auto file = folder / "system";
  const std::string before = "[SYSTEM]\r\nTheme=mine\r\nClose=0\r\n";
  WriteBytes(file, before);
  SystemConfig = R_System{};
  SystemConfig.rf_LastScript = "two\nlines";
  TResult result = SaveSystemConfig(folder.path());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Unable to write to " + platform::PathToUtf8(platform::OpenProfileFile(file)->Path()));
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(SystemConfig.rf_LastScript, "two\nlines");

  // A read-only settings file is not replaced either, though its folder is
  // writable.
  SystemConfig = R_System{};
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  result = SaveSystemConfig(folder.path());
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.starts_with("Unable to write to ")) << result.message;
  EXPECT_EQ(ReadBytes(file), before);
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace kelvo
