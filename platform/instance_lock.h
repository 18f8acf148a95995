#pragma once
// The single-instance lock: a file beside the program that the first instance
// keeps open and locked for its whole run. The file is never written or
// deleted; only the open handle matters, so a crash cannot leave a stale lock.

#include <cstdint>
#include <filesystem>

namespace kelvo::platform {

class InstanceLock final {
 public:
  // Opens (creating if needed) `file` and takes the lock: Windows opens it
  // without sharing, Linux takes an exclusive flock on it.
  explicit InstanceLock(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another holder has the file open or the folder is read-only.
  bool held() const { return handle_ != kInvalid; }

 private:
  static constexpr std::intptr_t kInvalid = -1;
  std::intptr_t handle_ = kInvalid;  // file descriptor or HANDLE
};

// The lock file of a program: its path with the extension replaced by ".data".
inline std::filesystem::path LockFileFor(const std::filesystem::path& program) {
  return std::filesystem::path(program).replace_extension(".data");
}

}  // namespace kelvo::platform
