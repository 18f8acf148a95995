#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/termination_signal.h"

namespace kelvo::platform {

namespace {

// Written only before the handlers are installed; the handler reads it.
int g_pipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
  // Only async-signal-safe work here: one byte into the pipe.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int WatchTerminationSignals() {
  if (g_pipe[0] >= 0) return g_pipe[0];
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return -1;
  }
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  return g_pipe[0];
}

int DrainTerminationSignals(int fd) {
  int count = 0;
  char buffer[64];
  for (;;) {
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    count += static_cast<int>(n);
  }
  return count;
}

}  // namespace kelvo::platform
