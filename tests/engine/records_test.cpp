/*
 * Checks the slot table against the record layout and the state set: one index from 0 to 47 must
 * reach the same control through its table entry, its state number and its field in the record.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/script/records.h"
#include "engine/slot_table.h"

namespace kelvo {
namespace {

TEST(SlotTable, StateNumbersFollowIndexAndEditorTagsAreUnique) {
  std::set<int> tags;
  for (const auto& s : SlotTable()) {
    EXPECT_EQ(static_cast<int>(s.state), s.index + 1);
    // A negative tag marks a slot without an editor control; it needs no label and has no reverse
    // lookup.
    if (s.editorTag >= 0) {
      EXPECT_TRUE(tags.insert(s.editorTag).second) << s.editorTag;
      EXPECT_FALSE(s.label.empty());
      EXPECT_EQ(SlotOfEditorTag(s.editorTag), s.index);
    }
  }
  // 8 stick directions, 4 hat directions and 12 buttons have a control.
  EXPECT_EQ(tags.size(), 24u);
}

TEST(SlotTable, SpotChecks) {
  struct Case {
    int index;
    std::string_view field;
    TSlotSource source;
    int direction;
    int tag;
    std::string_view label;
  };
  // Hat directions are 4500 per slot from slot 8, so slot 14 gives 6 * 4500 = 27000; button slots
  // hold the zero-based button, index - 16.
  const Case cases[] = {
      {0, "rf_UP", TSlotSource::AxisY, -1, 0, "左摇杆 up"},
      {7, "rf_RzDown", TSlotSource::AxisRz, +1, 7, "右摇杆 down"},
      {9, "rf_POV[1]", TSlotSource::Hat, 4500, -1, ""},
      {14, "rf_POV[6]", TSlotSource::Hat, 27000, 14, "方向键 left"},
      {16, "rf_Buttons[0]", TSlotSource::Button, 0, 16, "1号按键"},
      {27, "rf_Buttons[11]", TSlotSource::Button, 11, 27, "12号按键"},
      {28, "rf_Buttons[12]", TSlotSource::Button, 12, -1, ""},
      {47, "rf_Buttons[31]", TSlotSource::Button, 31, -1, ""},
  };
  for (const auto& c : cases) {
    const auto& s = SlotInfo(c.index);
    EXPECT_EQ(s.field, c.field);
    EXPECT_EQ(s.source, c.source);
    EXPECT_EQ(s.direction, c.direction);
    EXPECT_EQ(s.editorTag, c.tag);
    EXPECT_EQ(s.label, c.label);
  }
  // Slot 9 is a hat diagonal with tag -1, so no slot answers to tag 9.
  EXPECT_EQ(SlotOfEditorTag(9), std::nullopt);
}

TEST(Records, SlotAccessMatchesFieldOrder) {
  static R_Record r{};
  // Compares addresses, so slot() must return the field itself, not a copy.
  EXPECT_EQ(&r.slot(0), &r.rf_UP);
  EXPECT_EQ(&r.slot(7), &r.rf_RzDown);
  EXPECT_EQ(&r.slot(8), &r.rf_POV[0]);
  EXPECT_EQ(&r.slot(16), &r.rf_Buttons[0]);
  EXPECT_EQ(&r.slot(47), &r.rf_Buttons[31]);
}

TEST(Records, StateSet) {
  TDXInputStates a;
  a.include(isUp);
  // State 48, from slot 47: too high for a 32-bit mask.
  a.include(isButton32);
  TDXInputStates b;
  b.include(isUp);
  EXPECT_TRUE(a.contains(isButton32));
  EXPECT_FALSE(a.contains(isNone));
  const auto d = a.minus(b);
  EXPECT_FALSE(d.contains(isUp));
  EXPECT_TRUE(d.contains(isButton32));
  a.exclude(isButton32);
  // Also shows that minus() left isUp in `a`.
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace kelvo
