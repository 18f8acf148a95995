#include "tests/support/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace kelvo::test {

namespace {

// One connection per call: the tests ask rarely, and a connection of its
// own never mixes with Qt's.
class TDisplay final {
 public:
  TDisplay() : display_(XOpenDisplay(nullptr)) {}
  ~TDisplay() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;
  Display* get() const { return display_; }

 private:
  Display* display_;
};

std::vector<unsigned long> WindowList(Display* display, Window window, const char* property) {
  std::vector<unsigned long> out;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display, property, False);
  if (XGetWindowProperty(display, window, name, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      out.assign(values, values + count);
    }
    XFree(data);
  }
  return out;
}

bool WindowManagerRuns() {
  TDisplay display;
  if (display.get() == nullptr) return false;
  return !WindowList(display.get(), DefaultRootWindow(display.get()), "_NET_SUPPORTING_WM_CHECK").empty();
}

}  // namespace

bool XDisplayOpen() { return TDisplay().get() != nullptr; }

TWindowManager::TWindowManager() {
  if (!XDisplayOpen()) {
    problem_ = "no X display (run under xvfb-run)";
    return;
  }
  if (WindowManagerRuns()) {
    ready_ = true;  // a desktop of its own: leave it alone
    return;
  }
  char program[] = "openbox";
  char* argv[] = {program, nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    problem_ = "openbox could not be started (scripts/setup installs it)";
    return;
  }
  pid_ = pid;
  for (int i = 0; i < 100 && !ready_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ready_ = WindowManagerRuns();
  }
  if (!ready_) problem_ = "openbox did not take the display";
}

TWindowManager::~TWindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::vector<TXWindow> StackingOrder() {
  TDisplay display;
  if (display.get() == nullptr) return {};
  return WindowList(display.get(), DefaultRootWindow(display.get()), "_NET_CLIENT_LIST_STACKING");
}

bool StackedAbove(TXWindow upper, TXWindow lower) {
  const std::vector<TXWindow> order = StackingOrder();
  int upperAt = -1;
  int lowerAt = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    if (order[static_cast<std::size_t>(i)] == upper) upperAt = i;
    if (order[static_cast<std::size_t>(i)] == lower) lowerAt = i;
  }
  return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

TXWindow ActiveWindow() {
  TDisplay display;
  if (display.get() == nullptr) return 0;
  const auto active = WindowList(display.get(), DefaultRootWindow(display.get()), "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

TXWindow TransientFor(TXWindow window) {
  TDisplay display;
  if (display.get() == nullptr) return 0;
  Window owner = 0;
  if (XGetTransientForHint(display.get(), window, &owner) == 0) return 0;
  return owner;
}

void PointerMoveTo(int x, int y) {
  TDisplay display;
  if (display.get() == nullptr) return;
  XTestFakeMotionEvent(display.get(), -1, x, y, CurrentTime);
  XSync(display.get(), False);
}

void PointerButton(bool down) {
  TDisplay display;
  if (display.get() == nullptr) return;
  XTestFakeButtonEvent(display.get(), 1, down ? True : False, CurrentTime);
  XSync(display.get(), False);
}

}  // namespace kelvo::test
