#pragma once
// Starting a game the user added to the library. Only the one program named
// by the path is started, with no shell in between, so nothing in a game's
// path or entry can turn into a command of its own.
//
// Windows: an executable through CreateProcessW (the path quoted as the whole
// command line, a new console for console programs, the caller's environment
// and current folder, shown normally); a shortcut (.lnk) through the shell,
// which resolves it as Explorer does.
// Linux: an executable through posix_spawn, with its own folder as working
// folder; a desktop entry (.desktop) through its Exec line, split into words
// by the desktop-entry rules with its field codes removed; a Steam game as
// "steam://rungameid/<digits>", handed to Steam ("steam <address>", else
// xdg-open); the started program is then not the game and cannot be watched.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kelvo::platform {

// A started program, for a caller that wants to know when it ends (the
// virtual 360 mode ends with the game). Dropping it does not end the
// program; on Linux a program nobody waits for is reaped in the background.
class StartedProgram final {
 public:
  StartedProgram() = default;
  ~StartedProgram();
  StartedProgram(StartedProgram&& other) noexcept;
  StartedProgram& operator=(StartedProgram&& other) noexcept;
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // The process id; 0 when the system started it without telling which
  // process (a shortcut the shell handed to a running program).
  std::uint32_t Id() const { return id_; }
  bool Watchable() const { return handle_ != 0; }
  // The exit code once the program has ended; nothing while it runs or when
  // it cannot be watched. With `wait`, blocks until it ends.
  std::optional<int> ExitCode(bool wait);

 private:
  friend struct StartedProgramAccess;
  void Release();
  std::uint32_t id_ = 0;
  std::intptr_t handle_ = 0;  // process handle (Windows) or pid (Linux); 0 for none
  std::optional<int> exitCode_;
};

struct [[nodiscard]] RunResult {
  bool ok = false;
  std::string error;  // UTF-8 reason from the system when not ok
  StartedProgram program;
};

// True when `path` names something RunProgram can start: an existing file,
// or on Linux a Steam game address.
bool IsStartable(const std::filesystem::path& path);

// What a path the user gives as a game's program is.
enum class ProgramFile {
  kProgram,     // RunProgram can start it
  kMissing,     // nothing is there
  kNotProgram,  // a folder, or a file that is no program of this system
};
// Windows: an executable (.exe, .com) or a shortcut (.lnk). Linux: a file the
// user may run, a desktop entry (.desktop) or a Steam game address.
ProgramFile CheckProgramFile(const std::filesystem::path& path);

// Starts the program at `path` and returns at once; never waits for it.
RunResult RunProgram(const std::filesystem::path& path);

}  // namespace kelvo::platform
