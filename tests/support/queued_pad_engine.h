#pragma once
// A polling manager over a pad whose states the test queues: its timer off,
// so that each tick is one read when the test asks for it, and pauses not
// slept. Button 1 plays the key 'K', so that a test sees both what the
// engine read and whether the script went on playing meanwhile.

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/joy_manager.h"
#include "tests/engine/engine_test_util.h"

namespace kelvo::test {

// The user's pad: DirectInput's order for a common pad (buttons 1..4 the
// face buttons), the queued states handed out one per read, and the dead
// zone a DirectInput pad keeps for its axes (3276) and none for the rest.
class TQueuedPad final : public TJoyDevice {
 public:
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    if (fail) return kE_FAIL;  // leaves the zero-filled state, as DirectInput does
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

// The keys sent, in order: a press as its code, a release as minus its code.
class TKeyLog final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t vk, bool up) override { keys.push_back(up ? -vk : vk); }
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
  std::vector<int> keys;
};

class TQueuedPadEngine {
 public:
  TQueuedPadEngine() {
    auto out = std::make_unique<TKeyLog>();
    output = out.get();
    TJoyManagerOptions options;
    options.output = std::move(out);
    options.runTimer = false;
    options.onPause = [](std::uint32_t, TPauseKind) {};
    options.createDevice = [this](void*) {
      auto d = std::make_unique<TQueuedPad>();
      device = d.get();
      return d;
    };
    manager = std::make_unique<TJoyManager>(std::move(options));
    {
      auto g = manager->Lock();
      MapKey(*g.GetKey(ButtonSlot(1)), 'K');
      g.ApplyChange();
    }
    manager->SetActive(true);
  }
  TQueuedPadEngine(const TQueuedPadEngine&) = delete;
  TQueuedPadEngine& operator=(const TQueuedPadEngine&) = delete;

  // One read of `js`.
  void Tick(const TJoyState& js) {
    device->states.push_back(js);
    manager->RunTick();
  }

  TKeyLog* output = nullptr;
  TQueuedPad* device = nullptr;  // the manager's, once it has opened it
  std::unique_ptr<TJoyManager> manager;
};

}  // namespace kelvo::test
