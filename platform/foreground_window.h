#pragma once
// Tells when another window comes to the front of the desktop, and which
// program owns it. Event-driven: nothing runs while the front window stays.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::platform {

struct TForegroundWindowInfo {
  std::uint64_t processId = 0;            // 0: the window names no process
  bool own = false;                       // a window of this process
  std::string executable;                 // full path of the program's file (UTF-8); empty when unknown
  std::vector<std::string> windowsPaths;  // Windows paths of .exe files on its command line (Wine, Proton)
};

class TForegroundWatcher {
 public:
  virtual ~TForegroundWatcher() = default;
};

struct TForegroundWatch {
  std::unique_ptr<TForegroundWatcher> watcher;  // watching while it lives; null when the desktop cannot tell
  std::string unavailable;                      // why not, in a line for the settings window
};

// Starts watching. `onChange` runs for every change of the front window: on
// Windows on the calling thread (from its message loop), on Linux on a
// thread of the watcher's own, so the caller hands it to its main thread.
// It never runs after the watcher is gone.
TForegroundWatch WatchForeground(std::function<void(const TForegroundWindowInfo&)> onChange);

// Why this desktop cannot tell which window is in front (a line for the
// settings window), or empty when it may. Cheap: opens nothing.
std::string ForegroundWatchUnavailable();

// The arguments of a command line (NUL-separated, as Linux keeps them) that
// are Windows paths of .exe files: a drive letter or a backslash, and the
// ending letter case ignored.
std::vector<std::string> WindowsExePaths(std::string_view commandLine);

}  // namespace kelvo::platform
