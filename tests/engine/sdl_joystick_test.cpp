// The SDL2 device and enumeration driven end to end by SDL's virtual
// joysticks, described as the real pads (tests/support/virtual_pad.h): no
// hardware and no display needed. The pressed slots are read through the
// real polling manager and engine, as the main window receives them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "devices/joy_enum.h"
#include "engine/device/joystick.h"
#include "engine/device/joystick_deadzone.h"
#include "engine/joy_manager.h"
#include "tests/support/virtual_pad.h"

namespace kelvo {
namespace {

using test::GenericFourAxisPad;
using test::TPadModel;
using test::TVirtualPad;
using test::UnknownSixAxisPad;
using test::Xbox360Pad;
using test::Xbox360WirelessPad;
using test::XboxOnePad;
namespace xpad = test::xpad;

using TSlots = std::set<TDXInputState>;

// The main window's view of the manager: which controls are down.
class TSlotRecorder final : public MessageTarget {
 public:
  void post(TMessage message) override {
    std::lock_guard lock(mutex_);
    const auto state = static_cast<TDXInputState>(message.wParam);
    if (message.id == WM_CONTROL_DOWN) pressed_.insert(state);
    if (message.id == WM_CONTROL_UP) pressed_.erase(state);
  }
  void send(const TMessage& message) override { post(message); }
  TSlots Pressed() {
    std::lock_guard lock(mutex_);
    return pressed_;
  }

 private:
  std::mutex mutex_;
  TSlots pressed_;
};

class TKeyLog final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t vk, bool up) override {
    if (!up) keys.push_back(vk);
  }
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
  std::vector<std::uint8_t> keys;
};

// The polling manager with the platform's device, ticked by the test. Every
// slot is mapped to a key of its own, so a slot that counts as held also
// sends its key.
class TPolledPad {
 public:
  TPolledPad() {
    auto output = std::make_unique<TKeyLog>();
    log_ = output.get();
    TJoyManagerOptions options;
    options.target = &recorder_;
    options.output = std::move(output);
    options.createDevice = CreateJoyDevice;
    options.runTimer = false;
    manager_ = std::make_unique<TJoyManager>(std::move(options));
    {
      auto sets = manager_->Lock();
      for (int slot = 0; slot < kSlotCount; ++slot) {
        R_Virtual* key = sets.GetKey(slot);
        key->rf_Len = 1;
        key->rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
        key->rf_List[0].rf_Param = static_cast<std::uint16_t>(0x30 + slot);
      }
      sets.ApplyChange();
    }
    manager_->SetActive(true);
  }

  // One tick; the slots held afterwards.
  TSlots Tick() {
    manager_->RunTick();
    return recorder_.Pressed();
  }
  const std::vector<std::uint8_t>& KeysSent() const { return log_->keys; }

 private:
  TSlotRecorder recorder_;
  TKeyLog* log_ = nullptr;
  std::unique_ptr<TJoyManager> manager_;
};

// Readable failure output: "RzUp Pov0 Button3".
std::string SlotNames(const TSlots& slots) {
  static constexpr const char* kAxes[] = {"Up", "Down", "Left", "Right", "ZLeft", "ZRight", "RzUp", "RzDown"};
  std::string text;
  for (const TDXInputState s : slots) {
    if (!text.empty()) text += ' ';
    if (s >= isUp && s <= isRzDown) {
      text += kAxes[s - isUp];
    } else if (s >= isPov0 && s <= isPov7) {
      text += "Pov" + std::to_string(s - isPov0);
    } else {
      text += "Button" + std::to_string(s - isButton1 + 1);
    }
  }
  return text;
}

class SdlJoystick : public ::testing::Test {
 protected:
  TVirtualPad& Attach(const TPadModel& model) {
    pads_.push_back(std::make_unique<TVirtualPad>(model));
    EXPECT_TRUE(pads_.back()->Ok()) << SDL_GetError();
    return *pads_.back();
  }

