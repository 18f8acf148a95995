#pragma once
// What the main window needs from the core, as two narrow interfaces: the
// controller list (which pad is attached and which models share its
// hardware) and the polling manager (load, apply, activate). The program
// wires the real devices/ and engine/ objects behind them
// (engine_services.cpp); the window tests wire the same real objects with a
// virtual pad, or small fakes where a test is about the window alone.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/pause_reason.h"
#include "platform/result.h"

namespace kelvo {

class TControllerSource {
 public:
  virtual ~TControllerSource() = default;
  // Enumerates the attached controllers; true when at least one is attached.
  virtual bool Enumerate() = 0;
  // Display and folder name of the first controller's model.
  virtual std::string ModelName() = 0;
  // Models that share the first controller's hardware, in table order;
  // nothing when no controller is listed.
  virtual std::optional<std::vector<std::string>> SameHardware() = 0;
  // Which of those models the user chose.
  virtual void SetModelIndex(int index) = 0;
  // The first controller's name as the system reports it, and its hardware
  // id; empty when none is listed or the source does not know.
  virtual std::string DeviceName() { return {}; }
  virtual std::string DeviceId() { return {}; }
};

class TMappingSets;
class TStateRoute;

class TPollingControl {
 public:
  virtual ~TPollingControl() = default;
  // true starts polling the first controller, false stops it and releases
  // every key and button the engine still holds.
  virtual void SetActive(bool value) = 0;
  virtual bool Active() const = 0;
  // Whether the last activation found an attached controller that could not
  // be opened (the manager then stays inactive and looks again later).
  virtual bool DeviceRefused() const { return false; }
  // Loads the script at `path` into the editing set and applies it (a
  // running timer takes its interval); a failure changed nothing, and its
  // message names the file and why.
  virtual TResult LoadAndApply(const std::filesystem::path& path) = 0;
  // Clears every mapping and saves the empty set as a new script at `path`;
  // when the file cannot be written nothing is cleared.
  virtual TResult CreateEmptyScript(const std::filesystem::path& path) = 0;
  // The manager's mapping sets, whose guard is the pages' one way into
  // them; null for the fakes of tests about the window alone.
  virtual TMappingSets* Sets() { return nullptr; }
  // Where the polled states go instead of the engine while a virtual 360
  // pad runs; null likewise.
  virtual TStateRoute* States() { return nullptr; }
  // Pauses the mapping for `reasons` or ends their pause: nothing plays while
  // any reason stands (TJoyManager::SetPaused). The user's pause is prUser,
  // and the user's resume ends every reason (prAll). The fakes of tests
  // about the window alone keep only the reasons.
  virtual void SetPaused(TPauseReason reasons, bool paused) {
    pauseReasons_ = paused ? static_cast<std::uint8_t>(pauseReasons_ | reasons)
                           : static_cast<std::uint8_t>(pauseReasons_ & ~reasons);
  }
  virtual bool Paused() const { return pauseReasons_ != 0; }

 private:
  std::uint8_t pauseReasons_ = 0;
};

// Builds the polling manager for a main window: its messages go to `target`.
using TPollingFactory = std::function<std::unique_ptr<TPollingControl>(MessageTarget& target)>;

class TGameList;

struct TShellServices {
  std::filesystem::path programFolder;
  std::filesystem::path programPath;  // the executable, for the start entry
  std::shared_ptr<TControllerSource> controllers;
  TPollingFactory createPolling;
  // Whether the desktop shows a tray; unset asks Qt.
  std::optional<bool> trayAvailable;
  // The installed programs for installed-game detection, as uninstall lines;
  // called off the main thread. Unset reads this machine's.
  std::function<std::vector<std::string>()> installedPrograms;
  // The game list the strip shows and detection adds to; it outlives the
  // window. Unset: the program folder's one (TGameList::GetInstance), which
  // the program hands the strip itself.
  TGameList* games = nullptr;
};

}  // namespace kelvo
