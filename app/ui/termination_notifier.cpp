/*
 * Carries termination signals through a watched descriptor into the event loop, where the window's
 * exit runs.
 */
#include "app/ui/termination_notifier.h"

#include <QSocketNotifier>

#include "app/ui/main_window.h"
#include "platform/termination_signal.h"

namespace kelvo {

std::unique_ptr<QObject> ExitOnTerminationRequest(TfrmKelvo& window) {
  const int fd = platform::WatchTerminationSignals();
  if (fd < 0) return nullptr;
  auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, &window, [fd, &window] {
    // Drained first: a descriptor left readable would activate the notifier again.
    platform::DrainTerminationSignals(fd);
    window.ExitProgram();
  });
  return notifier;
}

}  // namespace kelvo
