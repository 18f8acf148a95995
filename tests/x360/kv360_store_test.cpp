#include "x360/kv360_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "platform/unicode_text.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

std::size_t IndexOf(std::string_view picker) {
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    if (k360Controls[i].picker == picker) return i;
  }
  return k360Controls.size();
}

TEST(Kv360Store, MissingFileReadsZeroAndApplyWritesAllKeys) {
  TempFolder folder;
  const auto file = Kv360Path(folder.path());
  EXPECT_EQ(Load360Mapping(file), T360Mapping{});
  const TResult saved = Save360Mapping(file, T360Mapping{});
  ASSERT_TRUE(saved.ok) << saved.message;
  const auto profile = platform::OpenProfileFile(file);
  // The 24 keys in the order of the pickers, the hat's left and right
  // crosswise, as the replacement XInput module reads them.
  const std::vector<std::string> expected{"Y",      "B",    "A",     "X",      "LB",      "RB",     "7",      "8",
                                          "9",      "10",   "Pov下", "Pov左",  "Pov右",   "Pov上",  "l down", "l right",
                                          "l left", "l up", "L",     "r down", "r right", "r left", "r up",   "R"};
  const auto keys = profile->Keys("360");
  EXPECT_EQ(keys, expected);
  for (const auto& key : keys) EXPECT_EQ(profile->Read("360", key), "0") << key;
  const std::string first = ReadBytes(file);
  ASSERT_TRUE(Save360Mapping(file, T360Mapping{}).ok);
  EXPECT_EQ(ReadBytes(file), first);  // Apply twice gives the same file

  // The same bytes on both systems: UTF-16LE with its mark, so that the
  // XInput module and any Windows program read "Pov下" right.
  std::string text = "[360]\r\n";
  for (const auto& control : k360Controls) text += std::string(control.key) + "=0\r\n";
  EXPECT_EQ(first, "\xFF\xFE" + platform::Utf16ToLeBytes(platform::Utf8ToUtf16(text)));
}

TEST(Kv360Store, ChineseKeysAndCrosswiseHat) {
  TempFolder folder;
  const auto file = Kv360Path(folder.path());
  T360Mapping mapping{};
  mapping[IndexOf("pb3")] = 19;          // "A" on button 3
  mapping[IndexOf("pbPov_right")] = 13;  // "POV右" on hat down
  mapping[IndexOf("pbPov_left")] = 11;
  mapping[IndexOf("pbR")] = 48;
  const TResult saved = Save360Mapping(file, mapping);
  ASSERT_TRUE(saved.ok) << saved.message;
  const auto profile = platform::OpenProfileFile(file);
  EXPECT_EQ(profile->Read("360", "A"), "19");
  EXPECT_EQ(profile->Read("360", "Pov\xE5\xB7\xA6"), "13");  // Pov左
  EXPECT_EQ(profile->Read("360", "Pov\xE5\x8F\xB3"), "11");  // Pov右
  EXPECT_EQ(Load360Mapping(file), mapping);
}

TEST(Kv360Store, OutOfRangeValuesReadAsNoneAndOtherKeysStay) {
  TempFolder folder;
  const auto file = Kv360Path(folder.path());
  WriteBytes(file, "[360]\r\nY=49\r\nB=-1\r\nA=abc\r\nX=48\r\nlb=7\r\nmine=keep\r\n[other]\r\nz=1\r\n");
  const T360Mapping mapping = Load360Mapping(file);
  EXPECT_EQ(mapping[IndexOf("pb1")], 0);
  EXPECT_EQ(mapping[IndexOf("pb2")], 0);
  EXPECT_EQ(mapping[IndexOf("pb3")], 0);
  EXPECT_EQ(mapping[IndexOf("pb4")], 48);
  EXPECT_EQ(mapping[IndexOf("pb5")], 7);  // keys ignore case
  const TResult saved = Save360Mapping(file, mapping);
  ASSERT_TRUE(saved.ok) << saved.message;
  const auto profile = platform::OpenProfileFile(file);
  EXPECT_EQ(profile->Read("360", "mine"), "keep");
  EXPECT_EQ(profile->Read("other", "z"), "1");
  EXPECT_EQ(profile->Read("360", "Y"), "0");
}

#ifndef _WIN32
// A kv360.ini that the Windows program wrote on a Chinese system without a
// byte-order mark holds "Pov下" in GBK; it reads right and stays GBK. (On
// Windows the profile functions read such a file in the system's code page,
// which is GBK on exactly the systems that write such files.)
TEST(Kv360Store, GbkFileFromAChineseWindows) {
  TempFolder folder;
  const auto file = Kv360Path(folder.path());
  WriteBytes(file, "[360]\r\nPov\xCF\xC2=13\r\nA=19\r\n");
  T360Mapping mapping = Load360Mapping(file);
  EXPECT_EQ(mapping[IndexOf("pbPov_down")], 13);
  EXPECT_EQ(mapping[IndexOf("pb3")], 19);
  mapping[IndexOf("pbPov_down")] = 9;
  ASSERT_TRUE(Save360Mapping(file, mapping).ok);
  const std::string bytes = ReadBytes(file);
  EXPECT_TRUE(bytes.starts_with("[360]\r\nPov\xCF\xC2=9\r\nA=19\r\n")) << bytes;
  EXPECT_EQ(Load360Mapping(file), mapping);
}
#endif

}  // namespace
}  // namespace kelvo
