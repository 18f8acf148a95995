#pragma once
// TJoyManager: the one object through which the program uses the input
// engine. While active it owns the controller device and the polling timer;
// each tick reads the controller, posts every change of a control's pressed
// state to the main window and lets the engine evaluate and play.
//
// Threads: the main thread activates, deactivates and edits the sets; the
// polling thread reads, posts and plays. One mutex, owned here, guards both
// mapping sets and the script settings: the main thread reaches them only
// through a TSetsGuard, the tick only while it evaluates and queues. Never
// call SetActive while a guard is alive: deactivation waits for the polling
// thread, which may be waiting for the guard (a debug build asserts it).

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/device/joystick.h"
#include "engine/dx_timer.h"
#include "engine/joy_control.h"
#include "engine/messages.h"
#include "engine/output/output.h"
#include "engine/pad_readings.h"
#include "engine/pause_reason.h"
#include "engine/script/records.h"
#include "engine/sets_mutex.h"
#include "engine/thread_annotations.h"

namespace kelvo {

// Makes the controller device for one activation; `ownerWindow` is the
// target's native window (MessageTarget::NativeWindow), the window DirectInput
// ties the device's exclusive access to.
using TDeviceFactory = std::function<std::unique_ptr<TJoyDevice>(void* ownerWindow)>;
// What the main window says before the problem of a device that could not
// be prepared.
inline constexpr std::string_view kDeviceNotPrepared = "检测到手柄，但无法打开它：";
// Told at each activation whether the device could be prepared: `problem` is
// empty when it was, else the last text the device reported. Main thread.
using TOnDevicePrepared = std::function<void(std::string_view problem)>;
// Receives each polled state in place of the engine (virtual 360 mode), on
// the polling thread.
using TStateSink = std::function<void(const TJoyState& state)>;
// Sleeps on the polling thread; the replay and the tests record instead.
using TOnPause = std::function<void(std::uint32_t ms, TPauseKind kind)>;

struct TJoyManagerOptions {
  MessageTarget* target = nullptr;  // the main window; outlives the manager
  std::unique_ptr<TOutput> output;  // the output binding (normally an enabled TKeyMouse)
  std::filesystem::path scriptFolder;
  TDeviceFactory createDevice;  // normally CreateJoyDevice; unset: no device
  TOnDevicePrepared onDevicePrepared;
  std::shared_ptr<TTimerClock> clock = SteadyTimerClock();
  // false: activation starts no timer and the caller drives RunTick (kvtool's
  // dry run, the tests).
  bool runTimer = true;
  TOnPause onPause;      // unset: real sleeping, cut short by deactivation
  TOnMessage onMessage;  // texts of the engine and device; unset: dropped
};

// The shortest polling interval the program runs at; the reaction slider
// offers nothing below it.
inline constexpr std::uint16_t kMinPollingInterval = 10;

// The polling interval a script's value gives (at activation, and when a
// script is loaded while polling runs): below 10 is 10, above 100 is 50.
std::uint32_t LimitInterval(std::uint32_t requested);

// The main thread's access to the sets and the script settings: holds the
// sets mutex for as long as it lives. Every page that edits a mapping takes
// one for the edit and nothing else.
//
// The analysis checks the engine's own locking (the tick, the switch, the
// release); a guard is returned by value, which it cannot follow, so the
// guard's members are exempt and the guard's existence is the proof.
class TSetsGuard {
 public:
  ~TSetsGuard() KELVO_NO_THREAD_SAFETY_ANALYSIS;
  TSetsGuard(const TSetsGuard&) = delete;
  TSetsGuard& operator=(const TSetsGuard&) = delete;

