#include "x360/x360_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/records.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

// A pad at rest as the device code hands it over: sticks centred, hat
// centred, nothing pressed.
TJoyState Rest() {
  TJoyState js{};
  for (auto& pov : js.rgdwPOV) pov = kPovCentred;
  return js;
}

TJoyState Button(int n) {  // 1-based, as the page numbers them
  TJoyState js = Rest();
  js.rgbButtons[n - 1] = 0x80;
  return js;
}

constexpr int kButton1 = 17;

TEST(X360Map, EveryKeyOfTheFileDrivesItsControl) {
  TempFolder folder;
  // Each key names a different button; the hat keys for left and right as
  // the page stores them, crosswise.
  struct Row {
    const char* key;
    int button;
    TXInputGamepad expected;
  };
  const std::vector<Row> rows{
      {"Y", 1, {kXButtonY}},
      {"B", 2, {kXButtonB}},
      {"A", 3, {kXButtonA}},
      {"X", 4, {kXButtonX}},
      {"LB", 5, {kXButtonLeftShoulder}},
      {"RB", 6, {kXButtonRightShoulder}},
      {"7", 7, {kXButtonBack}},
      {"8", 8, {kXButtonStart}},
      {"9", 9, {kXButtonLeftThumb}},
      {"10", 10, {kXButtonRightThumb}},
      {"Pov下", 11, {kXButtonDpadDown}},
      {"Pov左", 12, {kXButtonDpadRight}},  // the picker labelled "POV右"
      {"Pov右", 13, {kXButtonDpadLeft}},   // the picker labelled "POV左"
      {"Pov上", 14, {kXButtonDpadUp}},
      {"l down", 15, {0, 0, 0, 0, -32767}},
      {"l right", 16, {0, 0, 0, 32767}},
      {"l left", 17, {0, 0, 0, -32767}},
      {"l up", 18, {0, 0, 0, 0, 32767}},
      {"L", 19, {0, 255}},
      {"r down", 20, {0, 0, 0, 0, 0, 0, -32767}},
      {"r right", 21, {0, 0, 0, 0, 0, 32767}},
      {"r left", 22, {0, 0, 0, 0, 0, -32767}},
      {"r up", 23, {0, 0, 0, 0, 0, 0, 32767}},
      {"R", 24, {0, 0, 255}},
  };
  // Written as the 360 page writes it (UTF-16 with its mark, which the
  // Windows profile functions need for the Chinese keys).
  T360Mapping mapping{};
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < k360Controls.size(); ++i) {
      if (k360Controls[i].key == row.key) mapping[i] = kButton1 - 1 + row.button;
    }
  }
  const auto file = folder.path() / "kv360.ini";
  ASSERT_TRUE(Save360Mapping(file, mapping).ok);
  const T360Map map = Load360Map(file);
  EXPECT_EQ(Map360(map, Rest()), TXInputGamepad{});
  for (const auto& row : rows) EXPECT_EQ(Map360(map, Button(row.button)), row.expected) << row.key;
}

TEST(X360Map, MissingFileIsAPadWithNothingMapped) {
  TempFolder folder;
  const T360Map map = Load360Map(folder.path() / "kv360.ini");
  EXPECT_EQ(map, T360Map{});
  TJoyState js = Button(1);
  js.lX = -32768;
  js.rgdwPOV[0] = 0;
  EXPECT_EQ(Map360(map, js), TXInputGamepad{});
}

