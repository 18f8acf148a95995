// Driver service management and the background family on a recording OS.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kvlib/background.h"
#include "kvlib/driver_service.h"
#include "recording_os.h"

namespace kelvo::kv {
namespace {

using testing::FakeHandle;
using testing::Fixture;
using testing::kKeyboard;
using testing::kMouse;
using testing::RecordingOs;
using Lines = std::vector<std::string>;

TEST(ServiceName, BaseNameWithoutFolderAndExtension) {
  struct Case {
    const char* path;
    const char* name;  // nullptr: refused
  };
  const Case cases[] = {{"C:\\Kelvo\\KV64.sys", "KV64"}, {"KV.sys", "KV"},   {"/opt/kelvo/KV.sys", "KV"},
                        {"C:\\dir.v2\\KV", "KV"},        {"D:KV.sys", "KV"}, {"", nullptr},
                        {"C:\\Kelvo\\", nullptr},        {".sys", nullptr},  {nullptr, nullptr}};
  for (const Case& c : cases) {
    char name[260] = {};
    bool ok = ServiceNameOf(c.path, name, sizeof name);
    EXPECT_EQ(ok, c.name != nullptr) << (c.path ? c.path : "(null)");
    if (ok) {
      EXPECT_STREQ(name, c.name);
    }
  }
  const std::string longPath = "C:\\" + std::string(400, 'k') + ".sys";
  char name[260];
  EXPECT_FALSE(ServiceNameOf(longPath.c_str(), name, sizeof name));
}

struct SetupCase {
  const char* what;
  std::function<void(RecordingOs&)> arrange;
  int result;
  Lines expected;
};

TEST(DriverSetup, EveryOutcome) {
  const SetupCase cases[] = {
      {"installs and starts",
       [](RecordingOs&) {},
       1,
       {"open manager", "create KV64 C:\\K\\KV64.sys", "start", "close manager"}},
      {"uses a running service as it is",
       [](RecordingOs& os) {
         os.createAnswer = CreateResult::exists;
         os.startAnswer = StartResult::alreadyRunning;
       },
       1,
       {"open manager", "create KV64 C:\\K\\KV64.sys", "open service KV64", "start", "close manager"}},
      {"no service manager", [](RecordingOs& os) { os.managerOpens = false; }, 0, {"open manager"}},
      {"creation fails",
       [](RecordingOs& os) { os.createAnswer = CreateResult::failed; },
       0,
       {"open manager", "create KV64 C:\\K\\KV64.sys", "close manager"}},
      {"existing service does not open",
       [](RecordingOs& os) {
         os.createAnswer = CreateResult::exists;
         os.openServiceWorks = false;
       },
       0,
       {"open manager", "create KV64 C:\\K\\KV64.sys", "open service KV64", "close manager"}},
      {"a driver that does not start is deleted, also one installed before",
       [](RecordingOs& os) {
         os.createAnswer = CreateResult::exists;
         os.startAnswer = StartResult::failed;
       },
       0,
       {"open manager", "create KV64 C:\\K\\KV64.sys", "open service KV64", "start", "delete", "close service",
        "close manager"}},
  };
  for (const SetupCase& c : cases) {
    Fixture f;
    c.arrange(f.os);
    KV_HANDLE service = FakeHandle(0x77);
    EXPECT_EQ(DriverSetup(f.os, "C:\\K\\KV64.sys", &service), c.result) << c.what;
    EXPECT_EQ(f.os.calls, c.expected) << c.what;
    EXPECT_EQ(service, c.result == 1 ? FakeHandle(0x20) : FakeHandle(0x77)) << c.what;
  }
  Fixture f;
  EXPECT_EQ(DriverSetup(f.os, nullptr, nullptr), 0);
  EXPECT_TRUE(f.os.calls.empty());
}

TEST(DriverSetup, RemoveStopsDeletesAndCloses) {
  Fixture f;
  EXPECT_EQ(DriverRemove(f.os, FakeHandle(0x20)), 1);
  EXPECT_EQ(f.os.calls, (Lines{"open manager", "stop", "delete", "close service", "close manager"}));
  Fixture g;
  g.os.managerOpens = false;
  EXPECT_EQ(DriverRemove(g.os, FakeHandle(0x20)), 0);
  EXPECT_EQ(g.os.calls, (Lines{"open manager"}));
}

TEST(DriverDevices, OpenWritesTheHandleOnlyOnSuccess) {
  Fixture f;
  KV_HANDLE device = FakeHandle(0x77);
  EXPECT_EQ(DeviceOpen(f.os, "\\\\.\\NOPE", &device), 0);
  EXPECT_EQ(device, FakeHandle(0x77));
  EXPECT_EQ(DeviceOpen(f.os, KV_KEYBOARD_DEVICE, &device), 1);
  EXPECT_EQ(device, kKeyboard);
  EXPECT_EQ(DeviceClose(f.os, device), 1);
  EXPECT_EQ(f.os.calls.back(), "close keyboard");
}

struct InitCase {
  const char* what;
  std::function<void(RecordingOs&)> arrange;
  int32_t code;
  Lines expected;
};

TEST(BackgroundInit, StateCodes) {
  const InitCase cases[] = {
      {"ready",
       [](RecordingOs&) {},
       1,
       {"open manager", "create KV C:\\Games\\KV.sys", "start", "open device \\\\.\\RIRAV"}},
      {"no service manager", [](RecordingOs& os) { os.managerOpens = false; }, -1, {"open manager"}},
      {"creation fails",
       [](RecordingOs& os) { os.createAnswer = CreateResult::failed; },
       -2,
       {"open manager", "create KV C:\\Games\\KV.sys", "close manager"}},
      {"existing service does not open",
       [](RecordingOs& os) {
         os.createAnswer = CreateResult::exists;
         os.openServiceWorks = false;
       },
       -4,
       {"open manager", "create KV C:\\Games\\KV.sys", "open service KV", "close manager"}},
      {"start fails",
       [](RecordingOs& os) { os.startAnswer = StartResult::failed; },
       -6,
       {"open manager", "create KV C:\\Games\\KV.sys", "start", "delete", "close service", "close manager"}},
      {"keyboard device missing",
       [](RecordingOs& os) { os.devices.clear(); },
       -8,
       {"open manager", "create KV C:\\Games\\KV.sys", "start", "open device \\\\.\\RIRAV", "stop", "delete",
        "close service", "close manager"}},
  };
  for (const InitCase& c : cases) {
    Fixture f;
    c.arrange(f.os);
    EXPECT_EQ(BackKeyboardInit(f.kv), c.code) << c.what;
    EXPECT_EQ(f.os.calls, c.expected) << c.what;
    EXPECT_EQ(f.state.backKeyboard.state, c.code);

    // A repeat after success returns at once; after a failure it runs again.
    f.os.calls.clear();
    EXPECT_EQ(BackKeyboardInit(f.kv), c.code) << c.what;
    EXPECT_EQ(f.os.calls.empty(), c.code == 1) << c.what;

    // End releases only what is still held.
    f.os.calls.clear();
    EXPECT_EQ(BackKeyboardEnd(f.kv), 1);
    Lines released =
        c.code == 1 ? Lines{"close keyboard", "stop", "delete", "close service", "close manager"} : Lines{};
    EXPECT_EQ(f.os.calls, released) << c.what;
    EXPECT_EQ(f.state.backKeyboard.state, 0);
  }
}

TEST(BackgroundInit, DriverFileFollowsTheNativeProcessor) {
  Fixture f;
  ChooseDriverName(f.state, true);
  BackKeyboardInit(f.kv);
  EXPECT_EQ(f.os.calls[1], "create KV64 C:\\Games\\KV64.sys");
  ChooseDriverName(f.state, false);
  EXPECT_STREQ(f.state.driverName, "KV");
}

TEST(BackgroundInit, HostFolderTooLongFailsWithoutOverflow) {
  Fixture f;
  f.os.hostFolder = "C:\\" + std::string(255, 'x') + "\\";
  EXPECT_EQ(BackKeyboardInit(f.kv), -6);
  EXPECT_TRUE(f.os.calls.empty());
}

TEST(BackgroundInit, MouseAndTheWholeInit) {
  Fixture f;
  f.os.devices = {KV_KEYBOARD_DEVICE};
  EXPECT_EQ(BackInit(f.kv), -9);
  f.os.calls.clear();
  EXPECT_EQ(BackMouseInit(f.kv), -9);  // tries again
  EXPECT_EQ(f.os.calls, (Lines{"open device \\\\.\\VAVOZ"}));
  f.os.devices.insert(KV_MOUSE_DEVICE);
  EXPECT_EQ(BackMouseInit(f.kv), 1);
  f.os.calls.clear();
  EXPECT_EQ(BackInit(f.kv), 1);  // both ready: nothing runs
  EXPECT_TRUE(f.os.calls.empty());
  EXPECT_EQ(BackEnd(f.kv), 0);
  EXPECT_EQ(f.os.calls, (Lines{"close mouse", "close keyboard", "stop", "delete", "close service", "close manager"}));

  Fixture g;
  g.os.managerOpens = false;
  EXPECT_EQ(BackInit(g.kv), -1);
  EXPECT_EQ(g.os.calls, (Lines{"open manager"}));  // the mouse is not tried

  Fixture h;
  EXPECT_EQ(BackEnd(h.kv), 0);  // End without Init stops and deletes nothing
  EXPECT_TRUE(h.os.calls.empty());
}

struct Ready : Fixture {
  Ready() {
    BackInit(kv);
    os.calls.clear();
  }
};

TEST(BackgroundSends, KeysOnTheBackgroundKeyboard) {
  Ready f;
  f.state.keyboard = nullptr;
  EXPECT_EQ(BackKeyPress(f.kv, 'A', 2), 1);
  EXPECT_EQ(f.os.only("kb"), (Lines{"kb 1E/0", "kb 1E/1", "kb 1E/0", "kb 1E/1"}));
  EXPECT_EQ(f.state.keyboard, kKeyboard);
  f.os.calls.clear();
  EXPECT_EQ(BackKeyDown(f.kv, 'A', 1), 0);  // always 0
  EXPECT_EQ(f.os.only("kb"), (Lines{"kb 1E/0"}));
  EXPECT_EQ(BackKeyUp(f.kv, 'A', 1), 1);
}

TEST(BackgroundSends, MouseOnTheBackgroundMouse) {
  Ready f;
  EXPECT_EQ(BackDoubleClick(f.kv, 2), 1);
  EXPECT_EQ(f.os.only("mu").size(), 8u);
  f.os.calls.clear();
  EXPECT_EQ(BackClick(f.kv, 2, 1), 1);
  EXPECT_EQ(f.os.only("mu"), (Lines{"mu abs=0 b=0004 d=0 x=0 y=0", "mu abs=0 b=0008 d=0 x=0 y=0"}));
  f.os.calls.clear();
  EXPECT_EQ(BackButton(f.kv, 0x0001, 1), 1);
  EXPECT_EQ(f.os.calls, (Lines{"mu abs=0 b=0001 d=0 x=0 y=0", "sleep 55"}));
  f.os.calls.clear();
  EXPECT_EQ(BackWheel(f.kv, 0x10002), 1);  // low 16 bits: 2 clicks
  EXPECT_EQ(f.os.only("mu"), (Lines{"mu abs=0 b=0400 d=240 x=0 y=0"}));
  f.os.calls.clear();
  EXPECT_EQ(BackMove(f.kv, 100, 0, true), 1);  // stepped: nine reports
  EXPECT_EQ(f.os.only("mu").size(), 9u);
  EXPECT_EQ(f.state.mouse, kMouse);
}

TEST(BackgroundSends, CountsBelowOneSendNothing) {
  const std::function<int(const KvContext&, int32_t)> sends[] = {
      [](const KvContext& kv, int32_t n) { return BackKeyPress(kv, 'A', n); },
      [](const KvContext& kv, int32_t n) { return BackKeyDown(kv, 'A', n); },
      [](const KvContext& kv, int32_t n) { return BackKeyUp(kv, 'A', n); },
      [](const KvContext& kv, int32_t n) { return BackClick(kv, 1, n); },
      [](const KvContext& kv, int32_t n) { return BackDoubleClick(kv, n); },
      [](const KvContext& kv, int32_t n) { return BackButton(kv, 0x0008, n); },
  };
  for (int32_t count : {0, -1, INT32_MIN}) {
    for (const auto& send : sends) {
      Ready f;
      EXPECT_EQ(send(f.kv, count), 0);
      EXPECT_TRUE(f.os.calls.empty());
    }
  }
}

}  // namespace
}  // namespace kelvo::kv
