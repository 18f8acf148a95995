// The hot keys' words in the settings file, the combinations a user may take,
// and the library order the script hot keys walk.
#include "app/hotkeys.h"

#include <gtest/gtest.h>

#include "app/script_order.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

// Each row is checked both ways, so its text is the one exact spelling written. Modifiers come out
// as Ctrl, Alt, Shift, Win. "Num+" ends in a plus that belongs to the key's name, so a parser
// cannot simply split at every plus. The empty text parses to the empty key, not to a failure.
TEST(HotKeys, TextRoundTrips) {
  const struct {
    THotKey key;
    const char* text;
  } cases[] = {
      {{'P', kHotKeyCtrl | kHotKeyAlt}, "Ctrl+Alt+P"},
      {{'7', kHotKeyWin | kHotKeyShift}, "Shift+Win+7"},
      {{0x78, 0}, "F9"},
      {{0x87, kHotKeyCtrl}, "Ctrl+F24"},
      {{0x6B, kHotKeyCtrl | kHotKeyAlt}, "Ctrl+Alt+Num+"},
      {{0x63, kHotKeyAlt}, "Alt+Num3"},
      {{0xBB, kHotKeyCtrl}, "Ctrl+="},
      {{0xDC, kHotKeyCtrl | kHotKeyAlt | kHotKeyShift | kHotKeyWin}, "Ctrl+Alt+Shift+Win+\\"},
      {{0x22, kHotKeyCtrl}, "Ctrl+PageDown"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyText(c.key), c.text);
    EXPECT_EQ(ParseHotKey(c.text), c.key) << c.text;
  }
}

TEST(HotKeys, ParsingIsForgivingOfCaseAndBlanksNotOfUnknownNames) {
  EXPECT_EQ(ParseHotKey(" ctrl + ALT + p "), (THotKey{'P', kHotKeyCtrl | kHotKeyAlt}));
  EXPECT_EQ(ParseHotKey("alt+ctrl+f12"), (THotKey{0x7B, kHotKeyCtrl | kHotKeyAlt}));
  // Refused are modifiers without a key, unknown names and F25, one past the last function key in
  // the round trip above.
  for (const char* bad : {"Ctrl+", "Ctrl+Alt", "Hyper+P", "Ctrl+F25", "Ctrl+Enterprise", "+"}) {
    EXPECT_FALSE(ParseHotKey(bad).has_value()) << bad;
  }
}

// Ctrl, Alt or Win makes a letter acceptable; Shift does not, as Shift+P is still typing. Some
// keys pass without a modifier, such as F9 (0x78), while 0x07 is refused even with Ctrl.
TEST(HotKeys, OnlyKeysNoOneTypesGoAlone) {
  const struct {
    THotKey key;
    bool allowed;
  } cases[] = {
      {{'P', kHotKeyCtrl}, true},
      {{'P', kHotKeyAlt}, true},
      {{'P', kHotKeyWin}, true},
      {{'P', 0}, false},
      {{'P', kHotKeyShift}, false},
      {{0x20, kHotKeyShift}, false},
      {{0x78, 0}, true},
      {{0x13, 0}, true},
      {{0x91, kHotKeyShift}, true},
      {{0x2C, 0}, true},
      {{0x1B, 0}, false},
      {{0x07, kHotKeyCtrl}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HotKeyAllowed(c.key), c.allowed) << HotKeyText(c.key);
}

// The names are spelled out because saved settings depend on them: a key stored under an old name
// would not be found after a rename.
TEST(HotKeys, EachActionHasAKeyOfItsOwn) {
  EXPECT_STREQ(HotKeySettingKey(THotKeyAction::PauseMapping), "HotKeyPause");
  EXPECT_STREQ(HotKeySettingKey(THotKeyAction::NextScript), "HotKeyNextScript");
  EXPECT_STREQ(HotKeySettingKey(THotKeyAction::PreviousScript), "HotKeyPreviousScript");
  EXPECT_STREQ(HotKeySettingKey(THotKeyAction::ShowWindow), "HotKeyShowWindow");
}

TEST(ScriptOrder, WalksTheLibraryRoundAtBothEnds) {
  TempFolder folder;
  const auto scripts = folder.path() / "script";
  // By name without regard to case, folders where they stand; files that
  // are no scripts are left out.
  for (const char* name : {"B.kv", "a.kv", "m/c.kv", "m/d/e.kv", "notes.txt", "z.KV"}) {
    std::filesystem::create_directories((scripts / name).parent_path());
    WriteBytes(scripts / name, "x");
  }
  // Plain byte order would put B.kv before a.kv. The extension's case does not matter either, so
  // z.KV counts as a script.
  const std::vector<std::filesystem::path> order{scripts / "a.kv", scripts / "B.kv", scripts / "m" / "c.kv",
                                                 scripts / "m" / "d" / "e.kv", scripts / "z.KV"};
  // With five scripts, forward from index 4 gives (4 + 1) % 5 = 0 and back from 0 gives (0 + 5 -
  // 1) % 5 = 4. Adding the size first keeps the unsigned index from wrapping below zero.
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(NeighbourScript(scripts, order[i], 1), order[(i + 1) % order.size()]) << order[i];
    EXPECT_EQ(NeighbourScript(scripts, order[i], -1), order[(i + order.size() - 1) % order.size()]) << order[i];
  }
  // A script outside the library: the first forward, the last back.
  EXPECT_EQ(NeighbourScript(scripts, folder.path() / "elsewhere.kv", 1), order.front());
  // An empty path, meaning no current script, is treated like one outside the library.
  EXPECT_EQ(NeighbourScript(scripts, {}, -1), order.back());
  // This folder is never created: a missing library gives no neighbour instead of an error.
  EXPECT_EQ(NeighbourScript(folder.path() / "empty", {}, 1), std::nullopt);
}

}  // namespace
}  // namespace kelvo
