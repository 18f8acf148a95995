/*
 * Reads and writes the 360 mapping by walking k360Controls, so a position in the array and a key
 * in the file always belong together.
 */
#include "x360/kv360_store.h"

#include "platform/profile_file.h"

namespace kelvo {
namespace {

constexpr std::string_view kSection = "360";

// Numbers out of range become 0 rather than the nearest limit: 48 stays, 49 and -1 give 0.
int Clamp(int value) { return value >= 0 && value <= k360MaxInput ? value : 0; }

}  // namespace

std::filesystem::path Kv360Path(const std::filesystem::path& programFolder) { return programFolder / "kv360.ini"; }

T360Mapping Load360Mapping(const std::filesystem::path& path) {
  const auto file = platform::OpenProfileFile(path);
  T360Mapping mapping{};
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    mapping[i] = Clamp(platform::ReadProfileInteger(*file, kSection, k360Controls[i].key, 0));
  }
  return mapping;
}

TResult Save360Mapping(const std::filesystem::path& path, const T360Mapping& mapping) {
  const auto file = platform::OpenProfileFile(path);
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    file->Write(kSection, k360Controls[i].key, std::to_string(Clamp(mapping[i])));
  }
  // Errors in writing the file are reported by this result.
  return file->Commit();
}

}  // namespace kelvo
