// The timer's fixed schedule under a clock that the test drives, and the
// manager's activation and interval rules.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/dx_timer.h"
#include "engine/joy_manager.h"
#include "engine/script/script_codec.h"

namespace kelvo {
namespace {

// Virtual time: a timed wait passes at once by advancing the clock; an
// unlimited wait really waits for the signal.
class FakeClock final : public TTimerClock {
 public:
  std::uint32_t Now() override { return now_.load(); }
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const bool& signalled,
                 std::optional<std::uint32_t> tick) override {
    if (!tick) {
      cv.wait(lock, [&] { return signalled; });
      return true;
    }
    if (signalled) return true;
    if (static_cast<std::int32_t>(*tick - now_.load()) > 0) now_ = *tick;
    return false;
  }
  void Advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::atomic<std::uint32_t> now_{1000};
};

// Runs the timer at 20 ms until `count` ticks happened; the first tick takes
// `firstTickMs` of virtual time. Returns the tick times relative to the start.
std::vector<std::uint32_t> TickTimes(std::uint32_t firstTickMs, std::size_t count) {
  auto clock = std::make_shared<FakeClock>();
  const std::uint32_t start = clock->Now();
  std::vector<std::uint32_t> times;
  std::promise<void> done;
  TDXTimerEx timer(clock);
  timer.SetInterval(20);
  timer.SetOnAsyncTimer([&] {
    times.push_back(clock->Now() - start);
    if (times.size() == 1) clock->Advance(firstTickMs);
    if (times.size() == count) {
      timer.SetEnabled(false);
      done.set_value();
    }
  });
  done.get_future().wait();
  return times;
}

TEST(DXTimer, LongTickBeyondTenIntervalsRestartsTheSchedule) {
  EXPECT_EQ(TickTimes(300, 4), (std::vector<std::uint32_t>{20, 320, 340, 360}));
}

TEST(DXTimer, LateTickIsFollowedByCatchUpTicks) {
  EXPECT_EQ(TickTimes(150, 10), (std::vector<std::uint32_t>{20, 170, 170, 170, 170, 170, 170, 170, 180, 200}));
}

TEST(DXTimer, OnTimeTicksKeepTheCadence) { EXPECT_EQ(TickTimes(0, 4), (std::vector<std::uint32_t>{20, 40, 60, 80})); }

// The real clock waits for the start of the tick's millisecond: never
// earlier (a tick would run before its time), and a tick already passed, or
// one just behind after a wrap of the 32-bit count, does not wait.
TEST(DXTimer, RealClockWaitEndsNoEarlierThanItsTick) {
  const auto clock = SteadyTimerClock();
  std::mutex mutex;
  std::condition_variable cv;
  const bool signalled = false;
  std::unique_lock lock(mutex);
  for (const std::int32_t ahead : {3, 1, 0, -5}) {
    const std::uint32_t tick = clock->Now() + static_cast<std::uint32_t>(ahead);
    EXPECT_FALSE(clock->WaitUntil(lock, cv, signalled, tick)) << ahead;
    EXPECT_GE(static_cast<std::int32_t>(clock->Now() - tick), 0) << ahead;
  }
}

TEST(JoyManager, IntervalLimitsAtActivation) {
  struct Case {
    std::uint32_t requested, interval;
  } cases[] = {{0, 10}, {5, 10}, {10, 10}, {20, 20}, {100, 100}, {101, 50}, {65535, 50}};
  for (const auto& c : cases) EXPECT_EQ(LimitInterval(c.requested), c.interval) << c.requested;
}

// A pad at rest that counts its reads, one per tick.
class IdleDevice final : public TJoyDevice {
 public:
  explicit IdleDevice(std::atomic<unsigned>& reads) : reads_(reads) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    js.rgdwPOV[0] = js.rgdwPOV[1] = js.rgdwPOV[2] = js.rgdwPOV[3] = kPovCentred;
    ++reads_;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  std::atomic<unsigned>& reads_;
};

// The real clock, noting every thread other than the test's own that asks
// it: each of those is the thread of a polling timer.
class ThreadNotingClock final : public TTimerClock {
 public:
  std::uint32_t Now() override {
    Note();
    return clock_->Now();
  }
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const bool& signalled,
                 std::optional<std::uint32_t> tick) override {
    Note();
    return clock_->WaitUntil(lock, cv, signalled, tick);
  }
  std::size_t TimerThreads() {
    std::lock_guard lock(mutex_);
    return threads_.size();
  }

 private:
  void Note() {
    if (std::this_thread::get_id() == testThread_) return;
    std::lock_guard lock(mutex_);
    threads_.insert(std::this_thread::get_id());
  }
  const std::shared_ptr<TTimerClock> clock_ = SteadyTimerClock();
  const std::thread::id testThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::set<std::thread::id> threads_;  // guarded by mutex_
};

