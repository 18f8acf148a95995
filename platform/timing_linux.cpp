#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

#include "platform/timing.h"

namespace kelvo::platform {

// Linux timers already have sub-millisecond resolution.
TimerResolutionScope::TimerResolutionScope() = default;
TimerResolutionScope::~TimerResolutionScope() = default;

// The lowest real-time priority puts the polling thread ahead of every
// ordinary thread, so a busy machine no longer delays its ticks; the work of
// a tick is a fraction of a millisecond, and the kernel's real-time
// throttling bounds what a runaway tick could take. A user without the right
// (no CAP_SYS_NICE, RLIMIT_RTPRIO 0) gets a negative nice value if
// RLIMIT_NICE allows one, and otherwise the thread stays as it is.
TPriorityRaise RaiseCurrentThreadPriority() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0) {
    return TPriorityRaise::RealTime;
  }
  // setpriority with a thread id sets that thread's nice value only.
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  for (const int nice : {-10, -5, -1}) {
    if (setpriority(PRIO_PROCESS, tid, nice) == 0) return TPriorityRaise::Nice;
  }
  return TPriorityRaise::None;
}

}  // namespace kelvo::platform
