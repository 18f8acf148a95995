#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/instance_lock.h"

namespace kelvo::platform {

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // flock belongs to the open file description, so even a second open in the
  // same process is refused, as an unshared open is on Windows.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  handle_ = fd;
}

InstanceLock::~InstanceLock() {
  if (held()) ::close(static_cast<int>(handle_));
}

}  // namespace kelvo::platform
