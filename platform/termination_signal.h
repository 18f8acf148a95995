#pragma once
// Termination requests from outside the window system (SIGTERM, SIGINT),
// turned into something an event loop can watch: a descriptor that becomes
// readable when one arrives. The program then quits its loop normally, so
// held keys are released and the output library is unloaded in order.

namespace kelvo::platform {

// Installs the handlers (once) and returns the descriptor to watch, or -1
// where the system has no such signals (Windows ends programs through
// window messages, which the window system already delivers).
int WatchTerminationSignals();

// Empties the descriptor after it became readable; returns the number of
// requests that were waiting.
int DrainTerminationSignals(int fd);

}  // namespace kelvo::platform
