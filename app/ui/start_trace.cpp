/*
 * Decides once, at construction, whether later marks print or return at once.
 */
#include "app/ui/start_trace.h"

#include <QtGlobal>
#include <cstdio>

namespace kelvo {

TStartTrace::TStartTrace() : enabled_(qEnvironmentVariableIntValue("KELVO_TRACE_START") == 1) {
  if (enabled_) clock_.start();
}

void TStartTrace::Mark(const char* what) {
  if (!enabled_) return;
  const qint64 now = clock_.nsecsElapsed();
  std::fprintf(stderr, "start: %8.2f ms  (+%7.2f)  %s\n", static_cast<double>(now) / 1e6,
               static_cast<double>(now - last_) / 1e6, what);
  std::fflush(stderr);
  // The reading from before the print, so printing time counts towards the next mark.
  last_ = now;
}

}  // namespace kelvo
