#pragma once
// What a steady polling cadence needs from the OS: a fine timer resolution
// while polling runs, and a thread priority above normal.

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

enum class TPriorityRaise {
  None,         // the thread stays at normal priority
  AboveNormal,  // Windows: one step above normal
  Nice,         // Linux: a negative nice value
  RealTime,     // Linux: the lowest real-time priority
};

// Raises the calling thread above normal priority as far as the OS allows
// the user, quietly staying as it is where it allows nothing; says which.
TPriorityRaise RaiseCurrentThreadPriority();

}  // namespace kelvo::platform
