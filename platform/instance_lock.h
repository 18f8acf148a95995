#pragma once
// The single-instance lock: a file beside the program that the first instance
// keeps open and locked for its whole run. The file is never written or
// deleted; only the open handle matters, so a crash cannot leave a stale lock.
//
// Only a lock that another holder has means "another instance runs". A lock
// file that cannot be opened at all (a folder or a link of that name, a
// folder the user may not write) is a failure of its own, with the reason,
// so that the program can say why it does not start instead of ending as if
// it were running already.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvo::platform {

class InstanceLock final {
 public:
  enum class State {
    kHeld,    // this process holds the lock
    kBusy,    // another holder has it: another instance runs
    kFailed,  // the file could not be opened or locked; see failure()
  };
  enum class Failure {
    kNone,
    kSystem,    // the system refused; reason() says why in its own words
    kLink,      // the name is a symbolic link, which is never followed
    kNotAFile,  // the name is a folder, a pipe or a device
  };

  // Opens (creating if needed) `file` and takes the lock: Windows opens it
  // without sharing, Linux takes an exclusive flock on it. A link of that
  // name is not followed, and nothing but a regular file is taken.
  explicit InstanceLock(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::kHeld; }
  Failure failure() const { return failure_; }
  // The system's text for kSystem (UTF-8), empty otherwise.
  const std::string& reason() const { return reason_; }

 private:
  static constexpr std::intptr_t kInvalid = -1;
  std::intptr_t handle_ = kInvalid;  // file descriptor or HANDLE
  State state_ = State::kFailed;
  Failure failure_ = Failure::kNone;
  std::string reason_;
};

// The lock file of a program: its path with the extension replaced by ".data".
inline std::filesystem::path LockFileFor(const std::filesystem::path& program) {
  return std::filesystem::path(program).replace_extension(".data");
}

}  // namespace kelvo::platform
