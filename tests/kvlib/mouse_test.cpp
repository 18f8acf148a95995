// The mouse half of KV through the export bodies, on a recording OS.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvlib/calls.h"
#include "kvlib/mouse.h"
#include "recording_os.h"

namespace kelvo::kv {
namespace {

using testing::Fixture;
using testing::kMouse;
using Lines = std::vector<std::string>;

R_MouseAction Button(uint16_t type, uint16_t flags) {
  R_MouseAction a{};
  a.wType = 1;
  a.Button.ButtonType = type;
  a.Button.ButtonFlags = flags;
  return a;
}

R_MouseAction Move(uint16_t simulateType, bool absolute, int32_t x, int32_t y) {
  R_MouseAction a{};
  a.wType = 0;
  a.Move.SimulateType = simulateType;
  a.Move.AxisFlag = absolute ? 1 : 0;
  a.Move.x = x;
  a.Move.y = y;
  return a;
}

R_MouseAction Wheel(uint16_t wType, int16_t count) {
  R_MouseAction a{};
  a.wType = wType;
  a.Wheel.WheelCount = count;
  return a;
}

VK_SENDKEY Report(uint16_t flagsx, uint16_t buttons, int16_t data, int32_t x, int32_t y) {
  VK_SENDKEY r{};
  r.MouRecord.Flagsx = flagsx;
  r.MouRecord.Buttons.ButtonFlags = buttons;
  r.MouRecord.Buttons.ButtonData = static_cast<uint16_t>(data);
  r.MouRecord.LastX = x;
  r.MouRecord.LastY = y;
  return r;
}

struct ActionCase {
  const char* what;
  R_MouseAction action;
  Lines expected;
  int result;
};

TEST(MouseDriverRoute, ActionsExpandIntoPacedReports) {
  const ActionCase cases[] = {
      {"click 0x03: presses left, right, releases right, left",
       Button(1, 0x03),
       {"mu abs=0 b=0001 d=0 x=0 y=0", "sleep 55", "mu abs=0 b=0004 d=0 x=0 y=0", "sleep 55",
        "mu abs=0 b=0008 d=0 x=0 y=0", "sleep 10", "mu abs=0 b=0002 d=0 x=0 y=0", "sleep 10"},
       1},
      {"one press report", Button(0, 0x0004), {"mu abs=0 b=0004 d=0 x=0 y=0", "sleep 55"}, 1},
      {"one release report", Button(0, 0x0020), {"mu abs=0 b=0020 d=0 x=0 y=0", "sleep 10"}, 1},
      {"no button bit", Button(1, 0xE0), {}, 0},
      {"wheel -2", Wheel(2, -2), {"mu abs=0 b=0400 d=-240 x=0 y=0", "sleep 10"}, 1},
      {"any other wType is a wheel", Wheel(9, 1), {"mu abs=0 b=0400 d=120 x=0 y=0", "sleep 10"}, 1},
      {"relative (0,0)", Move(0, false, 0, 0), {}, 1},
      {"absolute off screen stops at (0, H)",
       Move(0, true, -5, 5000),
       {"mu abs=1 b=0000 d=0 x=1 y=65537", "sleep 0"},
       1},
      {"Human",
       Move(4, false, 10, 10),
       {"box ZovOdire: Can't simulate mouse [Human] type in this version!\r\nPlease contact to your producers!"},
       0},
      {"Line",
       Move(3, true, 10, 10),
       {"box ZovOdire: Can't simulate mouse [Line] type in this version!\r\nPlease contact to your producers!"},
       0},
      {"Adjust",
       Move(5, true, 10, 10),
       {"box ZovOdire: Can't simulate mouse [Adjust] type in this version!\r\nPlease contact to your producers!"},
       0},
      {"unknown motion type", Move(6, true, 10, 10), {}, 0},
  };
  for (const ActionCase& c : cases) {
    Fixture f;
    EXPECT_EQ(CallMouseAction(f.kv, kMouse, &c.action), c.result) << c.what;
    EXPECT_EQ(f.os.calls, c.expected) << c.what;
    EXPECT_EQ(f.state.mouse, kMouse);
  }
}

TEST(MouseDriverRoute, FiveButtonClickOrder) {
  Fixture f;
  R_MouseAction all = Button(1, 0x1F);
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, &all), 1);
  Lines buttons;
  for (const std::string& line : f.os.only("mu")) buttons.push_back(line.substr(9, 6));
  EXPECT_EQ(buttons, (Lines{"b=0001", "b=0004", "b=0010", "b=0040", "b=0100", "b=0200", "b=0080", "b=0020", "b=0008",
                            "b=0002"}));
}

