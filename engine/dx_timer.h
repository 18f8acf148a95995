#pragma once
// TDXTimerEx: the polling timer. Its thread fires the callback on a fixed
// schedule of one interval per tick: a tick that ran long is followed at once
// by catch-up ticks until the schedule is reached again, and after more than
// ten intervals of delay the schedule restarts from the current time.
//
// The clock is injected so that tests drive time; the real one is a
// monotonic millisecond clock that waits for absolute deadlines at the
// system's finest resolution, so a tick is not late by the part of a
// millisecond that had passed when the wait began. While the thread runs it
// holds the system timer at 1 ms resolution and runs above normal priority
// where the system lets it.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kelvo {

class TTimerClock {
 public:
  virtual ~TTimerClock() = default;
  // Milliseconds of a monotonic clock; wraps around like timeGetTime.
  virtual std::uint32_t Now() = 0;
  // Called with `lock` held. Waits on `cv` until `signalled` is true or the
  // clock reaches `tick` (a value of Now(), compared with wrap-around; no
  // limit when `tick` is empty). True when signalled, false on timeout.
  virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const bool& signalled,
                         std::optional<std::uint32_t> tick) = 0;
};

std::shared_ptr<TTimerClock> SteadyTimerClock();

class TDXTimerEx {
 public:
  explicit TDXTimerEx(std::shared_ptr<TTimerClock> clock = SteadyTimerClock());
  // Disables the timer and waits for its thread to end, without limit.
  ~TDXTimerEx();
  TDXTimerEx(const TDXTimerEx&) = delete;
  TDXTimerEx& operator=(const TDXTimerEx&) = delete;

  // Each setter restarts the schedule when the value changes (the callback
  // setter always does).
  void SetEnabled(bool value);
  void SetInterval(std::uint32_t value);
  // Runs on the timer's thread. There is no variant that runs on the main
  // thread (OnTimer): nothing on the polling thread may wait for the main
  // thread.
  void SetOnAsyncTimer(std::function<void()> callback);

  bool Enabled() const;
  std::uint32_t Interval() const;

 private:
  void RestartLocked();
  void Execute();

  std::shared_ptr<TTimerClock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  // Guarded by mutex_.
  bool signalled_ = false;
  bool terminated_ = false;
  bool enabled_ = true;
  std::uint32_t interval_ = 20;
  std::uint32_t startTickTime_ = 0;
  std::uint32_t nextTick_ = 0;
  std::function<void()> onAsyncTimer_;

  std::thread thread_;  // last: starts after every field above is ready
};

}  // namespace kelvo