TEST(JoyManager, ActivationOpensOneDeviceAndOneTimer) {
  int devices = 0;
  std::atomic<unsigned> reads{0};
  auto clock = std::make_shared<ThreadNotingClock>();
  TJoyManagerOptions options;
  options.clock = clock;
  options.createDevice = [&](void*) {
    ++devices;
    return std::make_unique<IdleDevice>(reads);
  };
  TJoyManager manager(std::move(options));
  manager.SetActive(false);  // inactive: nothing to do
  EXPECT_EQ(devices, 0);
  EXPECT_EQ(clock.use_count(), 2);  // the test and the manager: no timer
  manager.SetJoySleep(5);
  manager.SetActive(true);
  manager.SetActive(true);
  EXPECT_EQ(devices, 1);
  EXPECT_TRUE(manager.Active());
  EXPECT_EQ(manager.TimerInterval(), 10u);
  // One timer holds the clock, and after a few ticks one thread has run them.
  EXPECT_EQ(clock.use_count(), 3);
  // (Waits for the ticks, not for a time: the limit only keeps a broken
  // timer from hanging the run.)
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (reads.load() < 3 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(reads.load(), 3u);
  EXPECT_EQ(clock->TimerThreads(), 1u);
  // A slider change applies at once and without limits.
  manager.SetJoySleep(0);
  EXPECT_EQ(manager.TimerInterval(), 0u);
  manager.SetJoySleep(250);
  EXPECT_EQ(manager.TimerInterval(), 250u);
  manager.SetActive(false);
  EXPECT_FALSE(manager.Active());
  EXPECT_EQ(manager.TimerInterval(), 0u);
  EXPECT_EQ(clock.use_count(), 2);  // the timer is gone with its thread
  manager.SetJoySleep(101);
  manager.SetActive(true);
  EXPECT_EQ(manager.TimerInterval(), 50u);
  EXPECT_EQ(devices, 2);
  EXPECT_EQ(clock.use_count(), 3);
}

class ButtonOneDevice final : public TJoyDevice {
 public:
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    js.rgdwPOV[0] = js.rgdwPOV[1] = js.rgdwPOV[2] = js.rgdwPOV[3] = kPovCentred;
    js.rgbButtons[0] = 0x80;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}
};

// Button 1 pressed once `press` is set.
class SwitchingDevice final : public TJoyDevice {
 public:
  explicit SwitchingDevice(std::atomic<bool>& press) : press_(press) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    js.rgdwPOV[0] = js.rgdwPOV[1] = js.rgdwPOV[2] = js.rgdwPOV[3] = kPovCentred;
    js.rgbButtons[0] = press_.load() ? 0x80 : 0;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  std::atomic<bool>& press_;
};

class KeyLog final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t vk, bool up) override {
    std::lock_guard lock(mutex_);
    keys_.push_back(up ? -vk : vk);
    pressed_.notify_all();
  }
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
  void WaitForFirstKey() {
    std::unique_lock lock(mutex_);
    pressed_.wait(lock, [this] { return !keys_.empty(); });
  }
  std::vector<int> Keys() {
    std::lock_guard lock(mutex_);
    return keys_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable pressed_;
  std::vector<int> keys_;
};

// A sequence with a minute-long delay must not hold up deactivation (the
// main window waits for it), and its keys are still released.
TEST(JoyManager, DeactivationCutsAPauseShort) {
  auto output = std::make_unique<KeyLog>();
  KeyLog* log = output.get();
  TJoyManagerOptions options;
  options.output = std::move(output);
  options.createDevice = [](void*) { return std::make_unique<ButtonOneDevice>(); };
  TJoyManager manager(std::move(options));
  {
    auto g = manager.Lock();
    R_Virtual* slot = g.GetKey(16);
    slot->rf_Len = 3;
    slot->rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
    slot->rf_List[0].rf_Param = 0x41;
    slot->rf_List[1].rf_Kind = static_cast<std::uint8_t>(TActionKind::akDelay);
    slot->rf_List[1].rf_Param = 60000;
    slot->rf_List[2].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
    slot->rf_List[2].rf_Param = 0x42;
    g.ApplyChange();
  }
  manager.SetActive(true);
  log->WaitForFirstKey();
  const auto start = std::chrono::steady_clock::now();
  manager.SetActive(false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(log->Keys(), (std::vector<int>{0x41, 0x42, -0x41, -0x42}));
}

// A loaded script's interval is what the reaction slider shows: a running
// timer takes it at once, whether the window loads the script or the pad
// switches to it, within the limits of an activation.
TEST(JoyManager, LoadedAndSwitchedScriptsRetimeTheRunningTimer) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("kelvo-retime-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  auto write = [&folder](const char* name, std::uint16_t interval, const char16_t* switchTo) {
    auto data = std::make_unique<TScriptData>();
    data->interval = interval;
    if (switchTo != nullptr) {
      // Button 1 switches to `switchTo`.
      R_Virtual& slot = data->record.slot(16);
      slot.rf_Len = 1;
      slot.rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akLoadScript);
      for (int i = 0; switchTo[i] != 0; ++i) slot.rf_List[0].rf_Text[i] = switchTo[i];
    }
    ASSERT_TRUE(WriteScriptFile(folder / name, *data));
  };
  write("slow.kv", 65, u"fast.kv");
  write("fast.kv", 140, nullptr);
  write("plain.kv", 30, nullptr);

  TJoyManagerOptions options;
  options.scriptFolder = folder;
  std::atomic<bool> press{false};
  options.createDevice = [&press](void*) { return std::make_unique<SwitchingDevice>(press); };
  options.onPause = [](std::uint32_t, TPauseKind) {};
  TJoyManager manager(std::move(options));
  manager.SetActive(true);
  EXPECT_EQ(manager.TimerInterval(), 10u);  // nothing loaded: the engine's 0 gives the shortest
  ASSERT_TRUE(manager.LoadAndApply(folder / "plain.kv"));
  EXPECT_EQ(manager.TimerInterval(), 30u);
  ASSERT_TRUE(manager.LoadAndApply(folder / "slow.kv"));
  EXPECT_EQ(manager.TimerInterval(), 65u);
  // A file that does not load leaves the interval as it was.
  EXPECT_FALSE(manager.LoadAndApply(folder / "missing.kv"));
  EXPECT_EQ(manager.TimerInterval(), 65u);

  // The pad switches to a script of 140 ms: polled at 50, as an activation
  // would.
  press = true;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (manager.TimerInterval() != 50u && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(manager.TimerInterval(), 50u);
  EXPECT_EQ(manager.JoySleep(), 140u);
  manager.SetActive(false);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace kelvo
