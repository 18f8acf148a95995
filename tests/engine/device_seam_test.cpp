// The seam between the polling manager and the controller device: the device
// is made for the main window's native window (DirectInput's exclusive
// access needs one), and a device that cannot be prepared is said, not
// polled.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/joy_manager.h"

namespace kelvo {
namespace {

// The main window as the manager meets it: a native window and a queue.
class WindowTarget final : public MessageTarget {
 public:
  explicit WindowTarget(void* handle) : handle_(handle) {}
  void post(TMessage message) override {
    std::lock_guard lock(mutex_);
    posted_.push_back(message.id);
  }
  void send(const TMessage& message) override { post(message); }
  void* NativeWindow() override { return handle_; }
  std::vector<TMessageId> Posted() {
    std::lock_guard lock(mutex_);
    return posted_;
  }

 private:
  void* handle_;
  std::mutex mutex_;
  std::vector<TMessageId> posted_;
};

// A device that prepares as told, reporting what a DirectInput device
// reports when the cooperative level is refused.
class ScriptedDevice final : public TJoyDevice {
 public:
  ScriptedDevice(bool prepares, int& reads, bool& destroyed)
      : prepares_(prepares), reads_(reads), destroyed_(destroyed) {}
  ~ScriptedDevice() override { destroyed_ = true; }
  void Init() override {
    if (!prepares_) {
      kelvo::Report(OnMessage, "无法设置合作级别");
      return;
    }
    ready_ = true;
  }
  bool Ready() const override { return ready_; }
  THResult UpdateInputState(TJoyState& js) override {
    ++reads_;
    for (auto& pov : js.rgdwPOV) pov = kPovCentred;
    return ready_ ? kS_OK : kE_FAIL;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  bool prepares_;
  bool ready_ = false;
  int& reads_;
  bool& destroyed_;
};

struct Seam {
  explicit Seam(bool prepares, bool runTimer = false) : target(reinterpret_cast<void*>(std::uintptr_t{0x5A5A0})) {
    TJoyManagerOptions options;
    options.target = &target;
    options.runTimer = runTimer;
    options.createDevice = [this, prepares](void* owner) {
      owners.push_back(owner);
      destroyed = false;
      return std::make_unique<ScriptedDevice>(prepares, reads, destroyed);
    };
    options.onMessage = [this](std::string_view text) { messages.emplace_back(text); };
    options.onDevicePrepared = [this](std::string_view problem) { prepared.emplace_back(problem); };
    manager = std::make_unique<TJoyManager>(std::move(options));
  }

  WindowTarget target;
  std::vector<void*> owners;
  std::vector<std::string> messages;
  std::vector<std::string> prepared;
  int reads = 0;
  bool destroyed = false;
  std::unique_ptr<TJoyManager> manager;
};

TEST(DeviceSeam, TheDeviceIsMadeForTheTargetsNativeWindow) {
  Seam seam(true);
  seam.manager->SetActive(true);
  EXPECT_TRUE(seam.manager->Active());
  EXPECT_FALSE(seam.manager->DeviceRefused());
  EXPECT_EQ(seam.owners, (std::vector<void*>{seam.target.NativeWindow()}));
  EXPECT_EQ(seam.prepared, (std::vector<std::string>{""}));  // prepared: nothing to say
  EXPECT_EQ(seam.manager->RunTick(), kS_OK);
  EXPECT_EQ(seam.reads, 1);
  EXPECT_TRUE(seam.target.Posted().empty());
}

TEST(DeviceSeam, ADeviceThatCannotBePreparedIsSaidAndNotPolled) {
  Seam seam(false, /*runTimer=*/true);
  seam.manager->SetActive(true);
  // Inactive, no timer, the device gone: nothing polls a device that was
  // never prepared.
  EXPECT_FALSE(seam.manager->Active());
  EXPECT_TRUE(seam.manager->DeviceRefused());
  EXPECT_EQ(seam.manager->TimerInterval(), 0u);
  EXPECT_TRUE(seam.destroyed);
  EXPECT_EQ(seam.reads, 0);
  // Said once, with the device's own reason; its report still reaches the
  // manager's texts; the window is told to look for a controller again.
  EXPECT_EQ(seam.prepared, (std::vector<std::string>{"无法设置合作级别"}));
  EXPECT_EQ(seam.messages, (std::vector<std::string>{"无法设置合作级别"}));
  EXPECT_EQ(seam.target.Posted(), (std::vector<TMessageId>{WM_JOY_LOST}));
  // The next controller check tries again with a fresh device.
  seam.manager->SetActive(true);
  EXPECT_EQ(seam.owners.size(), 2u);
  EXPECT_EQ(seam.prepared.size(), 2u);
  seam.manager->SetActive(false);  // nothing to stop
}

// A pad whose button 1 and readability the test sets, keeping every
// vibration request.
class VibrationDevice final : public TJoyDevice {
 public:
  struct Shared {
    bool button1 = false;
    bool readable = true;
    std::vector<std::pair<int, int>> requests;
  };
  explicit VibrationDevice(Shared& shared) : shared_(shared) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    if (!shared_.readable) return kE_FAIL;
    for (auto& pov : js.rgdwPOV) pov = kPovCentred;
    js.rgbButtons[0] = shared_.button1 ? 0x80 : 0x00;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int x, int y) override { shared_.requests.emplace_back(x, y); }

