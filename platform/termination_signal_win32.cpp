#include "platform/termination_signal.h"

namespace kelvo::platform {

// Windows asks a windowed program to end with WM_CLOSE / WM_ENDSESSION,
// which reach the main window as close events.
int WatchTerminationSignals() { return -1; }
int DrainTerminationSignals(int) { return 0; }

}  // namespace kelvo::platform
