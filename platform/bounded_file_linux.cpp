// Reading a whole file with a cap on Linux: opened without blocking and
// taken only when the open file is a regular one, so that a pipe, a device
// or a folder put where a file is expected (a FIFO as the game list, say)
// can never hold a reader up, and nothing is read past the cap.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/bounded_file.h"
#include "platform/fd_linux.h"

namespace kelvo::platform {

FileBytes ReadFileBounded(const std::filesystem::path& path, std::size_t max_bytes) {
  FileBytes result;
  const Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file) {
    if (errno == ENOENT || errno == ENOTDIR) result.status = ReadStatus::kMissing;
    return result;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;
  // Read in chunks up to one byte past the cap rather than trusting the
  // size: the file may grow while it is read.
  std::string bytes;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return result;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > max_bytes) {
      result.status = ReadStatus::kTooLarge;
      return result;
    }
  }
  result.bytes = std::move(bytes);
  result.status = ReadStatus::kOk;
  return result;
}

}  // namespace kelvo::platform
