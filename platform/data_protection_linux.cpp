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
#include "platform/fd_linux.h"

namespace kelvo::platform::detail {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

using platform::Fd;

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

enum class KeyFile {
  kUsable,
  // No key yet: no file, or an empty or short one (what a write cut off
  // before the key file was written atomically could leave). A new key
  // takes its place; what was sealed with a lost key no longer opens.
  kMissing,
  // Something that is not our key: a link, another user's file, a file
  // longer than a key. Reported and left alone.
  kForeign,
};

// Reads one key's bytes; a shorter file is kMissing, a longer one kForeign.
KeyFile ReadKey(int fd, Key& key) {
  std::size_t got = 0;
  while (got < key.size()) {
    const ssize_t n = read(fd, key.data() + got, key.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return KeyFile::kForeign;
    if (n == 0) return KeyFile::kMissing;
    got += static_cast<std::size_t>(n);
  }
  unsigned char extra = 0;
  return read(fd, &extra, 1) == 0 ? KeyFile::kUsable : KeyFile::kForeign;
}

KeyFile LoadKey(const std::filesystem::path& path, Key& key, std::string* error) {
  const Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd && errno == ENOENT) return KeyFile::kMissing;
  struct stat info {};
  if (!fd || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    if (error) *error = "the key file " + path.string() + " cannot be used";
    return KeyFile::kForeign;
  }
  // Keep the key private even if someone loosened the file's mode.
  if ((info.st_mode & 077) != 0) fchmod(fd.get(), 0600);
  const KeyFile state = ReadKey(fd.get(), key);
  if (state == KeyFile::kForeign && error) *error = "the key file " + path.string() + " is damaged";
  return state;
}

bool WriteAll(int fd, const Key& key) {
  std::size_t put = 0;
  while (put < key.size()) {
    const ssize_t n = write(fd, key.data() + put, key.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    put += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes a new key beside `path` and puts it in place in one step, so that
// a kill at any moment leaves either no key file or a whole one. A missing
// key is linked into place (of two programs creating it at once, one wins
// and both then read the winner's key); a short one is replaced.
bool PlaceNewKey(const std::filesystem::path& path, bool replace, std::string* error) {
  std::string temp = path.native() + ".XXXXXX";
  // mkostemp creates the file exclusively with mode 0600.
  Fd fd(mkostemp(temp.data(), O_CLOEXEC));
  if (!fd) {
    if (error) *error = "cannot create the key file " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  Key fresh{};
  crypto_secretbox_keygen(fresh.data());
  const bool written = fchmod(fd.get(), 0600) == 0 && WriteAll(fd.get(), fresh) && fsync(fd.get()) == 0;
  sodium_memzero(fresh.data(), fresh.size());
  bool placed = false;
  if (fd.close() == 0 && written) {
    if (replace) {
      placed = rename(temp.c_str(), path.c_str()) == 0;
    } else {
      placed = link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST;
    }
  }
  const int err = errno;
  unlink(temp.c_str());
  if (!placed) {
    if (error) *error = "cannot write the key file " + path.string() + ": " + std::strerror(err);
    return false;
  }
  const Fd folder(open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) fsync(folder.get());
  return true;
}

// The user's key; `create` makes one when there is none (or only a short
// file), else such a key reads as missing.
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
  const KeyFile state = LoadKey(path, key, error);
  if (state == KeyFile::kUsable) return true;
  if (state == KeyFile::kForeign || !create) {
    if (state == KeyFile::kMissing && error) *error = "no key file " + path.string();
    return false;
  }

  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  chmod(path.parent_path().c_str(), 0700);
  const bool replace = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  if (!PlaceNewKey(path, replace, error)) return false;
  // Whatever key is in place now (ours, or the one of a program that made
  // one at the same moment) is the one to use.
  if (LoadKey(path, key, error) == KeyFile::kUsable) return true;
  if (error && error->empty()) *error = "the key file " + path.string() + " cannot be used";
  return false;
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
