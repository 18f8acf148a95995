// Starting programs on Linux: posix_spawn, never a shell.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/bounded_file.h"
#include "platform/desktop_exec.h"
#include "platform/run_program.h"

extern char** environ;

namespace kelvo::platform {

struct StartedProgramAccess {
  static StartedProgram Make(pid_t pid) {
    StartedProgram program;
    program.id_ = static_cast<std::uint32_t>(pid);
    program.handle_ = pid;
    return program;
  }
};

namespace {

constexpr std::size_t kMaxDesktopEntryBytes = 1 << 20;

std::string SystemReason(int error) { return std::strerror(error); }

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    // The game gets default signal handling and a group of its own, so that
    // a Ctrl+C in the program's terminal does not end the game with it.
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// `search`: the program is a bare name found through PATH (Exec lines and
// xdg-open); otherwise it is the path itself.
RunResult Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& folder, bool search) {
  RunResult result;
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SpawnActions actions;
  if (!folder.empty()) {
    if (const int error = posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str()); error != 0) {
      result.error = SystemReason(error);
      return result;
    }
  }
  SpawnAttributes attributes;
  pid_t pid = 0;
  const int error = search ? posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ)
                           : posix_spawn(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ);
  if (error != 0) {
    result.error = SystemReason(error);
    return result;
  }
  result.ok = true;
  result.program = StartedProgramAccess::Make(pid);
  return result;
}

RunResult Failure(std::string reason) {
  RunResult result;
  result.error = std::move(reason);
  return result;
}

}  // namespace

void StartedProgram::Release() {
  if (handle_ == 0) return;
  const auto pid = static_cast<pid_t>(handle_);
  handle_ = 0;
  // A child that nobody waits for would stay a zombie until the program
  // ends: reap it in the background.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::optional<int> StartedProgram::ExitCode(bool wait) {
  if (exitCode_ || handle_ == 0) return exitCode_;
  int status = 0;
  pid_t done = 0;
  do {
    done = waitpid(static_cast<pid_t>(handle_), &status, wait ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return std::nullopt;
  handle_ = 0;
  if (done < 0) return std::nullopt;  // reaped elsewhere
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

bool IsStartable(const std::filesystem::path& path) {
  if (IsSteamGameUrl(path.native())) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

ProgramFile CheckProgramFile(const std::filesystem::path& path) {
  if (IsSteamGameUrl(path.native())) return ProgramFile::kProgram;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return ProgramFile::kMissing;
  if (!std::filesystem::is_regular_file(status)) return ProgramFile::kNotProgram;
  if (path.extension() == ".desktop") return ProgramFile::kProgram;
  // Asked of the system rather than read from the mode bits: it knows the
  // user's groups, access lists and a file system mounted without exec.
  return ::access(path.c_str(), X_OK) == 0 ? ProgramFile::kProgram : ProgramFile::kNotProgram;
}

RunResult RunProgram(const std::filesystem::path& path) {
  if (IsSteamGameUrl(path.native())) {
    // Steam's own command where it is installed as a program; the desktop's
    // handler of the address otherwise (a Flatpak Steam, say).
    RunResult result = Spawn({"steam", path.native()}, {}, true);
    if (!result.ok) result = Spawn({"xdg-open", path.native()}, {}, true);
    // What was started hands the address to Steam and ends: it is not the
    // game, and its end says nothing about the game's.
    if (result.ok) result.program = {};
    return result;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Failure(SystemReason(ENOENT));
  if (path.extension() == ".desktop") {
    const FileBytes bytes = ReadFileBounded(path, kMaxDesktopEntryBytes);
    if (bytes.status != ReadStatus::kOk)
      return Failure(SystemReason(bytes.status == ReadStatus::kTooLarge ? EFBIG : EIO));
    const auto launch = DesktopEntryLaunch(bytes.bytes);
    if (!launch) return Failure("no program to start in the desktop entry");
    std::filesystem::path folder = launch->workingFolder;
    if (folder.empty() || !folder.is_absolute()) folder.clear();
    return Spawn(launch->arguments, folder, true);
  }
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return Failure(ec.message());
  return Spawn({absolute.native()}, absolute.parent_path(), false);
}

}  // namespace kelvo::platform
