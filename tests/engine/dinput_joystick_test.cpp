// The DirectInput device and enumeration on a machine without controllers
// (Wine): creation works, nothing is opened, and every step fails the way
// the manager and the controller check expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/joy_enum.h"
#include "engine/device/joystick.h"

namespace kelvo {
namespace {

TEST(DInputJoystick, WithoutControllerStaysUnprepared) {
  auto device = CreateJoyDevice(nullptr);
  TJoyState js{};
  EXPECT_EQ(device->UpdateInputState(js), kE_FAIL);  // before Init
  std::vector<std::string> messages;
  device->OnMessage = [&](std::string_view text) { messages.emplace_back(text); };
  device->Init();
  EXPECT_FALSE(device->Ready());
  EXPECT_EQ(messages, (std::vector<std::string>{"无法创建力反馈设备, 继续创建普通设备", "无法创建普通设备"}));
  EXPECT_EQ(device->UpdateInputState(js), kE_FAIL);
  device->SetFFB(100, 100);  // accepted and dropped
}

TEST(DInputJoystick, SetDeadZoneBounds) {
  auto device = CreateJoyDevice(nullptr);
  const struct {
    int obj;
    int value;
    int stored;
  } cases[] = {
      {0, 5000, 3276},                                // limited to 32.76 %
      {4, -3, 0},      {8, 1000, 1000}, {270, 7, 7},  // last settable offset
      {271, 100, 0},                                  // never set
  };
  for (const auto& c : cases) {
    device->SetDeadZone(c.obj, c.value);
    EXPECT_EQ(device->DeadZone(c.obj), c.stored) << c.obj;
  }
  device->SetDeadZone(-1, 100);  // ignored, no crash
  EXPECT_EQ(device->DeadZone(-1), -1);
}

TEST(DInputEnumeration, EmptyMachineGivesFalseAndEmptyList) {
  TJoyList list;
  list.AddJoy("stale", ProductGuid(1, 2));  // cleared first
  EXPECT_FALSE(EnumerateJoysticks(list, nullptr));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.EntryCount(), 0);
  EXPECT_EQ(list.GetItem(0), "");
}

}  // namespace
}  // namespace kelvo
