#include "engine/joy_manager.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <string>
#include <utility>

#include "engine/slot_table.h"

namespace kelvo {
namespace {

// How often a running vibration is renewed through a pause: well inside the
// shortest rumble a backend keeps without renewal.
constexpr std::uint32_t kVibrationRenewMs = 100;

// The dry run and the tests may pass no output; then nothing is produced.
class NullOutput final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t, bool) override {}
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
};

// The hat as the manager reports it: only the four cardinal states, a
// diagonal as its two neighbours (the engine's arrow-mode reading).
void AddHatStates(std::uint32_t h, TDXInputStates& s) {
  const unsigned pressed = HatDirections(h, true);
  for (int d = 0; d < 8; d += 2) {
    if ((pressed & (1u << d)) != 0) s.include(StateOfSlot(8 + d));
  }
}

// The engine reads the right stick's vertical from lRz alone (slots 6 and
// 7). For a pad whose right stick moves Ry, lRz is rewritten here with Ry's
// value while Ry is deflected past the threshold (RightStickVertical), so
// from this step on the engine, the reported states and a state sink see
// that stick's up and down in lRz, as they see it for a pad that moves Rz;
// lRy itself is left as it was read.
void PutRightStickVerticalInRz(TJoyState& js) { js.lRz = RightStickVertical(js.lRy, js.lRz); }

}  // namespace

std::uint32_t LimitInterval(std::uint32_t requested) {
  if (requested < kMinPollingInterval) return kMinPollingInterval;
  if (requested > 100) return 50;
  return requested;
}

TSetsGuard::TSetsGuard(TSetsMutex& mutex, TJoyControl& engine,
                       std::atomic<int>& liveGuards) KELVO_NO_THREAD_SAFETY_ANALYSIS : lock_(mutex),
                                                                                       engine_(&engine),
                                                                                       liveGuards_(&liveGuards) {
  liveGuards_->fetch_add(1, std::memory_order_relaxed);
}

TSetsGuard::~TSetsGuard() KELVO_NO_THREAD_SAFETY_ANALYSIS { liveGuards_->fetch_sub(1, std::memory_order_relaxed); }

TScriptResult TSetsGuard::LoadFromFile(const std::filesystem::path& path) KELVO_NO_THREAD_SAFETY_ANALYSIS {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return TScriptResult{TScriptError::Missing, {}};
  return engine_->LoadFromFile(path);
}

TJoyManager::TJoyManager(TJoyManagerOptions options)
    : target_(options.target),
      createDevice_(std::move(options.createDevice)),
      onDevicePrepared_(std::move(options.onDevicePrepared)),
      clock_(options.clock ? std::move(options.clock) : SteadyTimerClock()),
      runTimer_(options.runTimer),
      onPause_(std::move(options.onPause)),
      onMessage_(std::move(options.onMessage)),
      output_(options.output ? std::move(options.output) : std::make_unique<NullOutput>()),
      engine_(*output_, setsMutex_, std::move(options.scriptFolder), *this) {}

TJoyManager::~TJoyManager() { SetActive(false); }

void TJoyManager::SetActive(bool value) {
  // Deactivation joins the polling thread, which may be waiting for the
  // mutex that a live guard holds: that would never return.
  assert(liveGuards_.load(std::memory_order_relaxed) == 0 && "SetActive while a TSetsGuard is alive");
  if (value == active_) return;
  if (value) {
    deviceRefused_ = false;
    if (createDevice_) device_ = createDevice_(target_ != nullptr ? target_->NativeWindow() : nullptr);
    if (device_ && !PrepareDevice()) return;
    if (runTimer_) {
      const std::uint32_t interval = LimitInterval(JoySleep());
      if (!timer_) timer_ = std::make_unique<TDXTimerEx>(clock_);
      timer_->SetInterval(interval);
      switchedInterval_.store(0);
      // The timer outlives every call of its callback (its destruction joins
      // the thread), so the callback may hold it; timer_ itself is the main
      // thread's.
      timer_->SetOnAsyncTimer([this, timer = timer_.get()] {
        RunTick();
        // A script switched in this tick brings its own interval.
        if (const std::uint32_t wanted = switchedInterval_.exchange(0); wanted != 0) timer->SetInterval(wanted);
      });
      timer_->SetEnabled(true);
    }
  } else {
    {
      std::lock_guard lock(stopMutex_);
      stopping_ = true;
    }
    stopCv_.notify_all();
    timer_.reset();  // waits for the polling thread to end
    // Nothing runs on the polling thread any more: release what it left held
    // (a key the player no longer holds must not stay down).
    engine_.ReleaseHeld();
    {
      // Pauses stay cut short for the releases too: what matters now is
      // that nothing stays pressed, not the pacing of a sequence.
      std::lock_guard lock(stopMutex_);
      stopping_ = false;
    }
    device_.reset();
  }
  active_ = value;
}

