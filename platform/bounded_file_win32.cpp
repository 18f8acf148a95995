// Reading a whole file with a cap on Windows: only a path that names a
// regular file is opened (not a device name such as NUL or a pipe).

#include "platform/bounded_file.h"

#include <fstream>
#include <system_error>

namespace kelvo::platform {

FileBytes ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes) {
  FileBytes result;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    result.status = ReadStatus::kMissing;
    return result;
  }
  if (!std::filesystem::is_regular_file(status)) return result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  // Read in chunks up to one byte past the cap rather than trusting the size
  // reported beforehand: the file may grow between the two calls.
  std::string bytes;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) {
      result.status = ReadStatus::kTooLarge;
      return result;
    }
  }
  if (in.bad()) return result;
  result.bytes = std::move(bytes);
  result.status = ReadStatus::kOk;
  return result;
}

}  // namespace kelvo::platform