  std::unique_ptr<TJoyDevice> OpenDevice() {
    auto device = CreateJoyDevice(nullptr);
    device->OnMessage = [this](std::string_view text) { messages_.emplace_back(text); };
    device->Init();
    return device;
  }

  TJoyState Read(TJoyDevice& device) {
    TJoyState js{};
    EXPECT_EQ(device.UpdateInputState(js), kS_OK);
    return js;
  }

  std::vector<std::unique_ptr<TVirtualPad>> pads_;
  std::vector<std::string> messages_;
};

// --- How SDL knows the pads ----------------------------------------------

TEST_F(SdlJoystick, XboxPadsAreKnownAsGameControllersOthersAreNot) {
  const struct {
    TPadModel model;
    bool controller;
    const char* mappingPart;  // what the mapping must say, if any
  } cases[] = {
      {Xbox360Pad(), true, "lefttrigger:a2,leftx:a0,lefty:a1"},
      {XboxOnePad(), true, "righttrigger:a5,rightx:a3,righty:a4"},
      {Xbox360WirelessPad(), true, "dpdown:b14,dpleft:b11,dpright:b12,dpup:b13"},
      {UnknownSixAxisPad(), false, ""},
      {GenericFourAxisPad(), false, ""},
  };
  for (const auto& c : cases) {
    TVirtualPad pad(c.model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    EXPECT_EQ(pad.IsGameController(), c.controller) << c.model.name;
    const std::string mapping = pad.Mapping();
    EXPECT_NE(mapping.find(c.mappingPart), std::string::npos) << c.model.name << ": " << mapping;
    std::cout << c.model.name << ": " << (mapping.empty() ? std::string("no mapping") : mapping) << '\n';
  }
}

// --- Enumeration ---------------------------------------------------------

TEST_F(SdlJoystick, EnumerationCountsIdenticalPadsAsOneProduct) {
  TJoyList list;
  EXPECT_FALSE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.EntryCount(), 0);

  Attach(Xbox360Pad());
  Attach(Xbox360Pad());
  ASSERT_TRUE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 2);
  ASSERT_EQ(list.EntryCount(), 1);
  const auto entry = list.Entry(0);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->rf_Count, 2);
  EXPECT_EQ(entry->rf_Hardware, "028E045E");
  EXPECT_EQ(entry->rf_SysName, "Microsoft X-Box 360 pad");
  EXPECT_EQ(list.GetItem(0), "Microsoft X-Box 360 pad");  // no model table
}

TEST_F(SdlJoystick, EnumerationSeesArrivalsAndDepartures) {
  TJoyList list;
  TVirtualPad& pad = Attach(XboxOnePad());
  ASSERT_TRUE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.GetHardIDByIndex(0), "02D1045E");
  pad.Detach();
  EXPECT_FALSE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 0);
}

// --- Opening -------------------------------------------------------------

// --- Vibration ----------------------------------------------------------

