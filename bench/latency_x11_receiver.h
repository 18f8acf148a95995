#pragma once
// The receiving end of the latency benchmark: a full-screen window on its own
// X connection, focused and under the pointer, read by its own thread. The
// time an event is taken off the connection is its arrival. (X11's headers
// stay in the .cpp: their macros clash with ordinary names.)

#include <chrono>
#include <memory>
#include <optional>

namespace kelvo::bench {

enum class TArrivalKind { KeyDown, KeyUp, ButtonDown, ButtonUp };

struct TArrival {
  TArrivalKind kind;
  unsigned detail;  // X keycode or button number
  std::chrono::steady_clock::time_point at;
};

class TX11Receiver {
 public:
  TX11Receiver();
  ~TX11Receiver();
  TX11Receiver(const TX11Receiver&) = delete;
  TX11Receiver& operator=(const TX11Receiver&) = delete;

  bool Ok() const;
  unsigned KeyA() const;
  unsigned KeyCtrl() const;
  // Forgets what arrived so far.
  void Clear();
  // The first arrival of `kind`/`detail` since the last Clear, waiting up to
  // a second for it.
  std::optional<TArrival> Await(TArrivalKind kind, unsigned detail);

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

}  // namespace kelvo::bench
