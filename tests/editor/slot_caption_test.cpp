#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor/slot_caption.h"
#include "platform/system_key_name.h"
#include "tests/editor/editor_test_util.h"

namespace kelvo {
namespace {

using test::SlotOf;
constexpr auto kKey = TActionKind::akKey;
constexpr auto kDelay = TActionKind::akDelay;

TEST(ShortcutText, NamesAndModifiers) {
  struct Case {
    std::uint16_t word;
    const char* text;
  } cases[] = {
      {0x0008, "BkSp"},  // the key editor says BackSpace for the same word
      {0x0009, "Tab"},      {0x000D, "Enter"}, {0x001B, "Esc"},    {0x0020, "Space"},
      {0x0021, "PgUp"},     {0x0022, "PgDn"},  {0x0028, "Down"},   {0x002D, "Ins"},
      {0x002E, "Del"},      {0x0030, "0"},     {0x0041, "A"},      {0x005A, "Z"},
      {0x0060, "0"},  // numeric-pad 0
      {0x0069, "9"},  // numeric-pad 9
      {0x0070, "F1"},       {0x0087, "F24"},   {0x4043, "Ctrl+C"}, {0xE041, "Shift+Ctrl+Alt+A"},
      {0x3074, "Shift+F5"},                // the right-hand bit is not shown here
      {0x1041, "A"},        {0xE000, ""},  // no key: no text, not even the modifiers
      {0x0007, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortcutText(c.word), c.text) << std::hex << c.word;
}

TEST(ShortcutText, OtherKeysUseTheSystemName) {
  EXPECT_EQ(ShortcutText(0x0011), platform::SystemKeyName(0x11));
  EXPECT_FALSE(ShortcutText(0x0011).empty());
  EXPECT_EQ(ShortcutText(0x4000 | 0xBA), "Ctrl+" + platform::SystemKeyName(0xBA));
  EXPECT_EQ(ShortcutText(0x0090), platform::SystemKeyName(0x90));  // NumLock: no shortcut name of its own
}

// What a user reads: a pause makes a sequence ("…"), not a chord ("+");
// mouse actions say which; a switch names its script.
TEST(SlotCaption, Rules) {
  R_Virtual longList = SlotOf({{kKey, 0x41}, {kKey, 0x42}});
  longList.rf_Len = 5000;  // as a damaged file may hold it
  for (int i = 2; i < kMaxActions; ++i) longList.rf_List[i].rf_Kind = 0;
  R_Virtual negative = SlotOf({{kKey, 0x41}});
  negative.rf_Len = -1;
  R_Virtual toRacing = SlotOf({{TActionKind::akLoadScript, 6}});
  const std::u16string racing = u"g\\赛车.kv";
  std::copy(racing.begin(), racing.end(), toRacing.rf_List[0].rf_Text);
  struct Case {
    const char* name;
    R_Virtual slot;
    const char* caption;
  } cases[] = {
      {"empty", SlotOf({}), ""},
      {"negative length", negative, ""},
      {"mouse up", SlotOf({{TActionKind::akMouseMove, mdUp}}), "鼠标↑"},
      {"mouse down", SlotOf({{TActionKind::akMouseMove, mdDown}}), "鼠标↓"},
      {"mouse left", SlotOf({{TActionKind::akMouseMove, mdLeft}}), "鼠标←"},
      {"mouse right", SlotOf({{TActionKind::akMouseMove, mdRight}}), "鼠标→"},
      {"mouse button and a key", SlotOf({{TActionKind::akMouseButton, mbRight}, {kKey, 0x41}}), "鼠标右键+A"},
      {"left and middle button", SlotOf({{TActionKind::akMouseButton, mbLeft}, {TActionKind::akMouseButton, mbMiddle}}),
       "鼠标左键+鼠标中键"},
      {"switch without a name", SlotOf({{TActionKind::akLoadScript, 6}}), "切换脚本"},
      {"switch to a script", toRacing, "切换：赛车"},
      {"one key", SlotOf({{kKey, 0x4041}}), "Ctrl+A"},
      {"chord", SlotOf({{kKey, 0x41}, {kKey, 0x42}}), "A+B"},
      {"key pause key", SlotOf({{kKey, 0x48}, {kDelay, 100}, {kKey, 0x49}}), "H…I"},
      {"pauses in a row", SlotOf({{kKey, 0x48}, {kDelay, 100}, {kDelay, 50}, {kKey, 0x49}}), "H…I"},
      {"ends with a pause", SlotOf({{kKey, 0x41}, {kKey, 0x42}, {kDelay, 100}}), "A+B…"},
      {"starts with a pause", SlotOf({{kDelay, 100}, {kKey, 0x41}}), "…A"},
      {"unknown kind", SlotOf({{TActionKind::akNone, 0x41}}), ""},
      {"unnamed key", SlotOf({{kKey, 0x0007}, {kKey, 0x41}}), "A"},
      {"length past the list", longList, "A+B"},
  };
  for (const auto& c : cases) EXPECT_EQ(SlotCaption(c.slot), c.caption) << c.name;
}

TEST(SlotCaption, CtrlAndAAsTwoActions) {
  EXPECT_EQ(SlotCaption(SlotOf({{kKey, 0x11}, {kKey, 0x41}})), platform::SystemKeyName(0x11) + "+A");
}

TEST(SlotCaption, FixedWordsGoThroughTheTranslation) {
  const TCaptionTranslate english = [](std::string_view text) -> std::string {
    if (text == "鼠标↑") return "Mouse ↑";
    if (text.starts_with("暂停：")) return "Pause: " + std::string(text.substr(std::string_view("暂停：").size()));
    return "?";
  };
  EXPECT_EQ(SlotCaption(SlotOf({{kKey, 0x41}, {kDelay, 10}, {TActionKind::akMouseMove, mdUp}}), english), "A…Mouse ↑");
  EXPECT_EQ(SlotDescription(SlotOf({{kKey, 0x41}, {kDelay, 10}, {TActionKind::akMouseMove, mdUp}}), english),
            "A\nPause: 10 ms\nMouse ↑");
}

TEST(SlotDescription, SpellsTheWholeListWithItsPauses) {
  R_Virtual slot = SlotOf({{kKey, 0x48}, {kDelay, 250}, {kKey, 0x2049}, {TActionKind::akLoadScript, 6}});
  const std::u16string target = u"g\\b.kv";
  std::copy(target.begin(), target.end(), slot.rf_List[3].rf_Text);
  slot.rf_AutoClick = 1;
  EXPECT_EQ(SlotDescription(slot), "H\n暂停：250 ms\nShift+I\n切换脚本：g\\b.kv\n自动连击");
  EXPECT_EQ(SlotDescription(SlotOf({})), "");
}

}  // namespace
}  // namespace kelvo
