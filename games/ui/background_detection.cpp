#include "games/ui/background_detection.h"

#include <thread>
#include <utility>

#include "games/ui/thread_handoff.h"
#include "platform/uninstall_scan.h"

namespace kelvo {

void StartDetection(QObject& receiver, TDetectionRequest request, TInstalledPrograms programs,
                    std::function<void(TDetectionFound)> done) {
  const TThreadHandoff handoff(receiver);
  std::thread([handoff, request = std::move(request), programs = std::move(programs), done = std::move(done)] {
    const std::vector<std::string> lines = programs ? programs() : platform::GetUninstallList();
    TDetectionFound found = FindInstalledGames(request, lines);
    handoff.Deliver([done, found = std::move(found)]() mutable { done(std::move(found)); });
  }).detach();
}

}  // namespace kelvo
