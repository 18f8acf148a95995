/*
 * Takes device plus inode as a file's identity, with links followed, so two hard links to one file
 * count as the same.
 */
#include <sys/stat.h>

#include "platform/file_copy.h"

namespace kelvo::platform {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (SameFile(from, to)) return false;
  std::error_code ec;
  // With the error_code, a failed copy returns false instead of throwing.
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace kelvo::platform
