// The SDL2 device and enumeration driven end to end by SDL's virtual
// joysticks: no hardware and no display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/joy_enum.h"
#include "engine/device/joystick.h"
#include "engine/device/joystick_deadzone.h"
#include "engine/device/sdl_subsystem.h"

namespace kelvo {
namespace {

int NoRumble(void*, Uint16, Uint16) { return 0; }

struct PadSpec {
  const char* name = "Pad";
  Uint16 vendor = 0x045E;
  Uint16 product = 0x028E;
  bool rumble = false;
  int axes = 6;
  int hats = 1;
  int buttons = 12;
};

class SdlJoystick : public ::testing::Test {
 protected:
  void TearDown() override {
    for (SDL_Joystick* joy : opened_) SDL_JoystickClose(joy);
    // Detach from the last index down so earlier indexes stay valid.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
  }

  // Attaches a virtual pad and returns a handle for setting its inputs.
  SDL_Joystick* Attach(const PadSpec& spec) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(spec.axes);
    desc.nhats = static_cast<Uint16>(spec.hats);
    desc.nbuttons = static_cast<Uint16>(spec.buttons);
    desc.vendor_id = spec.vendor;
    desc.product_id = spec.product;
    desc.name = spec.name;
    if (spec.rumble) desc.Rumble = &NoRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    EXPECT_NE(joy, nullptr) << SDL_GetError();
    opened_.push_back(joy);
    return joy;
  }

  void Detach(SDL_Joystick* joy) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joy);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

  std::unique_ptr<TJoyDevice> OpenDevice() {
    auto device = CreateJoyDevice(nullptr);
    device->OnMessage = [this](std::string_view text) { messages_.emplace_back(text); };
    device->Init();
    return device;
  }

  TSdlJoystickSubsystem sdl_;
  std::vector<SDL_Joystick*> opened_;
  std::vector<std::string> messages_;
};

TEST_F(SdlJoystick, EnumerationCountsIdenticalPadsAsOneProduct) {
  ASSERT_TRUE(sdl_.Ok());
  TJoyList list;
  EXPECT_FALSE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.EntryCount(), 0);

  Attach({.name = "Xbox 360 Controller"});
  Attach({.name = "Xbox 360 Controller"});
  ASSERT_TRUE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 2);
  ASSERT_EQ(list.EntryCount(), 1);
  const auto entry = list.Entry(0);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->rf_Count, 2);
  EXPECT_EQ(entry->rf_Hardware, "028E045E");
  EXPECT_EQ(entry->rf_SysName, "Xbox 360 Controller");
  EXPECT_EQ(list.GetItem(0), "Xbox 360 Controller");  // no model table
}

