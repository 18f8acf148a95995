#include "games/ui/background_detection.h"

#include <system_error>
#include <thread>
#include <utility>

#include "games/ui/thread_handoff.h"
#include "platform/uninstall_scan.h"

namespace kelvo {

void StartDetection(QObject& receiver, TDetectionRequest request, TInstalledPrograms programs,
                    std::function<void(TDetectionFound)> done) {
  auto search = [handoff = TThreadHandoff(receiver), request = std::move(request), programs = std::move(programs),
                 done = std::move(done)] {
    // Without the online list there is nothing to look for.
    std::vector<std::string> lines;
    if (request.catalog) lines = programs ? programs() : platform::GetUninstallList();
    TDetectionFound found = FindInstalledGames(request, lines);
    handoff.Deliver([done, found = std::move(found)]() mutable { done(std::move(found)); });
  };
  try {
    std::thread(search).detach();
  } catch (const std::system_error&) {
    // No thread to be had (the system is out of them): search here rather
    // than never answer; the result still arrives as a queued call.
    search();
  }
}

}  // namespace kelvo
