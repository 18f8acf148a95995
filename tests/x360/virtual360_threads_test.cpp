// Virtual 360 sessions begin and end on the main thread while the polling
// thread ticks at full speed; run under ThreadSanitizer in CI. What a race
// would break: a state handed to a pad that End already removed, or a pad
// written by two threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/joy_manager.h"
#include "tests/platform/temp_folder.h"
#include "x360/virtual360_pad.h"

namespace kelvo {
namespace {

using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

// Presses and releases button 1 on alternate reads.
class BlinkingDevice final : public TJoyDevice {
 public:
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    for (auto& pov : js.rgdwPOV) pov = kPovCentred;
    js.rgbButtons[0] = (reads_++ % 2 == 0) ? 0x80 : 0;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  unsigned reads_ = 0;  // polling thread only
};

struct PadLife {
  std::atomic<int> alive{0};
  std::atomic<int> writes{0};
  std::atomic<int> writesToDeadPads{0};
};

class CheckedPad final : public TPadDevice {
 public:
  explicit CheckedPad(PadLife& life) : life_(life) { life_.alive.fetch_add(1); }
  ~CheckedPad() override {
    dead_ = true;
    life_.alive.fetch_sub(1);
  }
  bool Write(std::span<const TPadEvent>) override {
    if (dead_ || life_.alive.load() != 1) life_.writesToDeadPads.fetch_add(1);
    life_.writes.fetch_add(1);
    return true;
  }

 private:
  PadLife& life_;
  bool dead_ = false;  // a write after this is a use after End
};

TEST(Virtual360Threads, SessionsComeAndGoWhileThePollingThreadTicks) {
  TempFolder folder;
  WriteBytes(folder / "kv360.ini", "[360]\r\nA=17\r\n");
  TJoyManagerOptions options;
  options.createDevice = [](void*) { return std::make_unique<BlinkingDevice>(); };
  options.onPause = [](std::uint32_t, TPauseKind) {};
  TJoyManager manager(std::move(options));
  manager.SetActive(true);
  manager.SetJoySleep(0);  // ticks back to back

  PadLife life;
  int sessions = 0;
  {
    TVirtual360Pad pad(manager, [&life] { return TPadOpenResult{std::make_unique<CheckedPad>(life), {}}; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      ASSERT_TRUE(pad.Begin(folder / "kv360.ini").running);
      ++sessions;
      std::this_thread::sleep_for(std::chrono::milliseconds(sessions % 3));
      if (sessions % 2 == 0) pad.End();  // else the next Begin ends it
    }
  }
  manager.SetActive(false);
  EXPECT_EQ(life.alive.load(), 0);
  EXPECT_EQ(life.writesToDeadPads.load(), 0);
  EXPECT_GT(life.writes.load(), sessions);  // the polling thread did write, besides each rest report
  EXPECT_GT(sessions, 10);
}

}  // namespace
}  // namespace kelvo
