#pragma once
// Reading a whole user file with a size cap: JSON and INI files larger than a
// few MiB are taken as damaged instead of being loaded into memory. Only a
// regular file is read, and opening it never waits: a pipe or a device in
// its place reads as kFailed at once.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kelvo::platform {

inline constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

enum class ReadStatus { kOk, kMissing, kTooLarge, kFailed };

struct FileBytes {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;  // the file's raw bytes when status is kOk
};

FileBytes ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes = kMaxSettingsFileBytes);

}  // namespace kelvo::platform