TEST_F(SdlJoystick, EnumerationSeesArrivalsAndDepartures) {
  TJoyList list;
  SDL_Joystick* pad = Attach({.vendor = 0x054C, .product = 0x05C4});
  ASSERT_TRUE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.GetHardIDByIndex(0), "05C4054C");
  Detach(pad);
  EXPECT_FALSE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(SdlJoystick, ForceFeedbackPadIsPreferred) {
  SDL_Joystick* plain = Attach({.name = "Plain"});
  SDL_Joystick* rumble = Attach({.name = "Rumble", .rumble = true});
  SDL_JoystickSetVirtualButton(plain, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(rumble, 1, SDL_PRESSED);
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  EXPECT_TRUE(messages_.empty());
  TJoyState js{};
  ASSERT_EQ(device->UpdateInputState(js), kS_OK);
  EXPECT_EQ(js.rgbButtons[0], 0x00);
  EXPECT_EQ(js.rgbButtons[1], 0x80);
}

TEST_F(SdlJoystick, PlainPadOpenedAfterReport) {
  SDL_Joystick* first = Attach({.name = "First"});
  Attach({.name = "Second"});
  SDL_JoystickSetVirtualButton(first, 2, SDL_PRESSED);
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  EXPECT_EQ(messages_, std::vector<std::string>{"无法创建力反馈设备, 继续创建普通设备"});
  TJoyState js{};
  ASSERT_EQ(device->UpdateInputState(js), kS_OK);
  EXPECT_EQ(js.rgbButtons[2], 0x80);
}

TEST_F(SdlJoystick, NoPadLeavesDeviceUnprepared) {
  auto device = OpenDevice();
  EXPECT_FALSE(device->Ready());
  EXPECT_EQ(messages_, (std::vector<std::string>{"无法创建力反馈设备, 继续创建普通设备", "无法创建普通设备"}));
  TJoyState js{};
  EXPECT_EQ(device->UpdateInputState(js), kE_FAIL);
}

TEST_F(SdlJoystick, AxesButtonsAndDeadZone) {
  SDL_Joystick* pad = Attach({});
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  SDL_JoystickSetVirtualAxis(pad, 0, 32767);
  SDL_JoystickSetVirtualAxis(pad, 1, 5000);  // inside the 32.76 % dead zone
  SDL_JoystickSetVirtualAxis(pad, 2, -32768);
  SDL_JoystickSetVirtualAxis(pad, 4, -20000);
  SDL_JoystickSetVirtualButton(pad, 3, SDL_PRESSED);
  TJoyState js{};
  ASSERT_EQ(device->UpdateInputState(js), kS_OK);
  EXPECT_EQ(js.lX, 32767);
  EXPECT_EQ(js.lY, 0);
  EXPECT_EQ(js.lZ, -32768);
  EXPECT_EQ(js.lRy, ApplyDeadZone(-20000, 3276));
  EXPECT_EQ(js.rgbButtons[3], 0x80);
  EXPECT_EQ(js.rgbButtons[4], 0x00);
  // Axis offsets keep the dead zone; offsets of absent axes and buttons are refused.
  EXPECT_EQ(device->DeadZone(0), 3276);
  EXPECT_EQ(device->DeadZone(20), 3276);
  EXPECT_EQ(device->DeadZone(24), -1);
  EXPECT_EQ(device->DeadZone(48), -1);
  device->SetDeadZone(0, 0);
  ASSERT_EQ(device->UpdateInputState(js), kS_OK);
  device->SetDeadZone(1, 0);
  SDL_JoystickSetVirtualAxis(pad, 0, 5000);
  ASSERT_EQ(device->UpdateInputState(js), kS_OK);
  EXPECT_EQ(js.lX, 5000);
}

TEST_F(SdlJoystick, HatDirectionsInHundredthsOfADegree) {
  SDL_Joystick* pad = Attach({});
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  const struct {
    Uint8 hat;
    std::uint32_t pov;
  } cases[] = {
      {SDL_HAT_CENTERED, kPovCentred}, {SDL_HAT_UP, 0},       {SDL_HAT_RIGHTUP, 4500},   {SDL_HAT_RIGHT, 9000},
      {SDL_HAT_RIGHTDOWN, 13500},      {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},
      {SDL_HAT_LEFTUP, 31500},
  };
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualHat(pad, 0, c.hat);
    TJoyState js{};
    ASSERT_EQ(device->UpdateInputState(js), kS_OK);
    EXPECT_EQ(js.rgdwPOV[0], c.pov) << int{c.hat};
    // Hats the pad lacks read centred, never 0 (which would read as "up").
    EXPECT_EQ(js.rgdwPOV[1], kPovCentred);
    EXPECT_EQ(js.rgdwPOV[3], kPovCentred);
  }
}

TEST_F(SdlJoystick, UnpluggedPadFailsAndLeavesStateAlone) {
  SDL_Joystick* pad = Attach({});
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  TJoyState js{};
  ASSERT_EQ(device->UpdateInputState(js), kS_OK);
  Detach(pad);
  TJoyState untouched{};
  EXPECT_NE(device->UpdateInputState(untouched), kS_OK);
  const TJoyState zero{};
  EXPECT_EQ(std::memcmp(&untouched, &zero, sizeof zero), 0);
}

TEST_F(SdlJoystick, ReadsOnPollingThreadWhileMainThreadEnumerates) {
  SDL_Joystick* pad = Attach({});
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  std::atomic<int> failures{0};
  std::thread poller([&] {
    for (int i = 0; i < 200; ++i) {
      TJoyState js{};
      if (device->UpdateInputState(js) != kS_OK) ++failures;
    }
  });
  TJoyList list;
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(EnumerateJoysticks(list, nullptr));
    SDL_LockJoysticks();
    SDL_JoystickSetVirtualAxis(pad, 0, static_cast<Sint16>(i * 100));
    SDL_UnlockJoysticks();
  }
  poller.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace kelvo
