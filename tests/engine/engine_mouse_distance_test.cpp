// The script's mouse distance scales the movement: the value the bundled
// scripts store moves exactly as the unscaled engine did, others in
// proportion, slow settings carrying what falls below a pointer unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mouse_scale.h"
#include "tests/engine/engine_test_util.h"
#include "tools/kvtool/replay_harness.h"

namespace kelvo {
namespace {

using test::AddAction;
using test::ButtonSlot;

struct DistanceCase {
  std::uint16_t distance;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
};

// Button 1 moves down (10 units a press at the neutral distance), the left
// stick's down moves down while held.
std::vector<std::string> Replay(const DistanceCase& c) {
  const testing::TempFolder folder;
  TReplaySession session(folder.path());
  {
    auto g = session.Manager().Lock();
    AddAction(*g.GetKey(ButtonSlot(1)), TActionKind::akMouseMove, mdDown);
    AddAction(*g.GetKey(1), TActionKind::akMouseMove, mdDown);
    g.GetKey(1)->rf_AutoClick = true;
    g.SetMouseDistenct(c.distance);
    g.ApplyChange();
  }
  test::Feed(session, c.lines);
  std::vector<std::string> moves;
  for (const std::string& e : session.Events()) {
    if (e.find(" move ") != std::string::npos) moves.push_back(e);
  }
  return moves;
}

TEST(MouseDistance, ScalesMovementFromButtonsAndSticks) {
  const std::vector<std::string> press{R"({"buttons":[1]})", "{}"};
  const std::vector<std::string> stick(5, R"({"y":20000})");
  const DistanceCase cases[] = {
      // The bundled scripts' 50, and 0 of scripts that never set it: as before.
      {50, press, {"0 move 0 10", "1 move 0 10"}},
      {0, press, {"0 move 0 10", "1 move 0 10"}},
      {50, stick, {"0 move 0 2", "1 move 0 2", "2 move 0 2", "3 move 0 2", "4 move 0 2"}},
      {100, press, {"0 move 0 20", "1 move 0 20"}},
      {25, press, {"0 move 0 5", "1 move 0 5"}},
      {75, stick, {"0 move 0 3", "1 move 0 3", "2 move 0 3", "3 move 0 3", "4 move 0 3"}},
      // 2 units at a fifth: 0.4 a tick, carried until a whole unit is due.
      {10, stick, {"0 move 0 0", "1 move 0 0", "2 move 0 1", "3 move 0 0", "4 move 0 1"}},
  };
  for (const DistanceCase& c : cases) EXPECT_EQ(Replay(c), c.expected) << c.distance;
}

TEST(MouseDistance, CarryEndsWhenTheAxisStopsAndFollowsTheSign) {
  TMouseScale scale;
  EXPECT_EQ(scale.Scale(1, 30), 0);    // 30 of 50 carried
  EXPECT_EQ(scale.Scale(1, 30), 1);    // 60: one unit, 10 carried
  EXPECT_EQ(scale.Scale(0, 30), 0);    // still: the carry goes
  EXPECT_EQ(scale.Scale(1, 30), 0);    // 30 again, not 40
  EXPECT_EQ(scale.Scale(-2, 30), 0);   // -60 + 30 = -30: nothing yet
  EXPECT_EQ(scale.Scale(-2, 30), -1);  // -90: one unit left, -40 carried
  EXPECT_EQ(MouseDistanceInEffect(0), kNeutralMouseDistance);
  EXPECT_EQ(MouseDistanceInEffect(80), 80);
}

}  // namespace
}  // namespace kelvo