TEST(X360Map, ValuesOutOfRangeReadAsNone) {
  TempFolder folder;
  const auto file = folder.path() / "kv360.ini";
  // As users damage the file: numbers past the list, negative, not numbers.
  WriteBytes(file, "[360]\r\nA=49\r\nB=-1\r\nX=abc\r\nY=99999999999\r\nLB=17\r\nl up=1000\r\nL=\r\n");
  T360Map expected;
  expected[TPadControl::LB] = kButton1;
  EXPECT_EQ(Load360Map(file), expected);

  // Values that did not come from a file are checked the same way.
  T360Mapping raw{};
  raw[0] = 49;
  raw[1] = -3;
  raw[2] = 48;  // "A": button 32
  T360Map fromRaw;
  fromRaw[TPadControl::A] = 48;
  EXPECT_EQ(From360Mapping(raw), fromRaw);
  EXPECT_EQ(Map360(fromRaw, Button(32)).wButtons, kXButtonA);
}

// Left stick on the left stick, right stick on the right stick, as a user
// sets the page up for a pad that DirectInput reads as lX/lY and lZ/lRz.
T360Map SticksAsSticks() {
  T360Map map;
  map[TPadControl::LUp] = isUp;
  map[TPadControl::LDown] = isDown;
  map[TPadControl::LLeft] = isLeft;
  map[TPadControl::LRight] = isRight;
  map[TPadControl::RUp] = isRzUp;
  map[TPadControl::RDown] = isRzDown;
  map[TPadControl::RLeft] = isZLeft;
  map[TPadControl::RRight] = isZRight;
  return map;
}

TEST(X360Map, AnalogSticksFollowTheAxesProportionally) {
  const T360Map map = SticksAsSticks();
  struct Row {
    std::int32_t lX, lY, lZ, lRy, lRz;
    std::int16_t lx, ly, rx, ry;
  };
  const std::vector<Row> rows{
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
      // Any deflection the device passes on is followed: the dead zone is
      // the device's, already applied.
      {100, -100, 0, 0, 0, 100, 100, 0, 0},
      {16000, 16000, 0, 0, 0, 16000, -16000, 0, 0},  // down on the pad is down on the 360 stick
      {32767, -32767, 0, 0, 0, 32767, 32767, 0, 0},
      {-32768, 32767, 0, 0, 0, -32767, -32767, 0, 0},  // full scale both ways
      {0, 0, -20000, 0, 25000, 0, 0, -20000, -25000},
      // A pad whose right stick moves lRy: the engine's Rz' reads it.
      {0, 0, 0, -20000, 0, 0, 0, 0, 20000},
      {0, 0, 0, 3000, -20000, 0, 0, 0, 20000},  // lRy inside the threshold: lRz counts
  };
  for (const auto& row : rows) {
    TJoyState js = Rest();
    js.lX = row.lX;
    js.lY = row.lY;
    js.lZ = row.lZ;
    js.lRy = row.lRy;
    js.lRz = row.lRz;
    const TXInputGamepad r = Map360(map, js);
    EXPECT_EQ(r.sThumbLX, row.lx) << row.lX;
    EXPECT_EQ(r.sThumbLY, row.ly) << row.lY;
    EXPECT_EQ(r.sThumbRX, row.rx) << row.lZ;
    EXPECT_EQ(r.sThumbRY, row.ry) << row.lRy << " " << row.lRz;
    EXPECT_EQ(r.wButtons, 0);
  }
}

