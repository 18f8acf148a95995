#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_linux.h"
#include "platform/instance_lock.h"

namespace kelvo::platform {

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  // O_NOFOLLOW: a link of that name (dangling, to make us create a file
  // elsewhere) is refused, not followed. O_NONBLOCK: a pipe of that name
  // cannot hold the start up; it is refused below like any other non-file.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  Fd fd(::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644));
  int error = fd ? 0 : errno;
  if (!fd && (error == EACCES || error == EROFS)) {
    // A lock file the user may only read (left by a run as root, or in a
    // read-only folder) locks all the same: flock needs no write access and
    // the file is never written.
    fd = Fd(::open(file.c_str(), O_RDONLY | kFlags));
  }
  if (!fd) {
    if (error == ELOOP) {
      failure_ = Failure::kLink;
    } else if (error == EISDIR) {
      failure_ = Failure::kNotAFile;
    } else {
      failure_ = Failure::kSystem;
      reason_ = std::strerror(error);
    }
    return;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    failure_ = Failure::kSystem;
    reason_ = std::strerror(errno);
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    failure_ = Failure::kNotAFile;
    return;
  }
  // flock belongs to the open file description, so even a second open in the
  // same process is refused, as an unshared open is on Windows.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::kBusy;
    } else {
      failure_ = Failure::kSystem;
      reason_ = std::strerror(errno);
    }
    return;
  }
  handle_ = fd.release();
  state_ = State::kHeld;
}

InstanceLock::~InstanceLock() {
  if (handle_ != kInvalid) ::close(static_cast<int>(handle_));
}

}  // namespace kelvo::platform