TEST(MouseDriverRoute, RelativeMovesStopAtTheScreenEdge) {
  struct Case {
    Point cursor;
    int32_t dx, dy;
    const char* expected;
  };
  const Case cases[] = {
      {{1900, 500}, 100, 0, "mu abs=1 b=0000 d=0 x=65537 y=30341"},  // W itself, not W - 1
      {{10, 10}, -50, -50, "mu abs=1 b=0000 d=0 x=1 y=1"},
      {{0, 1000}, 0, 500, "mu abs=1 b=0000 d=0 x=1 y=65537"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.os.cursor = c.cursor;
    R_MouseAction move = Move(0, false, c.dx, c.dy);
    EXPECT_EQ(CallMouseAction(f.kv, kMouse, &move), 1);
    EXPECT_EQ(f.os.calls, (Lines{c.expected, "sleep 0"}));
  }
}

TEST(MouseDriverRoute, SteppedMoveCounts) {
  struct Case {
    int32_t extent, distance, n;
  };
  const Case cases[] = {{1920, 100, 9},  {1920, 500, 19}, {1920, 1919, 32}, {1920, -100, 1},
                        {257, 1000, 33}, {200, 50, 25},   {4, 3, 1}};
  for (const Case& c : cases) EXPECT_EQ(SteppedMoveCount(c.extent, c.distance), c.n) << c.extent << " " << c.distance;
}

TEST(MouseDriverRoute, SteppedMoveReportsEvenStepsAndEndsOnTarget) {
  Fixture f;
  f.os.cursor = {0, 540};
  R_MouseAction move = Move(2, false, 100, 0);
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, &move), 1);
  Lines reports = f.os.only("mu");
  ASSERT_EQ(reports.size(), 9u);
  // start 1, end 100 * 65536 / 1920 + 1 = 3414; step (3414 - 1) / 9 = 379.
  EXPECT_EQ(reports[0], "mu abs=1 b=0000 d=0 x=380 y=32769");
  EXPECT_EQ(reports[7], "mu abs=1 b=0000 d=0 x=3033 y=32769");
  EXPECT_EQ(reports[8], "mu abs=1 b=0000 d=0 x=3414 y=32769");
  EXPECT_EQ(f.os.only("sleep 0").size(), 9u);

  Fixture g;
  R_MouseAction even = Move(1, true, 1920, 1080);
  EXPECT_EQ(CallMouseAction(g.kv, kMouse, &even), 1);
  EXPECT_EQ(g.os.only("mu").size(), 32u);
  EXPECT_EQ(g.os.only("mu").back(), "mu abs=1 b=0000 d=0 x=65537 y=65537");
}

TEST(MouseDriverRoute, UnknownScreenSizeDoesNotDivideByZero) {
  Fixture f;
  f.os.screen = {0, 0};
  R_MouseAction move = Move(2, true, 500, 500);
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, &move), 1);
  EXPECT_EQ(f.os.only("mu"), (Lines{"mu abs=1 b=0000 d=0 x=1 y=1"}));
}

// A cursor the system reports far off screen (with an unknown screen size)
// normalises to a position whose distance to the target does not fit 32
// bits: the steps are still even and the move still ends on its target.
TEST(MouseDriverRoute, CursorFarOffScreenStillStepsToTheTarget) {
  Fixture f;
  f.os.screen = {0, 0};
  f.os.cursor = {32768, 0};  // 32768 * 65536 + 1 wraps to -2147483647
  R_MouseAction move = Move(1, true, 0, 0);
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, &move), 1);
  const Lines reports = f.os.only("mu");
  ASSERT_EQ(reports.size(), 32u);
  EXPECT_EQ(reports.back(), "mu abs=1 b=0000 d=0 x=1 y=1");
}

TEST(MouseDriverRoute, FailedReportIsTheResultAndExpansionGoesOn) {
  Fixture f;
  f.os.deviceResult = 0;
  R_MouseAction click = Button(1, 0x03);
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, &click), 0);
  EXPECT_EQ(f.os.only("mu").size(), 4u);
}

