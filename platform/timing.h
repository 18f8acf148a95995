#pragma once
// What a steady polling cadence needs from the OS: a fine timer resolution
// while polling runs, and a thread priority one step above normal.

namespace kelvo::platform {

// While one of these exists the system timer runs at 1 ms resolution
// (Windows' default of 15.6 ms would make a 20 ms cadence jitter by a whole
// scheduler tick). Elsewhere the timers are already fine-grained.
class TimerResolutionScope {
 public:
  TimerResolutionScope();
  ~TimerResolutionScope();
  TimerResolutionScope(const TimerResolutionScope&) = delete;
  TimerResolutionScope& operator=(const TimerResolutionScope&) = delete;

 private:
  [[maybe_unused]] bool raised_ = false;  // only the Windows backend raises it
};

// Raises the calling thread one step above normal priority where the OS
// allows it without privileges; otherwise leaves it as it is.
void RaiseCurrentThreadPriority();

}  // namespace kelvo::platform
