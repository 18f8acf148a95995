#pragma once
// TJoyManager: the one object through which the program uses the input
// engine. While active it owns the controller device and the polling timer;
// each tick reads the controller, posts every change of a control's pressed
// state to the main window and lets the engine evaluate and play.
//
// Threads: the main thread activates, deactivates and edits the sets; the
// polling thread reads, posts and plays. One mutex guards both mapping sets:
// the main thread takes it through TSetsGuard (or the forwarding operations
// below, which take it themselves), the tick only while it evaluates and
// queues. Never call SetActive while holding a guard: deactivation waits for
// the polling thread, which may be waiting for the guard.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/dx_timer.h"
#include "engine/joy_control.h"
#include "engine/device/joystick.h"
#include "engine/messages.h"
#include "engine/output/output.h"
#include "engine/script/records.h"

namespace kelvo {

using TDeviceFactory = std::function<std::unique_ptr<TJoyDevice>()>;

struct TJoyManagerOptions {
  MessageTarget* target = nullptr;  // the main window; outlives the manager
  std::unique_ptr<TOutput> output;  // the output binding (normally an enabled TKeyMouse)
  std::filesystem::path scriptFolder;
  TDeviceFactory createDevice;  // normally [owner] { return CreateJoyDevice(owner); }
  std::shared_ptr<TTimerClock> clock = SteadyTimerClock();
  // false: activation starts no timer and the caller drives RunTick (kvtool's
  // dry run, the tests).
  bool runTimer = true;
  TOnPause onPause;      // unset: real sleeping, cut short by deactivation
  TOnMessage onMessage;  // texts of the engine and device; unset: dropped
};

// The polling interval a script's value gives at activation: below 10 is
// 10, above 100 is 50.
std::uint32_t LimitInterval(std::uint32_t requested);

class TJoyManager {
 public:
  explicit TJoyManager(TJoyManagerOptions options);
  // Deactivates (releasing whatever is held), then the output goes.
  ~TJoyManager();
  TJoyManager(const TJoyManager&) = delete;
  TJoyManager& operator=(const TJoyManager&) = delete;

  // Activation opens the device and starts the timer at the loaded script's
  // interval; deactivation stops the timer (waiting for its thread), then
  // plays the release of everything the engine holds, then frees the device.
  void SetActive(bool value);
  bool Active() const { return active_; }

  // The main thread's access to the sets; holds the sets mutex while alive.
  class TSetsGuard {
   public:
    P_Virtual GetKey(int index) { return engine_->GetKey(index); }
    const R_Record& EditingSet() const { return engine_->EditingSet(); }
    const R_Record& ActiveSet() const { return engine_->ActiveSet(); }
    void ApplyChange() { engine_->ApplyChange(); }
    void ClearKey(P_Virtual key) { TJoyControl::ClearKey(key); }
    void InitAll() { engine_->InitAll(); }
    // Loads only when a file exists at `path`.
    bool LoadFromFile(const std::filesystem::path& path);
    TScriptResult SaveToFile(const std::filesystem::path& path) { return engine_->SaveToFile(path); }
    bool IsArrow() const { return engine_->isArrow; }
    void SetArrow(bool value) { engine_->isArrow = value; }

   private:
    friend class TJoyManager;
    TSetsGuard(std::mutex& mutex, TJoyControl& engine) : lock_(mutex), engine_(&engine) {}
    std::unique_lock<std::mutex> lock_;
    TJoyControl* engine_;
  };
  TSetsGuard Lock() { return TSetsGuard(setsMutex_, engine_); }

  // Each takes the sets mutex for itself.
  void ApplyChange() { Lock().ApplyChange(); }
  void InitAll() { Lock().InitAll(); }
  bool LoadFromFile(const std::filesystem::path& path) { return Lock().LoadFromFile(path); }
  TScriptResult SaveToFile(const std::filesystem::path& path) { return Lock().SaveToFile(path); }
  std::uint16_t JoySleep();
  // Takes effect at once on a running timer, without the activation limits.
  void SetJoySleep(std::uint16_t value);
  std::uint16_t MouseDistenct();
  void SetMouseDistenct(std::uint16_t value);

  // Plays the release of everything held (what deactivation does). For a
  // caller that stops input without deactivating; not while a tick can run.
  void ReleaseHeld() { engine_.ReleaseHeld(); }

  // The timer's tick handler: one read and one engine tick.
  THResult RunTick() { return engine_.UpdateJoyInputStatus(); }
  // The engine's state callback (polling thread).
  THResult ReadJoyState(TJoyState& js);

  // Interval of the running timer, 0 when none runs.
  std::uint32_t TimerInterval() const { return timer_ ? timer_->Interval() : 0; }

 private:
  void Post(TMessage message);
  void ForwardVibration(bool isStart, const std::int32_t* pJS);
  void SleepUnlessStopping(std::uint32_t ms);

  MessageTarget* target_;
  TDeviceFactory createDevice_;
  std::shared_ptr<TTimerClock> clock_;
  bool runTimer_;
  TOnMessage onMessage_;
  std::unique_ptr<TOutput> output_;  // before the engine: it outlives it
  std::mutex setsMutex_;
  TJoyControl engine_;

  // Main thread: created before the timer starts, freed after it stopped.
  std::unique_ptr<TJoyDevice> device_;
  std::unique_ptr<TDXTimerEx> timer_;
  bool active_ = false;

  // Deactivation cuts a pause of the polling thread short (a key sequence may
  // hold a delay of up to a minute), so the main thread never waits for it.
  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;  // guarded by stopMutex_

  // Polling thread only.
  TDXInputStates oldStates_;
  TDXInputStates states_;
};

}  // namespace kelvo