TEST(X360Map, DigitalSticksGoToFullDeflectionAndOppositesCancel) {
  T360Map map;
  map[TPadControl::LUp] = isPov0;
  map[TPadControl::LDown] = isPov4;
  map[TPadControl::LLeft] = kButton1 + 2;   // button 3
  map[TPadControl::LRight] = kButton1 + 3;  // button 4
  map[TPadControl::RUp] = isLeft;           // a stick direction on another stick's axis, analog
  map[TPadControl::RDown] = kButton1;       // button 1, digital
  struct Row {
    std::uint32_t hat;
    std::vector<int> buttons;
    std::int32_t lX;
    std::int16_t lx, ly, ry;
  };
  const std::vector<Row> rows{
      {0, {}, 0, 0, 32767, 0},
      {18000, {}, 0, 0, -32767, 0},
      {4500, {}, 0, 0, 32767, 0},  // up-right presses up: no diagonal is mapped
      {kPovCentred, {3}, 0, -32767, 0, 0},
      {kPovCentred, {3, 4}, 0, 0, 0, 0},  // left and right together cancel
      {kPovCentred, {4}, 0, 32767, 0, 0},
      {kPovCentred, {1}, -32768, 0, 0, 0},  // full up (analog) and full down (button) cancel
      {kPovCentred, {1}, -16000, 0, 0, 16000 - 32767},
      {27000, {}, 0, 0, 0, 0},  // the hat's left is not mapped
  };
  for (const auto& row : rows) {
    TJoyState js = Rest();
    js.rgdwPOV[0] = row.hat;
    js.lX = row.lX;
    for (int b : row.buttons) js.rgbButtons[b - 1] = 0x80;
    const TXInputGamepad r = Map360(map, js);
    EXPECT_EQ(r.sThumbLX, row.lx) << row.hat;
    EXPECT_EQ(r.sThumbLY, row.ly) << row.hat;
    EXPECT_EQ(r.sThumbRY, row.ry) << row.hat << " " << row.lX;
  }
}

TEST(X360Map, TriggersFromButtonsAndFromAxes) {
  T360Map map;
  map[TPadControl::LTrigger] = kButton1 + 6;  // button 7
  map[TPadControl::RTrigger] = isZRight;      // a pad whose triggers share lZ
  struct Row {
    bool button7;
    std::int32_t lZ;
    std::uint8_t left, right;
  };
  const std::vector<Row> rows{
      {false, 0, 0, 0},        {true, 0, 255, 0},      {false, 32767, 0, 255},
      {false, 16384, 0, 130},  {false, 200, 0, 1},     {false, -32768, 0, 0},  // the other trigger
      {false, 32512, 0, 255},  // a full stick that the system rescaled a little short of the end
      {false, 32111, 0, 255},  {false, 32000, 0, 254},  // full from 98 % of the travel on
      {true, 40000, 255, 255},                          // beyond the range the device promises: full, no wrap
  };
  for (const auto& row : rows) {
    TJoyState js = Rest();
    js.rgbButtons[6] = row.button7 ? 0x80 : 0;
    js.lZ = row.lZ;
    const TXInputGamepad r = Map360(map, js);
    EXPECT_EQ(r.bLeftTrigger, row.left) << row.lZ;
    EXPECT_EQ(r.bRightTrigger, row.right) << row.lZ;
  }
}

TEST(X360Map, ButtonsFollowTheSlotRules) {
  T360Map map;
  map[TPadControl::A] = isRight;  // pressed past the axis threshold
  map[TPadControl::B] = kButton1;
  map[TPadControl::DpadUp] = isPov0;
  map[TPadControl::X] = isPov1;  // a mapped diagonal: the hat is read exactly
  struct Row {
    std::int32_t lX;
    std::uint8_t button1;
    std::uint32_t hat;
    std::uint16_t buttons;
  };
  const std::vector<Row> rows{
      {3276, 0, kPovCentred, 0},
      {3277, 0, kPovCentred, kXButtonA},
      {0, 0x80, kPovCentred, kXButtonB},
      {0, 0xFF, kPovCentred, kXButtonB},
      {0, 0x7F, kPovCentred, 0},  // bit 7 is what counts
      {0, 0, 0, kXButtonDpadUp},
      {0, 0, 4500, kXButtonX},  // the diagonal alone, not its neighbour
      {0, 0, 4501, 0},          // not a direction at all
      {0, 0, 36000, 0},
  };
  for (const auto& row : rows) {
    TJoyState js = Rest();
    js.lX = row.lX;
    js.rgbButtons[0] = row.button1;
    js.rgdwPOV[0] = row.hat;
    EXPECT_EQ(Map360(map, js).wButtons, row.buttons) << row.lX << " " << int{row.button1} << " " << row.hat;
  }
}

}  // namespace
}  // namespace kelvo
