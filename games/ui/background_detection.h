#pragma once
// Installed-game detection off the window's thread: reading the installed
// programs and matching thousands of them against the online list takes
// long enough to freeze a window, so the search runs on a thread of its own
// and its result comes back as one call on the window's thread, where the
// found games join the game list in one write.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "games/game_detection.h"

namespace kelvo {

// The installed programs as uninstall lines (platform::GetUninstallList's
// form); called on the search's thread.
using TInstalledPrograms = std::function<std::vector<std::string>()>;

// Starts the search of `request` (unset `programs`: this machine's) and
// calls `done` with what it found on `receiver`'s thread; nothing is called
// when the receiver is gone by then. The search works on copies and is never
// waited for: a program that ends meanwhile does not wait for it.
void StartDetection(QObject& receiver, TDetectionRequest request, TInstalledPrograms programs,
                    std::function<void(TDetectionFound)> done);

}  // namespace kelvo
