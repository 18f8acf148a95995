#include <gtest/gtest.h>

#include <memory>

#include "engine/device/joystick_deadzone.h"

namespace kelvo {
namespace {

TEST(ApplyDeadZone, ShapesAxisLikeDirectInput) {
  struct Case {
    std::int32_t raw;
    int deadZone;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0, 3276, 0},           {10000, 3276, 0},      // inside 32.76 % reads centred
      {-10000, 3276, 0},      {10734, 3276, 0},      // the edge itself (10734.4) still centred
      {32767, 3276, 32767},                          // full deflection reaches the end
      {-32768, 3276, -32768}, {21750, 3276, 16382},  // about halfway between edge and end
      {-21751, 3276, -16383}, {12345, 0, 12345},     // no dead zone: unchanged
      {-12345, 0, -12345},    {12345, -1, 12345},    // refused offset: no dead zone
      {32767, 10000, 0},                             // dead zone over the whole axis
      {32766, 10000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyDeadZone(c.raw, c.deadZone), c.expected) << c.raw << " dz " << c.deadZone;
  }
}

TEST(ApplyDeadZone, IsMonotonicAndBounded) {
  std::int32_t previous = ApplyDeadZone(-32768, 3276);
  for (std::int32_t raw = -32767; raw <= 32767; ++raw) {
    const std::int32_t v = ApplyDeadZone(raw, 3276);
    ASSERT_GE(v, previous) << raw;
    ASSERT_GE(v, -32768);
    ASSERT_LE(v, 32767);
    previous = v;
  }
}

TEST(DeadZoneTable, BoundsOfOffsetAndValue) {
  EXPECT_FALSE(TDeadZoneTable::Settable(-1));
  EXPECT_FALSE(TDeadZoneTable::Settable(271));
  EXPECT_TRUE(TDeadZoneTable::Settable(0));
  EXPECT_TRUE(TDeadZoneTable::Settable(270));
  EXPECT_EQ(TDeadZoneTable::Clamp(5000), 3276);
  EXPECT_EQ(TDeadZoneTable::Clamp(-5), 0);
  EXPECT_EQ(TDeadZoneTable::Clamp(100), 100);
  TDeadZoneTable table;
  table.Store(4, 3276);
  table.Store(272, 1);  // outside: ignored
  EXPECT_EQ(table.Get(4), 3276);
  EXPECT_EQ(table.Get(272), -1);
  EXPECT_EQ(table.Get(-1), -1);
}

}  // namespace
}  // namespace kelvo