TEST(MouseMakeTypes, SystemRouteCallsMouseEventThenPaces) {
  const ActionCase cases[] = {
      {"left click",
       Button(1, 0x01),
       {"mouse_event f=0002 x=0 y=0 d=0", "sleep 55", "mouse_event f=0004 x=0 y=0 d=0", "sleep 10"},
       1},
      {"button 4 down", Button(0, 0x0040), {"mouse_event f=0080 x=0 y=0 d=1", "sleep 55"}, 1},
      {"button 5 up", Button(0, 0x0200), {"mouse_event f=0100 x=0 y=0 d=2", "sleep 10"}, 1},
      {"wheel", Wheel(2, -2), {"mouse_event f=0800 x=0 y=0 d=-240", "sleep 10"}, 1},
      {"move", Move(0, true, 960, 540), {"mouse_event f=8001 x=32769 y=32769 d=0", "sleep 0"}, 1},
  };
  for (const ActionCase& c : cases) {
    Fixture f;
    f.state.mouseMakeType = 1;
    EXPECT_EQ(CallMouseAction(f.kv, kMouse, &c.action), c.result) << c.what;
    EXPECT_EQ(f.os.calls, c.expected) << c.what;
  }
}

TEST(MouseMakeTypes, MessageTypesShowTheirBoxOncePerReportAndStillPace) {
  const char* post =
      "box ZovOdire: Can't simulate mouse PostMessage type in this version!\r\nPlease contact to your producers!";
  const char* send =
      "box ZovOdire: Can't simulate mouse SendMessage type in this version!\r\nPlease contact to your producers!";
  R_MouseAction click = Button(1, 0x01);
  Fixture f;
  f.state.mouseMakeType = 2;
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, &click), 1);
  EXPECT_EQ(f.os.calls, (Lines{post, "sleep 55", post, "sleep 10"}));
  Fixture g;
  g.state.mouseMakeType = 3;
  EXPECT_EQ(CallMouseAction(g.kv, kMouse, &click), 1);
  EXPECT_EQ(g.os.calls, (Lines{send, "sleep 55", send, "sleep 10"}));
  Fixture h;
  h.state.mouseMakeType = 8;  // unknown: nothing but the delays
  EXPECT_EQ(CallMouseAction(h.kv, kMouse, &click), 1);
  EXPECT_EQ(h.os.calls, (Lines{"sleep 55", "sleep 10"}));
}

struct RawCase {
  int32_t makeType;
  VK_SENDKEY report;
  Lines expected;
  int result;
};

TEST(MouseRawReports, DeliveredByTheDriverOrTheSystemRoute) {
  const RawCase cases[] = {
      {0, Report(0, 0, 0, 5, -3), {"mu abs=0 b=0000 d=0 x=5 y=-3", "sleep 0"}, 1},
      {0, Report(0, 0x0001, 0, 0, 0), {"mu abs=0 b=0001 d=0 x=0 y=0", "sleep 55"}, 1},
      // The system route delivers the caller's report instead of dropping it.
      {1, Report(0, 0, 0, 5, -3), {"mouse_event f=0001 x=5 y=-3 d=0", "sleep 0"}, 1},
      {1, Report(1, 0, 0, 100, 200), {"mouse_event f=8001 x=100 y=200 d=0", "sleep 0"}, 1},
      {1, Report(0, 0x0008, 0, 0, 0), {"mouse_event f=0010 x=0 y=0 d=0", "sleep 10"}, 1},
      {1, Report(0, 0x0400, -120, 0, 0), {"mouse_event f=0800 x=0 y=0 d=-120", "sleep 10"}, 1},
      // Raw reports are not dispatched: no message box.
      {2, Report(0, 0, 0, 5, -3), {"sleep 0"}, 1},
      {3, Report(0, 0x0001, 0, 0, 0), {"sleep 55"}, 1},
  };
  for (const RawCase& c : cases) {
    Fixture f;
    f.state.mouseMakeType = c.makeType;
    EXPECT_EQ(CallMouseReport(f.kv, kMouse, &c.report), c.result) << c.makeType;
    EXPECT_EQ(f.os.calls, c.expected) << c.makeType;
    EXPECT_EQ(f.state.mouse, kMouse);
  }
  Fixture f;
  EXPECT_EQ(CallMouseReport(f.kv, kMouse, nullptr), 0);
  EXPECT_EQ(CallMouseAction(f.kv, kMouse, nullptr), 0);
  EXPECT_TRUE(f.os.calls.empty());
}

}  // namespace
}  // namespace kelvo::kv
