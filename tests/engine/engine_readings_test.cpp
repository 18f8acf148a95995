// The polling manager's readings for the pad test window: every successful
// read is stored with the device's dead zones, the mappings keep playing
// meanwhile, a failed read stores nothing, and once the readings are taken
// away nothing more is stored.
#include <gtest/gtest.h>

#include "engine/joy_manager.h"
#include "tests/support/queued_pad_engine.h"

namespace kelvo {
namespace {

TJoyState Pad(int button, std::int32_t leftX, std::uint32_t pov) {
  TJoyState js{};
  for (auto& p : js.rgdwPOV) p = kPovCentred;
  js.rgdwPOV[0] = pov;
  js.lX = leftX;
  if (button > 0) js.rgbButtons[button - 1] = 0x80;
  return js;
}

class PadReadings : public ::testing::Test, protected test::TQueuedPadEngine {};

TEST_F(PadReadings, EachReadIsStoredAndTheMappingsKeepPlaying) {
  auto readings = std::make_shared<TPadReadings>();
  EXPECT_EQ(readings->Latest().reads, 0u);
  manager->SetReadings(readings);
  Tick(Pad(1, 20000, 9000));
  TPadReading r = readings->Latest();
  EXPECT_EQ(r.reads, 1u);
  EXPECT_EQ(r.state.lX, 20000);
  EXPECT_EQ(r.state.rgdwPOV[0], 9000u);
  EXPECT_EQ(r.state.rgbButtons[0], 0x80);
  EXPECT_EQ(r.deadZone, (std::array<int, 6>{3276, 3276, 3276, 3276, 3276, 3276}));
  EXPECT_EQ(output->keys, std::vector<int>{'K'});  // the script still plays

  Tick(Pad(0, -5, kPovCentred));
  r = readings->Latest();
  EXPECT_EQ(r.reads, 2u);
  EXPECT_EQ(r.state.lX, -5);
  EXPECT_EQ(r.state.rgbButtons[0], 0);
  EXPECT_EQ(output->keys, (std::vector<int>{'K', -'K'}));
}

TEST_F(PadReadings, AFailedReadStoresNothing) {
  auto readings = std::make_shared<TPadReadings>();
  manager->SetReadings(readings);
  Tick(Pad(0, 1234, kPovCentred));
  device->fail = true;
  manager->RunTick();
  const TPadReading r = readings->Latest();
  EXPECT_EQ(r.reads, 1u);
  EXPECT_EQ(r.state.lX, 1234);
}

TEST_F(PadReadings, TakenAwayTheyStayAsTheyWere) {
  auto readings = std::make_shared<TPadReadings>();
  manager->SetReadings(readings);
  Tick(Pad(0, 100, kPovCentred));
  manager->SetReadings(nullptr);
  Tick(Pad(0, 200, kPovCentred));
  EXPECT_EQ(readings->Latest().reads, 1u);
  EXPECT_EQ(readings->Latest().state.lX, 100);
}

}  // namespace
}  // namespace kelvo
