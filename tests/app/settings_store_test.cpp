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
  EXPECT_EQ(SystemConfig.rf_Update, usAuto);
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
      {"0", false, "0", usNone}, {"2", true, "3", usDownAsk}, {"yes", true, "x", usAuto},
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
  SaveSystemConfig(folder.path());
  const std::string expected =
      "[SYSTEM]\r\nTheme=default\r\nClose=1\r\nMin=1\r\nStart=1\r\nUpdate=1\r\nLastScript=\r\nLoginWeb=0\r\n";
#ifdef _WIN32
  // New files are made UTF-16 so that a later non-ASCII script path survives.
  EXPECT_EQ(ReadBytes(folder / "system"), "\xFF\xFE" + platform::Utf16ToLeBytes(platform::Utf8ToUtf16(expected)));
#else
  EXPECT_EQ(ReadBytes(folder / "system"), expected);
#endif

  ASSERT_TRUE(platform::OpenProfileFile(folder / "system")->Write("system", "Foreign", "1", nullptr));
  SystemConfig.rf_Min = false;
  SystemConfig.rf_Close = false;
  SystemConfig.rf_Update = usAsk;
  SystemConfig.rf_LastScript = "C:\\kelvo\\script\\g\\\xE6\xB8\xB8.kv";
  SystemConfig.rf_AutoLoginWeb = true;
  SaveSystemConfig(folder.path());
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

TEST(SettingsStore, RefusedWriteRaisesTheFileError) {
  TempFolder folder;
  SystemConfig = R_System{};
  SystemConfig.rf_LastScript = "two\nlines";
  const auto file = folder / "system";
  try {
    SaveSystemConfig(folder.path());
    FAIL() << "no error";
  } catch (const TSettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file.string());
  }
  // The keys before the refused one stay written; the record keeps its values.
  const R_System read = ReadSystemSettings(file);
  EXPECT_EQ(read.rf_Update, usAuto);
  EXPECT_EQ(SystemConfig.rf_LastScript, "two\nlines");
  EXPECT_EQ(ReadBytes(file).find("LoginWeb"), std::string::npos);
}

}  // namespace
}  // namespace kelvo
