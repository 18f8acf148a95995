#include <windows.h>
// mmsystem.h after windows.h: it relies on its types.
#include <mmsystem.h>

#include "platform/timing.h"

namespace kelvo::platform {

TimerResolutionScope::TimerResolutionScope() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

TimerResolutionScope::~TimerResolutionScope() {
  if (raised_) timeEndPeriod(1);
}

TPriorityRaise RaiseCurrentThreadPriority() {
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL) ? TPriorityRaise::AboveNormal
                                                                             : TPriorityRaise::None;
}

}  // namespace kelvo::platform
