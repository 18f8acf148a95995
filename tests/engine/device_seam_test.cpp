// The seam between the polling manager and the controller device: the device
// is made for the main window's native window (DirectInput's exclusive
// access needs one), and a device that cannot be prepared is said, not
// polled.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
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

}  // namespace
}  // namespace kelvo