// A slot with the vibration flag makes the pad rumble while its control is
// held, renewed every tick, and stops it on release and when polling stops;
// other controls, and a flagged slot without actions, do not.
TEST_F(SdlJoystick, VibratingControlRumblesWhileHeld) {
  TVirtualPad& pad = Attach(Xbox360Pad());
  TSlotRecorder recorder;
  TJoyManagerOptions options;
  options.target = &recorder;
  options.createDevice = CreateJoyDevice;
  options.runTimer = false;
  TJoyManager manager(std::move(options));
  {
    auto sets = manager.Lock();
    for (const int slot : {16, 17}) {  // buttons 1 (A) and 2 (B)
      R_Virtual* key = sets.GetKey(slot);
      key->rf_Len = 1;
      key->rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
      key->rf_List[0].rf_Param = static_cast<std::uint16_t>('A' + slot - 16);
    }
    sets.GetKey(16)->rf_FBB = 1;
    sets.GetKey(18)->rf_FBB = 1;  // button 3 (X): flagged, but nothing mapped
    sets.ApplyChange();
  }
  manager.SetActive(true);
  using R = TVirtualPad::TRumble;
  const R full{65535, 65535};
  const R off{0, 0};

  manager.RunTick();
  pad.SetButton(xpad::kB, true);
  pad.SetButton(xpad::kX, true);
  manager.RunTick();
  pad.Release();
  manager.RunTick();
  EXPECT_EQ(pad.Rumbles(), std::vector<R>{}) << "rumble without a vibrating control";

  pad.SetButton(xpad::kA, true);
  manager.RunTick();
  EXPECT_EQ(pad.Rumbles(), std::vector<R>{full});
  // Held for longer than one rumble lasts: the renewals keep it going (an
  // expired rumble would show as a stop request).
  for (int i = 0; i < 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    manager.RunTick();
  }
  EXPECT_EQ(pad.Rumbles(), std::vector<R>{full});
  pad.SetButton(xpad::kA, false);
  manager.RunTick();
  EXPECT_EQ(pad.Rumbles(), (std::vector<R>{full, off})) << "no stop on release";

  // Held when polling stops (the controller lost, a game in virtual 360
  // mode, the program ending): stopped.
  pad.SetButton(xpad::kA, true);
  manager.RunTick();
  manager.SetActive(false);
  EXPECT_EQ(pad.Rumbles(), (std::vector<R>{full, off, full, off})) << "no stop at deactivation";
}

TEST_F(SdlJoystick, ForceFeedbackPadIsPreferred) {
  TVirtualPad& plain = Attach(GenericFourAxisPad());
  TVirtualPad& rumble = Attach(Xbox360Pad());
  plain.SetButton(0, true);
  rumble.SetButton(xpad::kB, true);
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  EXPECT_TRUE(messages_.empty());
  const TJoyState js = Read(*device);
  EXPECT_EQ(js.rgbButtons[0], 0x00);
  EXPECT_EQ(js.rgbButtons[1], 0x80);
}

TEST_F(SdlJoystick, PlainPadOpenedAfterReport) {
  TVirtualPad& first = Attach(GenericFourAxisPad());
  Attach(UnknownSixAxisPad());
  first.SetButton(2, true);
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  EXPECT_EQ(messages_, std::vector<std::string>{"无法创建力反馈设备, 继续创建普通设备"});
  EXPECT_EQ(Read(*device).rgbButtons[2], 0x80);
}

TEST_F(SdlJoystick, NoPadLeavesDeviceUnprepared) {
  auto device = OpenDevice();
  EXPECT_FALSE(device->Ready());
  EXPECT_EQ(messages_, (std::vector<std::string>{"无法创建力反馈设备, 继续创建普通设备", "无法创建普通设备"}));
  TJoyState js{};
  EXPECT_EQ(device->UpdateInputState(js), kE_FAIL);
}

// --- The state by meaning --------------------------------------------------

