#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace kelvo {
namespace {

// Closes the descriptor when the write is abandoned half-way.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result: on some file systems a failed write
  // only shows up here.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool Fail(std::string* error, const std::string& what, const std::filesystem::path& p, int err) {
  if (error) *error = what + " " + p.string() + ": " + std::strerror(err);
  return false;
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  const std::string name = "." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                           std::to_string(counter.fetch_add(1)) + ".tmp";
  return path.parent_path() / name;
}

bool WriteAll(int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error) {
  if (path.filename().empty()) return Fail(error, "cannot write", path, EISDIR);

  std::filesystem::path temp;
  int fd = -1;
  // The name is unique per process and call; O_EXCL guards against anything
  // else that happens to hold it.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TempPathFor(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Fail(error, "cannot create a temporary file for", path, errno);
  }
  if (fd < 0) return Fail(error, "cannot create a temporary file for", path, EEXIST);
  Fd file(fd);

  auto abandon = [&](const char* what) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail(error, what, path, err);
  };

  // Keep the permissions of the file being replaced.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0) {
    return abandon("cannot set permissions for");
  }
  if (!WriteAll(file.get(), bytes)) return abandon("cannot write");
  if (::fsync(file.get()) != 0) return abandon("cannot flush");
  if (file.close() != 0) return abandon("cannot close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace");

  // Make the rename itself durable; the data is already safe, so a failure
  // here is not reported.
  const auto dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace kelvo