THResult TJoyManager::RunTick() {
  bool sinkOn = false;
  {
    TSetsLock lock(sinkMutex_);
    sinkOn = static_cast<bool>(sink_);
  }
  const bool paused = Paused();
  if (!sinkOn && !paused) {
    engineReleased_ = false;
    return engine_.UpdateJoyInputStatus();
  }
  if (!engineReleased_) {
    // Keys held when the sink took over (or the pause began) would stay down
    // for the whole game; here no other tick runs, and the sink's lock is
    // not held while playing.
    engine_.ReleaseHeld();
    engineReleased_ = true;
  }
  TJoyState js{};
  const THResult r = OnGetJoyState(js);
  // A paused pad hands the virtual pad nothing but rest, so that nothing it
  // held stays pressed in the game either.
  if (r != kS_OK || paused) {
    js = TJoyState{};
    for (auto& pov : js.rgdwPOV) pov = kPovCentred;
  }
  TSetsLock lock(sinkMutex_);
  if (sink_) sink_(js);
  return r;
}

void TJoyManager::SetStateSink(TStateSink sink) {
  TStateSink old;
  {
    TSetsLock lock(sinkMutex_);
    old = std::exchange(sink_, std::move(sink));
  }
  // The old sink (and what it holds) goes outside the lock.
}

void TJoyManager::SetReadings(std::shared_ptr<TPadReadings> readings) {
  std::lock_guard lock(readingsMutex_);
  readings_ = std::move(readings);
}

bool TJoyManager::PrepareDevice() {
  // The device's reports go on to onMessage as always; the last one says
  // why a device that is not ready could not be prepared.
  std::string last;
  device_->OnMessage = [this, &last](std::string_view text) {
    last = text;
    Report(onMessage_, text);
  };
  device_->Init();
  device_->OnMessage = onMessage_;
  if (device_->Ready()) {
    if (onDevicePrepared_) onDevicePrepared_({});
    return true;
  }
  // Polling a device that was never prepared would only read failures: say
  // so, and let the main window look for a controller again.
  device_.reset();
  deviceRefused_ = true;
  if (last.empty()) last = "无法创建普通设备";
  if (onDevicePrepared_) onDevicePrepared_(last);
  Post(TMessage{WM_JOY_LOST, 0, 0, {}, {}, {}});
  return false;
}

void TJoyManager::SetPaused(TPauseReason reasons, bool paused) {
  if (paused) {
    pauseReasons_.fetch_or(reasons, std::memory_order_acq_rel);
  } else {
    pauseReasons_.fetch_and(static_cast<std::uint8_t>(~reasons), std::memory_order_acq_rel);
  }
}

TScriptResult TJoyManager::LoadAndApply(const std::filesystem::path& path) {
  std::uint16_t interval = 0;
  {
    auto sets = Lock();
    TScriptResult loaded = sets.LoadFromFile(path);
    if (!loaded) return loaded;
    sets.ApplyChange();
    interval = sets.JoySleep();
  }
  // The script's reaction interval is what the slider now shows: it takes
  // effect at once, not at the next activation.
  if (active_ && timer_) timer_->SetInterval(LimitInterval(interval));
  return {};
}

void TJoyManager::SetJoySleep(std::uint16_t value) {
  Lock().SetJoySleep(value);
  if (active_ && timer_) timer_->SetInterval(value);
}

