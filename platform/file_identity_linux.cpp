#include <sys/stat.h>

#include <string>

#include "platform/file_identity.h"

namespace kelvo::platform {

std::optional<std::string> FileIdentity(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  // The change time cannot be set by a program (unlike the modification
  // time, which packages keep from the build), and a file replaced by a
  // rename has another number.
  return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' +
         std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + ':' +
         std::to_string(info.st_ctim.tv_sec) + '.' + std::to_string(info.st_ctim.tv_nsec);
}

}  // namespace kelvo::platform
