#include "platform/timing.h"

namespace kelvo::platform {

// Linux timers already have sub-millisecond resolution.
TimerResolutionScope::TimerResolutionScope() = default;
TimerResolutionScope::~TimerResolutionScope() = default;

// A higher priority (negative nice or a real-time class) needs privileges
// that the program does not have; the normal priority keeps the cadence well
// within a millisecond on an idle desktop.
void RaiseCurrentThreadPriority() {}

}  // namespace kelvo::platform
