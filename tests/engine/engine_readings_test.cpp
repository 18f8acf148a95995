// The polling manager's readings for the pad test window: every successful
// read is stored with the device's dead zones, the mappings keep playing
// meanwhile, a failed read stores nothing, and once the readings are taken
// away nothing more is stored.
#include <gtest/gtest.h>

#include <deque>

#include "engine/joy_manager.h"
#include "tests/engine/engine_test_util.h"

namespace kelvo {
namespace {

// A pad that hands out queued states, with the dead zone a DirectInput pad
// keeps for its axes (3276) and none for the rest.
class QueueDevice final : public TJoyDevice {
 public:
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    if (fail) return kE_FAIL;
    for (auto& pov : js.rgdwPOV) pov = kPovCentred;
    if (states.empty()) return kS_OK;
    js = states.front();
    states.pop_front();
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}
  int DeadZone(int obj) const override { return obj < 32 && obj % 4 == 0 ? 3276 : -1; }
  std::deque<TJoyState> states;
  bool fail = false;
};

class KeyLog final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t vk, bool up) override { keys.push_back(up ? -vk : vk); }
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
  std::vector<int> keys;
};

TJoyState Pad(int button, std::int32_t leftX, std::uint32_t pov) {
  TJoyState js{};
  for (auto& p : js.rgdwPOV) p = kPovCentred;
  js.rgdwPOV[0] = pov;
  js.lX = leftX;
  if (button > 0) js.rgbButtons[button - 1] = 0x80;
  return js;
}

class PadReadings : public ::testing::Test {
 protected:
  void SetUp() override {
    auto out = std::make_unique<KeyLog>();
    output = out.get();
    TJoyManagerOptions options;
    options.output = std::move(out);
    options.runTimer = false;
    options.onPause = [](std::uint32_t, TPauseKind) {};
    options.createDevice = [this](void*) {
      auto d = std::make_unique<QueueDevice>();
      device = d.get();
      return d;
    };
    manager = std::make_unique<TJoyManager>(std::move(options));
    {
      auto g = manager->Lock();
      test::MapKey(*g.GetKey(test::ButtonSlot(1)), 'K');
      g.ApplyChange();
    }
    manager->SetActive(true);
  }
  void Tick(const TJoyState& js) {
    device->states.push_back(js);
    manager->RunTick();
  }

  KeyLog* output = nullptr;
  QueueDevice* device = nullptr;
  std::unique_ptr<TJoyManager> manager;
};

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
