#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "editor/key_list.h"
#include "tests/editor/editor_test_util.h"

namespace kelvo {
namespace {

using test::SlotOf;
constexpr auto kKey = TActionKind::akKey;
constexpr auto kDelay = TActionKind::akDelay;

// A slot of an editing set that held something before: stale actions past
// rf_Len, flags and rf_Sleep of a saved script.
R_Virtual UsedSlot() {
  R_Virtual v = SlotOf({{TActionKind::akMouseMove, mdLeft}});
  for (int i = 0; i < kMaxActions; ++i) {
    v.rf_List[i].rf_Unused = 0x5A;
    v.rf_List[i].rf_Text[0] = u'x';
  }
  v.rf_List[7].rf_Kind = static_cast<std::uint8_t>(TActionKind::akMouseButton);
  v.rf_FBB = 1;
  v.rf_Sleep = 50;
  v.rf_Tick = 9;
  v.rf_TEMP = 0x1234;
  return v;
}

TEST(KeyList, LoadsKeysAndPausesOnly) {
  R_Virtual slot = SlotOf({{kKey, 0x4043}, {TActionKind::akMouseMove, mdUp}, {kDelay, 100}, {kDelay, 60000}});
  slot.rf_AutoClick = 1;
  TKeyListModel m;
  m.Load(slot);
  ASSERT_EQ(m.Items().size(), 3u);
  EXPECT_EQ(m.Items()[0].keyText, "Ctrl+C");
  EXPECT_EQ(m.Items()[0].keyWord, 0x4043);
  EXPECT_EQ(m.Items()[1].pause, 100);
  EXPECT_EQ(m.Items()[2].pause, 2000);  // the number box holds longer pauses at its maximum
  EXPECT_FALSE(m.Selected());
  EXPECT_TRUE(m.autoClick);
  EXPECT_FALSE(m.vibration);

  m.Load(SlotOf({{TActionKind::akLoadScript, 3}}));
  EXPECT_TRUE(m.Items().empty());
}

TEST(KeyList, CaptureOfKeysWithModifiers) {
  struct Case {
    std::uint16_t key;
    TShiftState shift;
    std::uint16_t word;
    const char* text;
  } cases[] = {
      {0x41, ssCtrl, 0x4041, "Ctrl+A"},
      {0x11, ssCtrl, 0x0011, "Ctrl"},  // Ctrl alone: the key itself, no Ctrl bit
      {0x74, ssShift | ssRight, 0x3074, "RShift+F5"},
      {0x61, 0, 0x0061, "NUM 1"},
  };
  for (const auto& c : cases) {
    TKeyListModel m;
    m.AddKey();
    m.KeyDown(c.key, c.shift);
    ASSERT_EQ(m.Items().size(), 1u);
    EXPECT_EQ(m.Items()[0].keyWord, c.word) << std::hex << c.key;
    if (c.key != 0x11) {
      EXPECT_EQ(m.Items()[0].keyText, c.text);
    }
    EXPECT_FALSE(m.Items()[0].keyText.empty());
  }
}

TEST(KeyList, KeysWithoutANameOrSelectionAreNotCaptured) {
  TKeyListModel m;
  m.AddKey();
  m.KeyDown(0x41, 0);
  m.KeyDown(0x07, ssCtrl);   // no name: the item keeps A
  m.KeyDown(0x141, ssCtrl);  // 256 and above: word 0, no name
  m.KeyDown(0, ssCtrl);
  EXPECT_EQ(m.Items()[0].keyWord, 0x41);
  m.Select(std::nullopt);
  m.KeyDown(0x42, 0);
  EXPECT_EQ(m.Items()[0].keyWord, 0x41);
}

TEST(KeyList, ListKeysAlsoMoveTheSelectionAfterTheCapture) {
  TKeyListModel m;
  m.AddKey();
  m.AddPause();
  m.AddKey();
  m.KeyDown(36, 0);  // Home: captured into item 2, then item 0 is selected
  EXPECT_EQ(m.Items()[2].keyText, "Home");
  EXPECT_EQ(m.Selected(), 0);
  m.KeyDown(39, 0);  // Right: captured into item 0, then item 1
  EXPECT_EQ(m.Items()[0].keyText, "Right");
  EXPECT_EQ(m.Selected(), 1);
  m.KeyDown(35, 0);
  EXPECT_EQ(m.Selected(), 2);
}

TEST(KeyList, ApplyKeyPauseKey) {
  TKeyListModel m;
  m.AddKey();
  m.KeyDown(0x41, 0);
  m.SetPause(m.AddPause(), 100.9);
  m.AddKey();
  m.KeyDown(0x42, 0);
  m.vibration = true;
  R_Virtual slot = UsedSlot();
  m.Apply(slot);
  EXPECT_EQ(slot.rf_Len, 3);
  const std::pair<int, int> expected[] = {{2, 0x41}, {5, 100}, {2, 0x42}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slot.rf_List[i].rf_Kind, expected[i].first) << i;
    EXPECT_EQ(slot.rf_List[i].rf_Param, expected[i].second) << i;
    // Only kind and param are written.
    EXPECT_EQ(slot.rf_List[i].rf_Unused, 0x5A);
    EXPECT_EQ(slot.rf_List[i].rf_Text[0], u'x');
  }
  EXPECT_EQ(slot.rf_List[7].rf_Kind, static_cast<std::uint8_t>(TActionKind::akMouseButton));
  EXPECT_EQ(slot.rf_FBB, 1);
  EXPECT_EQ(slot.rf_AutoClick, 0);
  EXPECT_EQ(slot.rf_Sleep, 40u);
  EXPECT_EQ(slot.rf_Tick, 9u);
  EXPECT_EQ(slot.rf_TEMP, 0x1234u);
}

TEST(KeyList, ApplyRules) {
  // Items: 'k' a key item with a key, 'e' a key item never given a key, 'p' a pause.
  struct Case {
    const char* items;
    int len;  // -1: the whole record is zero
  } cases[] = {
      {"", -1},
      {"e", 0},  // not empty: flags and rf_Sleep are written, no actions
      {"kek", 2},
      {"kkkkkkkkkkkkkkkkkkkkkkkkk", 20},  // 25 items store 20
      {"kkkkkkkkkkkkkkkkkkkepkkkk", 19},  // items 21 to 25 never count
      {"pppp", 4},
  };
  for (const auto& c : cases) {
    TKeyListModel m;
    for (const char* p = c.items; *p != 0; ++p) {
      if (*p == 'p') {
        m.AddPause();
      } else {
        m.AddKey();
        if (*p == 'k') m.KeyDown(0x43, 0);
      }
    }
    m.autoClick = true;
    R_Virtual slot = UsedSlot();
    m.Apply(slot);
    if (c.len < 0) {
      R_Virtual zero;
      std::memset(&zero, 0, sizeof zero);
      EXPECT_EQ(std::memcmp(&slot, &zero, sizeof slot), 0) << c.items;
      continue;
    }
    EXPECT_EQ(slot.rf_Len, c.len) << c.items;
    EXPECT_EQ(slot.rf_AutoClick, 1) << c.items;
    EXPECT_EQ(slot.rf_FBB, 0) << c.items;
    EXPECT_EQ(slot.rf_Sleep, 40u) << c.items;
  }
}

TEST(KeyList, PauseBoxLimits) {
  struct Case {
    double set;
    std::uint16_t stored;
  } cases[] = {{2500, 2000}, {-5, 0}, {0, 0}, {1999.99, 1999}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    TKeyListModel m;
    m.SetPause(m.AddPause(), c.set);
    R_Virtual slot = SlotOf({});
    m.Apply(slot);
    EXPECT_EQ(slot.rf_List[0].rf_Param, c.stored) << c.set;
  }
  TKeyListModel fresh;
  fresh.AddPause();
  EXPECT_EQ(fresh.Items()[0].pause, 10);
}

TEST(KeyList, ReorderDeleteAndClear) {
  TKeyListModel m;
  for (std::uint16_t key : {0x41, 0x42, 0x43}) {
    m.AddKey();
    m.KeyDown(key, 0);
  }
  m.Select(0);
  m.Move(0, 2);  // drag A behind C
  EXPECT_EQ(m.Items()[0].keyWord, 0x42);
  EXPECT_EQ(m.Items()[2].keyWord, 0x41);
  EXPECT_EQ(m.Selected(), 2);
  m.Move(2, 7);  // outside the list: nothing
  m.Select(1);
  m.DeleteSelected();
  ASSERT_EQ(m.Items().size(), 2u);
  EXPECT_EQ(m.Items()[1].keyWord, 0x41);
  EXPECT_FALSE(m.Selected());
  m.DeleteSelected();  // nothing selected: nothing removed
  EXPECT_EQ(m.Items().size(), 2u);
  m.Clear();
  EXPECT_TRUE(m.Items().empty());
}

}  // namespace
}  // namespace kelvo
