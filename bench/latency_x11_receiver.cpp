/*
 * Turns X key and button events into timestamped arrivals that another thread can wait for. The
 * constructor sets up the window and looks up the keycodes, then starts a reader thread, which
 * alone uses the display until the destructor has joined it. The reader appends to a queue under
 * the mutex and signals the condition variable; Clear and Await work on that queue and never touch
 * X.
 */
#include "bench/latency_x11_receiver.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kelvo::bench {

struct TX11Receiver::TState {
  Display* display = nullptr;
  Window window = 0;
  unsigned keyA = 0, keyCtrl = 0;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<TArrival> arrivals;  // guarded by mutex
  std::thread thread;

  void Read() {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (!stop) {
      // Empty Xlib's own queue before polling: events it has already read from the socket would
      // not wake poll.
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // Stamped before the lock is taken, so waiting for the mutex does not count as latency.
        const auto now = std::chrono::steady_clock::now();
        std::optional<TArrival> arrival;
        switch (event.type) {
          case KeyPress:
            arrival = TArrival{TArrivalKind::KeyDown, event.xkey.keycode, now};
            break;
          case KeyRelease:
            arrival = TArrival{TArrivalKind::KeyUp, event.xkey.keycode, now};
            break;
          case ButtonPress:
            arrival = TArrival{TArrivalKind::ButtonDown, event.xbutton.button, now};
            break;
          case ButtonRelease:
            arrival = TArrival{TArrivalKind::ButtonUp, event.xbutton.button, now};
            break;
          default:
            break;
        }
        if (!arrival) continue;
        {
          std::lock_guard lock(mutex);
          arrivals.push_back(*arrival);
        }
        cv.notify_all();
      }
      // New data ends the wait at once, so the 20 ms limit adds nothing to arrival times; it only
      // bounds how long a stop request goes unnoticed.
      poll(&fd, 1, 20);
    }
  }
};

TX11Receiver::TX11Receiver() : state_(std::make_unique<TState>()) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return;
  state_->display = d;
  const int screen = DefaultScreen(d);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // no window manager needed or wanted
  attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask;
  const Window w = XCreateWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
                                 static_cast<unsigned>(DisplayHeight(d, screen)), 0, CopyFromParent, InputOutput,
                                 nullptr, CWOverrideRedirect | CWEventMask, &attributes);
  state_->window = w;
  XMapRaised(d, w);
  XSync(d, False);
  // The window must be viewable before this call, or X answers with BadMatch, so mapping comes
  // first.
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XWarpPointer(d, 0, w, 0, 0, 0, 0, 10, 10);
  XSync(d, False);
  state_->keyA = XKeysymToKeycode(d, XK_a);
  state_->keyCtrl = XKeysymToKeycode(d, XK_Control_L);
  state_->thread = std::thread([s = state_.get()] { s->Read(); });
}

TX11Receiver::~TX11Receiver() {
  state_->stop = true;
  // If the display could not be opened, no thread was started and there is nothing to join.
  // Otherwise the join must precede closing the display the thread reads.
  if (state_->thread.joinable()) state_->thread.join();
  if (state_->display != nullptr) XCloseDisplay(state_->display);
}

bool TX11Receiver::Ok() const { return state_->display != nullptr; }
unsigned TX11Receiver::KeyA() const { return state_->keyA; }
unsigned TX11Receiver::KeyCtrl() const { return state_->keyCtrl; }

void TX11Receiver::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->arrivals.clear();
}

std::optional<TArrival> TX11Receiver::Await(TArrivalKind kind, unsigned detail) {
  std::unique_lock lock(state_->mutex);
  std::optional<TArrival> found;
  // The predicate also runs before the first wait, so an arrival already queued is returned at
  // once. Matches stay in the queue: after waiting for A in a chord, a second call can still find
  // the earlier Ctrl. On timeout the result is empty.
  state_->cv.wait_for(lock, std::chrono::seconds(1), [&] {
    for (const TArrival& a : state_->arrivals) {
      if (a.kind == kind && a.detail == detail) {
        found = a;
        return true;
      }
    }
    return false;
  });
  return found;
}

}  // namespace kelvo::bench
