#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/atomic_file_backend.h"
#include "platform/fd_linux.h"

namespace kelvo {
namespace {

using platform::Fd;

TResult Fail(const std::string& what, const std::filesystem::path& p, int err) {
  return TResult::Failure(what + " " + p.string() + ": " + std::strerror(err));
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

void SyncFolder(const std::filesystem::path& path) {
  const auto dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
}

}  // namespace

namespace detail {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

bool IsProcessRunning(std::uint32_t pid) {
  if (pid == 0 || pid > static_cast<std::uint32_t>(INT32_MAX)) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

TResult CheckReplaceable(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return TResult::Success();
    return Fail("cannot examine", target, errno);
  }
  if (!S_ISREG(st.st_mode)) return TResult::Success();  // the rename will refuse it
  // No write bit for anyone is Linux's read-only attribute: refused even
  // for root, whom access() would let through.
  if ((st.st_mode & 0222) == 0) return Fail("cannot write", target, EACCES);
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Fail("cannot write", target, errno);
  return TResult::Success();
}

}  // namespace detail

TResult MoveOver(const std::filesystem::path& temp, const std::filesystem::path& target) {
  auto abandon = [&](const char* what) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail(what, target, err);
  };
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // Owner first: changing it may clear set-id bits that chmod then restores.
    // Only root may give a file away; anyone else keeps the file as theirs.
    if (::chown(temp.c_str(), old.st_uid, old.st_gid) != 0) {
      // not ours to change
    }
    if (::chmod(temp.c_str(), old.st_mode & 07777) != 0) return abandon("cannot set permissions for");
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace");
  // Make the rename itself durable; the data is already safe, so a failure
  // here is not reported.
  SyncFolder(target);
  return TResult::Success();
}

TResult ResolveReplacementTarget(const std::filesystem::path& path, std::filesystem::path& target) {
  std::filesystem::path current = path;
  for (int step = 0; step < 40; ++step) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return Fail("cannot examine", current, errno);
      target = current;  // a new file, or the missing end of a link
      return TResult::Success();
    }
    if (!S_ISLNK(st.st_mode)) {
      target = current;
      return TResult::Success();
    }
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
    if (ec) return Fail("cannot examine", current, ec.value());
    // A relative link is relative to the folder that holds it.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return Fail("cannot write", path, ELOOP);
}

TResult WriteFileAtomically(const std::filesystem::path& link, std::span<const std::byte> bytes) {
  std::filesystem::path path;
  if (TResult resolved = ResolveReplacementTarget(link, path); !resolved) return resolved;
  if (path.filename().empty()) return Fail("cannot write", path, EISDIR);
  if (TResult ready = PrepareReplacement(path); !ready) return ready;

  std::filesystem::path temp;
  int fd = -1;
  // The name is unique per process and call; O_EXCL guards against anything
  // else that happens to hold it.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TemporaryPathFor(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Fail("cannot create a temporary file for", path, errno);
  }
  if (fd < 0) return Fail("cannot create a temporary file for", path, EEXIST);
  Fd file(fd);

  auto abandon = [&](const char* what) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail(what, path, err);
  };
  if (!WriteAll(file.get(), bytes)) return abandon("cannot write");
  if (::fsync(file.get()) != 0) return abandon("cannot flush");
  if (file.close() != 0) return abandon("cannot close");
  return MoveOver(temp, path);
}

}  // namespace kelvo
