#include "engine/joy_manager.h"

#include <chrono>
#include <utility>

namespace kelvo {
namespace {

// The dry run and the tests may pass no output; then nothing is produced.
class NullOutput final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t, bool) override {}
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
};

constexpr std::int32_t kThreshold = 3276;

// The hat as the manager reports it: only the four cardinal states, a
// diagonal as its two neighbours.
void AddHatStates(std::uint32_t h, TDXInputStates& s) {
  switch (h) {
    case 0:
      s.include(isPov0);
      break;
    case 4500:
      s.include(isPov0);
      s.include(isPov2);
      break;
    case 9000:
      s.include(isPov2);
      break;
    case 13500:
      s.include(isPov2);
      s.include(isPov4);
      break;
    case 18000:
      s.include(isPov4);
      break;
    case 22500:
      s.include(isPov4);
      s.include(isPov6);
      break;
    case 27000:
      s.include(isPov6);
      break;
    case 31500:
      s.include(isPov6);
      s.include(isPov0);
      break;
    default:
      break;
  }
}

}  // namespace

std::uint32_t LimitInterval(std::uint32_t requested) {
  if (requested < 10) return 10;
  if (requested > 100) return 50;
  return requested;
}

bool TJoyManager::TSetsGuard::LoadFromFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  return static_cast<bool>(engine_->LoadFromFile(path));
}

TJoyManager::TJoyManager(TJoyManagerOptions options)
    : target_(options.target),
      createDevice_(std::move(options.createDevice)),
      clock_(options.clock ? std::move(options.clock) : SteadyTimerClock()),
      runTimer_(options.runTimer),
      onMessage_(std::move(options.onMessage)),
      output_(options.output ? std::move(options.output) : std::make_unique<NullOutput>()),
      engine_(*output_, setsMutex_, std::move(options.scriptFolder), onMessage_) {
  engine_.OnGetJoyState = [this](TJoyState& js) { return ReadJoyState(js); };
  engine_.OnFBB = [this](bool isStart, const std::int32_t* pJS) { ForwardVibration(isStart, pJS); };
  engine_.OnPause = options.onPause ? std::move(options.onPause)
                                    : TOnPause([this](std::uint32_t ms, TPauseKind) { SleepUnlessStopping(ms); });
  // Posted with an owned copy of the path: the polling thread never waits
  // for the main thread, so deactivation cannot deadlock on it.
  engine_.OnScriptSwitched = [this](const TScriptSwitch& sw) {
    TMessage message;
    message.id = WM_SCRIPT_SWITCHED;
    message.path = sw.path;
    message.storedPath = sw.storedPath;
    Post(std::move(message));
  };
}

TJoyManager::~TJoyManager() { SetActive(false); }

void TJoyManager::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    if (createDevice_) device_ = createDevice_();
    if (device_) {
      device_->OnMessage = onMessage_;
      device_->Init();
    }
    if (runTimer_) {
      const std::uint32_t interval = LimitInterval(JoySleep());
      if (!timer_) timer_ = std::make_unique<TDXTimerEx>(clock_);
      timer_->SetInterval(interval);
      timer_->SetOnAsyncTimer([this] { RunTick(); });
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

std::uint16_t TJoyManager::JoySleep() {
  std::lock_guard lock(setsMutex_);
  return engine_.JoySleep;
}

void TJoyManager::SetJoySleep(std::uint16_t value) {
  {
    std::lock_guard lock(setsMutex_);
    engine_.JoySleep = value;
  }
  if (active_ && timer_) timer_->SetInterval(value);
}

std::uint16_t TJoyManager::MouseDistenct() {
  std::lock_guard lock(setsMutex_);
  return engine_.MouseDisten;
}

void TJoyManager::SetMouseDistenct(std::uint16_t value) {
  std::lock_guard lock(setsMutex_);
  engine_.MouseDisten = value;
}

void TJoyManager::SleepUnlessStopping(std::uint32_t ms) {
  std::unique_lock lock(stopMutex_);
  stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void TJoyManager::Post(TMessage message) {
  if (target_ != nullptr) target_->post(std::move(message));
}

THResult TJoyManager::ReadJoyState(TJoyState& js) {
  if (!device_) return 1;
  THResult r = device_->UpdateInputState(js);
  if (js.rgdwPOV[0] == 0 && js.rgdwPOV[1] == 0 && js.rgdwPOV[2] == 0 && js.rgdwPOV[3] == 0) {
    // A device that is gone leaves the zero-filled state: no real pad
    // reports all four hats as pressed up.
    Post(TMessage{WM_JOY_LOST, 0, 0, {}, {}});
    r = 1;
  }

  TDXInputStates s;
  for (int n = 0; n < 32; ++n) {
    if ((js.rgbButtons[n] & 0x80) != 0) s.include(static_cast<TDXInputState>(isButton1 + n));
  }
  if (js.lZ < -kThreshold) s.include(isZLeft);
  if (js.lZ > kThreshold) s.include(isZRight);
  // Pads whose right stick moves lRy drive the Rz slots through it.
  if (js.lRy < -kThreshold || js.lRy > kThreshold) js.lRz = js.lRy;
  if (js.lRz < -kThreshold) s.include(isRzUp);
  if (js.lRz > kThreshold) s.include(isRzDown);
  if (js.lX < -kThreshold) s.include(isLeft);
  if (js.lX > kThreshold) s.include(isRight);
  if (js.lY < -kThreshold) s.include(isUp);
  if (js.lY > kThreshold) s.include(isDown);
  AddHatStates(js.rgdwPOV[0], s);

  for (int k = 0; k <= kSlotCount; ++k) {
    const auto state = static_cast<TDXInputState>(k);
    const bool was = oldStates_.contains(state);
    const bool is = s.contains(state);
    if (was && !is) Post(TMessage{WM_CONTROL_UP, k, 0, {}, {}});
    if (is && !was) Post(TMessage{WM_CONTROL_DOWN, k, 0, {}, {}});
  }
  oldStates_ = s;
  states_ = s;
  return r;
}

void TJoyManager::ForwardVibration(bool isStart, const std::int32_t* pJS) {
  if (!device_) return;
  if (isStart && pJS != nullptr) {
    device_->SetFFB(pJS[0], pJS[1]);
  } else {
    device_->SetFFB(0, 0);
  }
}

}  // namespace kelvo