bool TJoyManager::SleepUnlessStopping(std::uint32_t ms) {
  std::unique_lock lock(stopMutex_);
  return stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void TJoyManager::Post(TMessage message) {
  if (target_ != nullptr) target_->post(std::move(message));
}

void TJoyManager::OnPause(std::uint32_t ms, TPauseKind kind) {
  if (onPause_) {
    onPause_(ms, kind);
    return;
  }
  // A pause inside a sequence holds up the ticks that renew a running
  // vibration, and a backend's rumble lasts only a little longer than a tick:
  // it is renewed through the pause, so the pad goes on vibrating while the
  // control acts.
  while (ms > 0) {
    const std::uint32_t slice = vibration_ ? std::min(ms, kVibrationRenewMs) : ms;
    if (SleepUnlessStopping(slice)) return;
    ms -= slice;
    if (vibration_ && ms > 0 && device_) device_->SetFFB(vibration_->first, vibration_->second);
  }
}

void TJoyManager::OnScriptSwitched(const TScriptSwitch& sw) {
  // Posted with an owned copy of the path: the polling thread never waits
  // for the main thread, so deactivation cannot deadlock on it.
  TMessage message;
  message.id = WM_SCRIPT_SWITCHED;
  message.path = sw.path;
  message.storedPath = sw.storedPath;
  Post(std::move(message));
  switchedInterval_.store(LimitInterval(sw.interval));
}

void TJoyManager::OnMessage(std::string_view text) { Report(onMessage_, text); }

THResult TJoyManager::OnGetJoyState(TJoyState& js) {
  if (!device_) return 1;
  THResult r = device_->UpdateInputState(js);
  if (js.rgdwPOV[0] == 0 && js.rgdwPOV[1] == 0 && js.rgdwPOV[2] == 0 && js.rgdwPOV[3] == 0) {
    // A device that is gone leaves the zero-filled state: no real pad
    // reports all four hats as pressed up.
    Post(TMessage{WM_JOY_LOST, 0, 0, {}, {}, {}});
    r = 1;
  }
  if (r == kS_OK) {
    std::shared_ptr<TPadReadings> readings;
    {
      std::lock_guard lock(readingsMutex_);
      readings = readings_;
    }
    if (readings) {
      std::array<int, 6> deadZone{};
      for (std::size_t i = 0; i < deadZone.size(); ++i) deadZone[i] = device_->DeadZone(kShownAxisOffsets[i]);
      readings->Store(js, deadZone);
    }
  }

  TDXInputStates s;
  for (int n = 0; n < 32; ++n) {
    if ((js.rgbButtons[n] & 0x80) != 0) s.include(static_cast<TDXInputState>(isButton1 + n));
  }
  if (js.lZ < -kAxisThreshold) s.include(isZLeft);
  if (js.lZ > kAxisThreshold) s.include(isZRight);
  PutRightStickVerticalInRz(js);
  if (js.lRz < -kAxisThreshold) s.include(isRzUp);
  if (js.lRz > kAxisThreshold) s.include(isRzDown);
  if (js.lX < -kAxisThreshold) s.include(isLeft);
  if (js.lX > kAxisThreshold) s.include(isRight);
  if (js.lY < -kAxisThreshold) s.include(isUp);
  if (js.lY > kAxisThreshold) s.include(isDown);
  AddHatStates(js.rgdwPOV[0], s);

  for (int k = 0; k <= kSlotCount; ++k) {
    const auto state = static_cast<TDXInputState>(k);
    const bool was = oldStates_.contains(state);
    const bool is = s.contains(state);
    if (was && !is) Post(TMessage{WM_CONTROL_UP, k, 0, {}, {}, {}});
    if (is && !was) Post(TMessage{WM_CONTROL_DOWN, k, 0, {}, {}, {}});
  }
  oldStates_ = s;
  return r;
}

void TJoyManager::OnFBB(bool isStart, const std::int32_t* pJS) {
  if (!device_) return;
  if (isStart && pJS != nullptr) {
    vibration_ = std::pair{pJS[0], pJS[1]};
    device_->SetFFB(pJS[0], pJS[1]);
  } else {
    vibration_.reset();
    device_->SetFFB(0, 0);
  }
}

}  // namespace kelvo
