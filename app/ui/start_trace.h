#pragma once
// Marks of the start-up on standard error, when KELVO_TRACE_START=1: the
// time since the program entered main at each step, so that the next window
// or file read added to the start shows its cost. Silent otherwise.

#include <QElapsedTimer>

namespace kelvo {

class TStartTrace {
 public:
  TStartTrace();
  // Prints "start: <ms since main> ms  (+<ms since the last mark>)  <what>".
  void Mark(const char* what);
  bool enabled() const { return enabled_; }

 private:
  bool enabled_ = false;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};

}  // namespace kelvo
