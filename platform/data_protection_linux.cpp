// libsodium secret box keyed by a per-user key file. The key file sits in
// the user's config folder with mode 0600, so other users cannot open the
// secrets; the box is authenticated, so foreign or damaged text never opens.

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/data_protection_backend.h"

namespace kelvo::platform::detail {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Closes a file descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::filesystem::path KeyFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path folder;
  if (config && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    folder = std::filesystem::path(home) / ".config";
  }
  return folder / "kelvo" / "secret.key";
}

bool ReadKey(int fd, Key& key) {
  std::size_t got = 0;
  while (got < key.size()) {
    const ssize_t n = read(fd, key.data() + got, key.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  unsigned char extra = 0;
  return read(fd, &extra, 1) == 0;  // a longer file is not one of our keys
}

bool LoadKey(const std::filesystem::path& path, Key& key, std::string* error) {
  Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat info {};
  if (fd.get() < 0 || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    if (error) *error = "the key file " + path.string() + " cannot be used";
    return false;
  }
  // Keep the key private even if someone loosened the file's mode.
  if ((info.st_mode & 077) != 0) fchmod(fd.get(), 0600);
  if (!ReadKey(fd.get(), key)) {
    if (error) *error = "the key file " + path.string() + " is damaged";
    return false;
  }
  return true;
}

// Creates the key file when it is missing; `create` false only opens.
bool UserKey(bool create, Key& key, std::string* error) {
  if (sodium_init() < 0) {
    if (error) *error = "libsodium cannot start";
    return false;
  }
  const auto path = KeyFilePath();
  if (path.empty()) {
    if (error) *error = "no config folder for the current user";
    return false;
  }
  if (!create || std::filesystem::exists(path)) return LoadKey(path, key, error);

  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  chmod(path.parent_path().c_str(), 0700);
  // O_EXCL: of two programs creating the key at once, one wins and the other
  // reads the winner's key.
  Fd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) {
    if (errno == EEXIST) return LoadKey(path, key, error);
    if (error) *error = "cannot create the key file " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  crypto_secretbox_keygen(key.data());
  std::size_t put = 0;
  while (put < key.size()) {
    const ssize_t n = write(fd.get(), key.data() + put, key.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  if (put != key.size() || fsync(fd.get()) != 0) {
    unlink(path.c_str());
    if (error) *error = "cannot write the key file " + path.string();
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SealBytes(std::string_view plain, std::string* error) {
  Key key{};
  if (!UserKey(true, key, error)) return std::nullopt;
  std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  randombytes_buf(out, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), out, key.data());
  sodium_memzero(key.data(), key.size());
  return sealed;
}

std::optional<std::string> OpenBytes(std::string_view sealed) {
  if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  Key key{};
  if (!UserKey(false, key, nullptr)) return std::nullopt;
  const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
  std::string plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  const int rc =
      crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
                                 sealed.size() - crypto_secretbox_NONCEBYTES, in, key.data());
  sodium_memzero(key.data(), key.size());
  if (rc != 0) return std::nullopt;
  return plain;
}

}  // namespace kelvo::platform::detail