  P_Virtual GetKey(int index) KELVO_NO_THREAD_SAFETY_ANALYSIS { return engine_->GetKey(index); }
  const R_Record& EditingSet() const KELVO_NO_THREAD_SAFETY_ANALYSIS { return engine_->EditingSet(); }
  const R_Record& ActiveSet() const KELVO_NO_THREAD_SAFETY_ANALYSIS { return engine_->ActiveSet(); }
  void ApplyChange() KELVO_NO_THREAD_SAFETY_ANALYSIS { engine_->ApplyChange(); }
  void ClearKey(P_Virtual key) { TJoyControl::ClearKey(key); }
  void InitAll() KELVO_NO_THREAD_SAFETY_ANALYSIS { engine_->InitAll(); }
  // Loads only when a file exists at `path` (else Missing, unreported); a
  // file that cannot be read changes nothing and is reported.
  TScriptResult LoadFromFile(const std::filesystem::path& path);
  TScriptResult SaveToFile(const std::filesystem::path& path) KELVO_NO_THREAD_SAFETY_ANALYSIS {
    return engine_->SaveToFile(path);
  }
  // A new, empty script at `path`; the editing set is cleared only once the
  // file is written.
  TScriptResult NewScript(const std::filesystem::path& path) KELVO_NO_THREAD_SAFETY_ANALYSIS {
    return engine_->NewScript(path);
  }
  bool IsArrow() const KELVO_NO_THREAD_SAFETY_ANALYSIS { return engine_->FisArrow; }
  void SetArrow(bool value) KELVO_NO_THREAD_SAFETY_ANALYSIS { engine_->FisArrow = value; }
  std::uint16_t JoySleep() const KELVO_NO_THREAD_SAFETY_ANALYSIS { return engine_->FJoySleep; }
  std::uint16_t MouseDistenct() const KELVO_NO_THREAD_SAFETY_ANALYSIS { return engine_->FMouseDisten; }
  void SetMouseDistenct(std::uint16_t value) KELVO_NO_THREAD_SAFETY_ANALYSIS { engine_->FMouseDisten = value; }

 private:
  friend class TJoyManager;
  TSetsGuard(TSetsMutex& mutex, TJoyControl& engine, std::atomic<int>& liveGuards) KELVO_NO_THREAD_SAFETY_ANALYSIS;
  // Only the manager, which also retimes a running timer.
  void SetJoySleep(std::uint16_t value) KELVO_NO_THREAD_SAFETY_ANALYSIS { engine_->FJoySleep = value; }

  TSetsLock lock_;
  TJoyControl* engine_;
  std::atomic<int>* liveGuards_;
};

// The mapping sets as the pages reach them: through the guard for an edit,
// and the two script settings that the script library's sliders change.
// The polling manager is the one implementation.
class TMappingSets {
 public:
  virtual TSetsGuard Lock() = 0;
  // Takes effect at once on a running timer, without the activation limits.
  virtual void SetJoySleep(std::uint16_t value) = 0;
  virtual void SetMouseDistenct(std::uint16_t value) = 0;

 protected:
  ~TMappingSets() = default;
};

// Where the polled states can go instead of the engine (virtual 360 mode).
// The polling manager is the one implementation.
class TStateRoute {
 public:
  // See TJoyManager::SetStateSink.
  virtual void SetStateSink(TStateSink sink) = 0;
  // See TJoyManager::SetReadings.
  virtual void SetReadings(std::shared_ptr<TPadReadings> readings) = 0;

 protected:
  ~TStateRoute() = default;
};

class TJoyManager final : public TMappingSets, public TStateRoute, private TJoyControlHost {
 public:
  explicit TJoyManager(TJoyManagerOptions options);
  // Deactivates (releasing whatever is held), then the output goes.
  ~TJoyManager();
  TJoyManager(const TJoyManager&) = delete;
  TJoyManager& operator=(const TJoyManager&) = delete;

  // Activation opens the device and starts the timer at the loaded script's
  // interval; deactivation stops the timer (waiting for its thread), then
  // plays the release of everything the engine holds, then frees the device.
  // A device that cannot be prepared is not polled: the activation says why
  // (onDevicePrepared), frees the device, posts WM_JOY_LOST so that the main
  // window checks for a controller again, and the manager stays inactive.
  void SetActive(bool value);
  bool Active() const { return active_; }
  // Whether the last activation found a device that it could not prepare
  // (until the next activation). Main thread.
  bool DeviceRefused() const { return deviceRefused_; }

  using TSetsGuard = kelvo::TSetsGuard;
  TSetsGuard Lock() override { return TSetsGuard(setsMutex_, engine_, liveGuards_); }

  // Loads the script at `path` into the editing set and applies it; a
  // running timer takes the script's interval at once (within the limits of
  // LimitInterval). A file that cannot be read changes nothing.
  TScriptResult LoadAndApply(const std::filesystem::path& path);

  // One-line conveniences over a guard.
  std::uint16_t JoySleep() { return Lock().JoySleep(); }
  // Takes effect at once on a running timer, without the activation limits.
  void SetJoySleep(std::uint16_t value) override;
  std::uint16_t MouseDistenct() { return Lock().MouseDistenct(); }
  void SetMouseDistenct(std::uint16_t value) override { Lock().SetMouseDistenct(value); }