 private:
  Shared& shared_;
};

// A manager without a timer over a VibrationDevice, button 1 mapped to the
// actions given, with 震动 ticked.
struct VibrationRig {
  explicit VibrationRig(std::initializer_list<std::pair<TActionKind, std::uint16_t>> actions) {
    TJoyManagerOptions options;
    options.target = &target;
    options.runTimer = false;  // the test ticks; pauses really sleep
    options.createDevice = [this](void*) { return std::make_unique<VibrationDevice>(pad); };
    manager = std::make_unique<TJoyManager>(std::move(options));
    auto sets = manager->Lock();
    R_Virtual* slot = sets.GetKey(16);
    for (const auto& [kind, param] : actions) {
      slot->rf_List[slot->rf_Len].rf_Kind = static_cast<std::uint8_t>(kind);
      slot->rf_List[slot->rf_Len].rf_Param = param;
      ++slot->rf_Len;
    }
    slot->rf_FBB = 1;
    sets.ApplyChange();
  }

  VibrationDevice::Shared pad;
  WindowTarget target{nullptr};
  std::unique_ptr<TJoyManager> manager;
};

using Requests = std::vector<std::pair<int, int>>;
const std::pair<int, int> kFull{kFullVibration, kFullVibration};
const std::pair<int, int> kStop{0, 0};

// The engine asks for vibration once a tick: full while a flagged control
// is held, a stop otherwise; a tick that cannot read the pad and the release
// of everything when polling stops ask for a stop.
TEST(DeviceSeam, VibrationFollowsAHeldFlaggedControl) {
  VibrationRig rig({{TActionKind::akKey, 'A'}});
  VibrationDevice::Shared& pad = rig.pad;
  TJoyManager& manager = *rig.manager;
  manager.SetActive(true);

  manager.RunTick();
  EXPECT_EQ(pad.requests, (Requests{kStop}));
  pad.button1 = true;
  manager.RunTick();
  manager.RunTick();  // held: renewed
  pad.button1 = false;
  manager.RunTick();
  EXPECT_EQ(pad.requests, (Requests{kStop, kFull, kFull, kStop})) << "press, hold, release";

  pad.requests.clear();
  pad.button1 = true;
  manager.RunTick();
  pad.readable = false;  // unplugged while held
  manager.RunTick();
  EXPECT_EQ(pad.requests, (Requests{kFull, kStop})) << "lost";

  pad.requests.clear();
  pad.readable = true;
  manager.RunTick();
  manager.SetActive(false);  // the held control is released: stopped
  EXPECT_EQ(pad.requests, (Requests{kFull, kStop})) << "deactivated";
}

// A sequence's pause holds up the ticks, and an SDL rumble lasts only a
// little longer than one: the vibration starts with the press and is renewed
// through the pause.
TEST(DeviceSeam, VibrationIsRenewedThroughASequencesPause) {
  VibrationRig rig({{TActionKind::akKey, 'H'}, {TActionKind::akDelay, 450}, {TActionKind::akKey, 'I'}});
  rig.manager->SetActive(true);
  rig.pad.button1 = true;
  rig.manager->RunTick();
  // Asked for at the press, then every 100 ms of the 450 ms pause.
  EXPECT_EQ(rig.pad.requests, Requests(5, kFull));
  rig.pad.button1 = false;
  rig.manager->RunTick();
  EXPECT_EQ(rig.pad.requests.back(), kStop);
  rig.manager->SetActive(false);
}

}  // namespace
}  // namespace kelvo
