#pragma once
// The dry run behind `kvtool replay` and the engine's table tests: a script,
// one controller state per input line, and a record of everything the
// manager posts and the engine plays, with a recording output in place of KV
// and no real sleeping. The harness acts as the main window does: it
// deactivates the manager when the controller is lost and activates it again
// when the next line shows a controller.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/joystick.h"
#include "engine/joy_manager.h"

namespace kelvo {

struct TReplayInput {
  TJoyState state{};
  bool lost = false;
};

// Parses one input line (a JSON object with optional members x, y, z, rz, ry,
// pov, buttons, bytes, lost). An error text when the line is not valid.
std::optional<std::string> ParseReplayLine(std::string_view line, TReplayInput& out);

class TReplaySession {
 public:
  explicit TReplaySession(std::filesystem::path scriptFolder);
  ~TReplaySession();
  TReplaySession(const TReplaySession&) = delete;
  TReplaySession& operator=(const TReplaySession&) = delete;

  // Loads the script as the main window does at start: LoadFromFile, then
  // ApplyChange. False with the reason in `error` when it cannot be loaded.
  bool LoadScript(const std::filesystem::path& script, std::string* error);

  // One input line: activation if needed, the read and the tick, and the
  // deactivation when the controller was lost.
  void Tick(const TReplayInput& input);
  // Deactivates the manager (as at program exit); its events count to the
  // tick after the last one fed.
  void Deactivate();

  // Event lines in order ("<t> key down 41", ...).
  const std::vector<std::string>& Events() const;
  // Event lines recorded since the last call.
  std::vector<std::string> TakeNewEvents();
  TJoyManager& Manager();

 private:
  struct TParts;
  std::unique_ptr<TParts> parts_;
};

}  // namespace kelvo