  // Plays the release of everything held (what deactivation does). For a
  // caller that stops input without deactivating; not while a tick can run.
  void ReleaseHeld() { engine_.ReleaseHeld(); }

  // The timer's tick handler: one read and one engine tick; while a state
  // sink is set, one read handed to the sink instead; while paused, one read
  // and nothing played.
  THResult RunTick() KELVO_EXCLUDES(sinkMutex_);

  // While `sink` is set, every polled state goes to it and the engine is not
  // ticked: no mapping plays (the first such tick releases what the engine
  // held). A failed read hands over a state at rest. The posted control
  // messages and the loss of the controller are still reported. Once
  // this returns, the previous sink is no longer called, so its owner may go.
  // Any thread; never from inside the sink.
  void SetStateSink(TStateSink sink) override KELVO_EXCLUDES(sinkMutex_);

  // While set, every successful read of the controller is also stored in
  // `readings`, besides going to the engine or the sink as before: the
  // mappings keep playing while a window shows the pad. Null stops it. Any
  // thread.
  void SetReadings(std::shared_ptr<TPadReadings> readings) override;
  // Pauses the mapping for `reasons`, or ends their pause; it plays again
  // once no reason is left. While paused the engine is not ticked (the first
  // paused tick releases what it held) and a state sink gets the controller
  // at rest; the posted control messages and the loss of the controller are
  // still reported. Any thread; takes effect from the next tick.
  void SetPaused(TPauseReason reasons, bool paused);
  // The reasons standing now (0: the mapping plays).
  std::uint8_t PauseReasons() const { return pauseReasons_.load(std::memory_order_acquire); }
  bool Paused() const { return PauseReasons() != 0; }

  // Interval of the running timer, 0 when none runs.
  std::uint32_t TimerInterval() const { return timer_ ? timer_->Interval() : 0; }

 private:
  // TJoyControlHost: the engine's view of its owner.
  THResult OnGetJoyState(TJoyState& js) override;
  void OnFBB(bool isStart, const std::int32_t* pJS) override;
  void OnPause(std::uint32_t ms, TPauseKind kind) override;
  void OnScriptSwitched(const TScriptSwitch& sw) override;
  void OnMessage(std::string_view text) override;

  void Post(TMessage message);
  // Init of the new device; false (device freed, WM_JOY_LOST posted) when it
  // could not be prepared. Main thread.
  bool PrepareDevice();
  // true when deactivation cut the sleep short.
  bool SleepUnlessStopping(std::uint32_t ms);

  MessageTarget* target_;
  TDeviceFactory createDevice_;
  TOnDevicePrepared onDevicePrepared_;
  std::shared_ptr<TTimerClock> clock_;
  bool runTimer_;
  TOnPause onPause_;
  TOnMessage onMessage_;
  std::unique_ptr<TOutput> output_;  // before the engine: it outlives it
  TSetsMutex setsMutex_;
  std::atomic<int> liveGuards_{0};  // TSetsGuards alive now (the SetActive check)
  TJoyControl engine_;

  // Main thread: created before the timer starts, freed after it stopped.
  std::unique_ptr<TJoyDevice> device_;
  std::unique_ptr<TDXTimerEx> timer_;
  bool active_ = false;
  bool deviceRefused_ = false;

  // Deactivation cuts a pause of the polling thread short (a key sequence may
  // hold a delay of up to a minute), so the main thread never waits for it.
  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;  // guarded by stopMutex_

  std::atomic<std::uint8_t> pauseReasons_{0};  // TPauseReason bits

  // Set by a script switch on the polling thread, taken by the same tick's
  // timer callback: the interval the switched-to script brings (0: none).
  std::atomic<std::uint32_t> switchedInterval_{0};

  // Polling thread only.
  TDXInputStates oldStates_;
  // The strength of the running vibration (also written by the release after
  // the thread stopped).
  std::optional<std::pair<int, int>> vibration_;
  bool engineReleased_ = false;  // the engine let go of its keys for the sink

  // Held while the sink is changed and while it runs, so that a sink is
  // never called after SetStateSink replaced it.
  TSetsMutex sinkMutex_;
  TStateSink sink_ KELVO_GUARDED_BY(sinkMutex_);
  std::mutex readingsMutex_;
  std::shared_ptr<TPadReadings> readings_;  // guarded by readingsMutex_
};

}  // namespace kelvo