// Every pad, untouched: no control counts as held and no mapping fires, not
// even with triggers resting at the end of their range.
TEST_F(SdlJoystick, AtRestNoSlotIsPressed) {
  for (const TPadModel& model :
       {Xbox360Pad(), XboxOnePad(), Xbox360WirelessPad(), UnknownSixAxisPad(), GenericFourAxisPad()}) {
    TVirtualPad pad(model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    TPolledPad polled;
    for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(SlotNames(polled.Tick()), "") << model.name;
    EXPECT_TRUE(polled.KeysSent().empty()) << model.name;
  }
}

struct TStickCase {
  int axis;
  Sint16 value;
  TDXInputState slot;
};

// Left stick on SDL axes 0/1; the right stick on 3/4 for the Xbox layout
// (2 and 5 are its triggers), on 2/3 (Z, RZ) for the plain pad.
constexpr TStickCase kXboxSticks[] = {
    {xpad::kLeftX, -32768, isLeft},  {xpad::kLeftX, 32767, isRight},   {xpad::kLeftY, -32768, isUp},
    {xpad::kLeftY, 32767, isDown},   {xpad::kRightX, -32768, isZLeft}, {xpad::kRightX, 32767, isZRight},
    {xpad::kRightY, -32768, isRzUp}, {xpad::kRightY, 32767, isRzDown},
};
constexpr TStickCase kFourAxisSticks[] = {
    {0, -32768, isLeft},  {0, 32767, isRight},  {1, -32768, isUp},   {1, 32767, isDown},
    {2, -32768, isZLeft}, {2, 32767, isZRight}, {3, -32768, isRzUp}, {3, 32767, isRzDown},
};

TEST_F(SdlJoystick, EachStickDirectionPressesExactlyItsSlot) {
  const struct {
    TPadModel model;
    std::span<const TStickCase> cases;
  } pads[] = {
      {Xbox360Pad(), kXboxSticks},
      {Xbox360WirelessPad(), kXboxSticks},
      {UnknownSixAxisPad(), kXboxSticks},  // read raw: the triggers are told apart by their rest
      {GenericFourAxisPad(), kFourAxisSticks},
  };
  for (const auto& p : pads) {
    TVirtualPad pad(p.model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    TPolledPad polled;
    for (const TStickCase& c : p.cases) {
      pad.SetAxis(c.axis, c.value);
      EXPECT_EQ(SlotNames(polled.Tick()), SlotNames({c.slot})) << p.model.name << " axis " << c.axis << " " << c.value;
      pad.Release();
      EXPECT_EQ(SlotNames(polled.Tick()), "") << p.model.name;
    }
  }
}

TEST_F(SdlJoystick, PulledTriggerPressesNoStickSlot) {
  for (const TPadModel& model : {Xbox360Pad(), Xbox360WirelessPad(), UnknownSixAxisPad()}) {
    TVirtualPad pad(model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    TPolledPad polled;
    for (const Sint16 pull : {Sint16{0}, Sint16{32767}}) {  // half way, all the way
      pad.SetAxis(xpad::kLeftTrigger, pull);
      EXPECT_EQ(SlotNames(polled.Tick()), "") << model.name << " left trigger " << pull;
      pad.SetAxis(xpad::kRightTrigger, pull);
      EXPECT_EQ(SlotNames(polled.Tick()), "") << model.name << " both triggers " << pull;
      pad.Release();
    }
    EXPECT_TRUE(polled.KeysSent().empty()) << model.name;
  }
}

// The triggers are kept in the sliders, as DirectInput reports a trigger axis.
TEST_F(SdlJoystick, TriggersGoToTheSliders) {
  for (const TPadModel& model : {Xbox360Pad(), UnknownSixAxisPad()}) {
    TVirtualPad pad(model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    auto device = OpenDevice();
    ASSERT_TRUE(device->Ready());
    TJoyState js = Read(*device);
    EXPECT_EQ(js.rglSlider[0], -32768) << model.name;
    EXPECT_EQ(js.rglSlider[1], -32768) << model.name;
    pad.SetAxis(xpad::kLeftTrigger, 32767);
    pad.SetAxis(xpad::kRightX, 32767);
    pad.SetAxis(xpad::kRightY, -32768);
    js = Read(*device);
    EXPECT_EQ(js.rglSlider[0], 32767) << model.name;
    EXPECT_EQ(js.rglSlider[1], -32768) << model.name;
    EXPECT_EQ(js.lZ, 32767) << model.name;
    EXPECT_EQ(js.lRz, -32768) << model.name;
    EXPECT_EQ(js.lRx, 0) << model.name;
    EXPECT_EQ(js.lRy, 0) << model.name;
    // Sticks resting off centre read centred through the dead zone.
    EXPECT_EQ(js.lX, 0) << model.name;
    EXPECT_EQ(js.lY, 0) << model.name;
  }
}

TEST_F(SdlJoystick, DpadDrivesTheHatSlots) {
  struct TDirection {
    Uint8 hat;
    TSlots slots;
  };
  const TDirection directions[] = {
      {SDL_HAT_UP, {isPov0}},   {SDL_HAT_RIGHT, {isPov2}},           {SDL_HAT_DOWN, {isPov4}},
      {SDL_HAT_LEFT, {isPov6}}, {SDL_HAT_RIGHTUP, {isPov0, isPov2}}, {SDL_HAT_LEFTDOWN, {isPov4, isPov6}},
  };
  // The wireless pad reports its d-pad as four buttons.
  const auto pressButtons = [](TVirtualPad& pad, Uint8 hat) {
    pad.SetButton(xpad::kDpadUp, (hat & SDL_HAT_UP) != 0);
    pad.SetButton(xpad::kDpadRight, (hat & SDL_HAT_RIGHT) != 0);
    pad.SetButton(xpad::kDpadDown, (hat & SDL_HAT_DOWN) != 0);
    pad.SetButton(xpad::kDpadLeft, (hat & SDL_HAT_LEFT) != 0);
  };
  const auto setHat = [](TVirtualPad& pad, Uint8 hat) { pad.SetHat(0, hat); };
  const struct {
    TPadModel model;
    std::function<void(TVirtualPad&, Uint8)> press;
  } pads[] = {
      {Xbox360Pad(), setHat},
      {Xbox360WirelessPad(), pressButtons},
      {GenericFourAxisPad(), setHat},
  };
  for (const auto& p : pads) {
    TVirtualPad pad(p.model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    TPolledPad polled;
    for (const TDirection& d : directions) {
      p.press(pad, d.hat);
      EXPECT_EQ(SlotNames(polled.Tick()), SlotNames(d.slots)) << p.model.name << " hat " << int{d.hat};
      p.press(pad, SDL_HAT_CENTERED);
      EXPECT_EQ(SlotNames(polled.Tick()), "") << p.model.name;
    }
  }
}

// Buttons as DirectInput numbers the same pad on Windows (A 1 ... right
// stick 10, guide last); a pad SDL does not know keeps its own order.
TEST_F(SdlJoystick, ButtonsNumberedAsDirectInput) {
  const struct {
    int sdlButton;
    TDXInputState slot;
  } xbox[] = {
      {xpad::kA, isButton1},
      {xpad::kB, isButton2},
      {xpad::kX, isButton3},
      {xpad::kY, isButton4},
      {xpad::kLeftShoulder, isButton5},
      {xpad::kRightShoulder, isButton6},
      {xpad::kBack, isButton7},
      {xpad::kStart, isButton8},
      {xpad::kLeftStick, isButton9},
      {xpad::kRightStick, isButton10},
      {xpad::kGuide, isButton11},
  };
  for (const TPadModel& model : {Xbox360Pad(), Xbox360WirelessPad()}) {
    TVirtualPad pad(model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    TPolledPad polled;
    for (const auto& c : xbox) {
      pad.SetButton(c.sdlButton, true);
      EXPECT_EQ(SlotNames(polled.Tick()), SlotNames({c.slot})) << model.name << " SDL button " << c.sdlButton;
      pad.SetButton(c.sdlButton, false);
    }
  }

  TVirtualPad plain(GenericFourAxisPad());
  ASSERT_TRUE(plain.Ok()) << SDL_GetError();
  TPolledPad polled;
  for (int button = 0; button < 12; ++button) {
    plain.SetButton(button, true);
    EXPECT_EQ(SlotNames(polled.Tick()), SlotNames({static_cast<TDXInputState>(isButton1 + button)})) << button;
    plain.SetButton(button, false);
  }
}

// --- Raw values ------------------------------------------------------------

TEST_F(SdlJoystick, AxesButtonsAndDeadZone) {
  TVirtualPad& pad = Attach(GenericFourAxisPad());
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  pad.SetAxis(0, 32767);
  pad.SetAxis(1, 5000);  // inside the 32.76 % dead zone
  pad.SetAxis(2, -32768);
  pad.SetAxis(3, -20000);
  pad.SetButton(3, true);
  TJoyState js = Read(*device);
  EXPECT_EQ(js.lX, 32767);
  EXPECT_EQ(js.lY, 0);
  EXPECT_EQ(js.lZ, -32768);
  EXPECT_EQ(js.lRz, ApplyDeadZone(-20000, 3276));
  EXPECT_EQ(js.lRx, 0);
  EXPECT_EQ(js.lRy, 0);
  EXPECT_EQ(js.rgbButtons[3], 0x80);
  EXPECT_EQ(js.rgbButtons[4], 0x00);
  // Offsets of the axes the pad fills keep the dead zone; the others, and
  // buttons, are refused.
  EXPECT_EQ(device->DeadZone(0), 3276);
  EXPECT_EQ(device->DeadZone(8), 3276);
  EXPECT_EQ(device->DeadZone(20), 3276);
  EXPECT_EQ(device->DeadZone(12), -1);
  EXPECT_EQ(device->DeadZone(24), -1);
  EXPECT_EQ(device->DeadZone(48), -1);
  device->SetDeadZone(4, 0);
  js = Read(*device);
  EXPECT_EQ(js.lY, 5000);
}

TEST_F(SdlJoystick, GameControllerDeadZoneOffsets) {
  Attach(Xbox360Pad());
  auto device = OpenDevice();
  ASSERT_TRUE(device->Ready());
  for (const int obj : {0, 4, 8, 20, 24, 28}) EXPECT_EQ(device->DeadZone(obj), 3276) << obj;
  for (const int obj : {12, 16, 32, 48}) EXPECT_EQ(device->DeadZone(obj), -1) << obj;
}

TEST_F(SdlJoystick, HatDirectionsInHundredthsOfADegree) {
  const struct {
    Uint8 hat;
    std::uint32_t pov;
  } cases[] = {
      {SDL_HAT_CENTERED, kPovCentred}, {SDL_HAT_UP, 0},       {SDL_HAT_RIGHTUP, 4500},   {SDL_HAT_RIGHT, 9000},
      {SDL_HAT_RIGHTDOWN, 13500},      {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},
      {SDL_HAT_LEFTUP, 31500},
  };
  for (const TPadModel& model : {GenericFourAxisPad(), Xbox360Pad()}) {
    TVirtualPad pad(model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    auto device = OpenDevice();
    ASSERT_TRUE(device->Ready());
    for (const auto& c : cases) {
      pad.SetHat(0, c.hat);
      const TJoyState js = Read(*device);
      EXPECT_EQ(js.rgdwPOV[0], c.pov) << model.name << " " << int{c.hat};
      // Hats the pad lacks read centred, never 0 (which would read as "up").
      EXPECT_EQ(js.rgdwPOV[1], kPovCentred);
      EXPECT_EQ(js.rgdwPOV[3], kPovCentred);
    }
  }
}

TEST_F(SdlJoystick, UnpluggedPadFailsAndLeavesStateAlone) {
  for (const TPadModel& model : {Xbox360Pad(), GenericFourAxisPad()}) {
    TVirtualPad pad(model);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    auto device = OpenDevice();
    ASSERT_TRUE(device->Ready());
    Read(*device);
    pad.Detach();
    TJoyState untouched{};
    EXPECT_NE(device->UpdateInputState(untouched), kS_OK) << model.name;
    const TJoyState zero{};
    EXPECT_EQ(std::memcmp(&untouched, &zero, sizeof zero), 0) << model.name;
  }
}

TEST_F(SdlJoystick, ReadsOnPollingThreadWhileMainThreadEnumerates) {
  TVirtualPad& pad = Attach(Xbox360Pad());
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
    pad.SetAxis(xpad::kLeftX, static_cast<Sint16>(i * 100));
  }
  poller.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace kelvo
