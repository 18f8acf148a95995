#include <gtest/gtest.h>

#include "editor/mouse_choice.h"
#include "tests/editor/editor_test_util.h"

namespace kelvo {
namespace {

using test::SlotOf;

TEST(MouseChoice, LoadShowsTheCurrentChoice) {
  struct Case {
    R_Virtual slot;
    int pressed;
  } cases[] = {
      {SlotOf({}), 0},
      {SlotOf({{TActionKind::akMouseMove, mdUp}}), 1},
      {SlotOf({{TActionKind::akMouseMove, mdRight}}), 4},
      {SlotOf({{TActionKind::akMouseMove, 9}}), 0},
      {SlotOf({{TActionKind::akMouseButton, mbLeft}}), 5},
      {SlotOf({{TActionKind::akMouseButton, mbMiddle}}), 7},
      {SlotOf({{TActionKind::akMouseButton, 3}}), 0},
      {SlotOf({{TActionKind::akKey, 0x41}}), 0},
  };
  for (const auto& c : cases) {
    TMouseChoiceModel m;
    m.Load(c.slot);
    EXPECT_EQ(m.Pressed(), c.pressed);
  }
}

TEST(MouseChoice, ClickWritesTheChoiceAtOnce) {
  struct Case {
    int tag;
    TActionKind kind;
    std::uint16_t param;
  } cases[] = {
      {1, TActionKind::akMouseMove, mdUp},       {2, TActionKind::akMouseMove, mdDown},
      {3, TActionKind::akMouseMove, mdLeft},     {4, TActionKind::akMouseMove, mdRight},
      {5, TActionKind::akMouseButton, mbLeft},   {6, TActionKind::akMouseButton, mbRight},
      {7, TActionKind::akMouseButton, mbMiddle},
  };
  for (const auto& c : cases) {
    R_Virtual slot = SlotOf({{TActionKind::akKey, 0x41}, {TActionKind::akKey, 0x42}});
    slot.rf_Sleep = 40;
    TMouseChoiceModel m;
    m.Load(slot);
    m.vibration = true;  // flags wait for Apply
    EXPECT_TRUE(m.Click(c.tag, slot));
    for (int t = 1; t <= 7; ++t) EXPECT_EQ(m.IsPressed(t), t == c.tag);
    EXPECT_EQ(slot.rf_Len, 1);
    EXPECT_EQ(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(c.kind));
    EXPECT_EQ(slot.rf_List[0].rf_Param, c.param);
    // The old key actions stay beyond rf_Len.
    EXPECT_EQ(slot.rf_List[1].rf_Param, 0x42);
    EXPECT_EQ(slot.rf_FBB, 0);
    EXPECT_EQ(slot.rf_Sleep, 40u);
  }
}

TEST(MouseChoice, ClickingThePressedChoiceWritesNothing) {
  R_Virtual slot = SlotOf({{TActionKind::akMouseButton, mbRight}});
  TMouseChoiceModel m;
  m.Load(slot);
  slot.rf_Len = 0;  // anything the click would have to restore
  EXPECT_FALSE(m.Click(6, slot));
  EXPECT_TRUE(m.IsPressed(6));
  EXPECT_EQ(slot.rf_Len, 0);
  EXPECT_FALSE(m.Click(0, slot));
  EXPECT_FALSE(m.Click(8, slot));
  EXPECT_EQ(slot.rf_Len, 0);
}

TEST(MouseChoice, ApplyWritesOnlyTheFlags) {
  R_Virtual slot = SlotOf({});
  slot.rf_Sleep = 0;
  TMouseChoiceModel m;
  m.Load(slot);
  m.autoClick = true;
  m.vibration = true;
  m.Apply(slot);
  EXPECT_EQ(slot.rf_Len, 0);
  EXPECT_EQ(slot.rf_AutoClick, 1);
  EXPECT_EQ(slot.rf_FBB, 1);
  EXPECT_EQ(slot.rf_Sleep, 0u);
}

}  // namespace
}  // namespace kelvo
