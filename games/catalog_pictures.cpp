/*
 * Picks the catalog pictures that are still wanted and keeps a small note file for a picture whose
 * download failed. The pick builds each usable entry's picture path and looks it up among the
 * wanted paths, so that a job pairs a local file with its web address. The notes are written, read
 * and removed under one shared file name beside the picture, so a failure is still known after a
 * restart.
 */
#include "games/catalog_pictures.h"

#include <charconv>
#include <cstddef>
#include <span>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/unicode_text.h"

namespace kelvo {

namespace fs = std::filesystem;

// The result is bounded by the number of distinct wanted paths; kMaxPicturesPerRun is not applied
// here.
std::vector<TPictureJob> WantedPictureJobs(const TGameCatalog& catalog, const fs::path& gameFolder,
                                           std::span<const std::string> wanted) {
  std::vector<TPictureJob> jobs;
  if (wanted.empty()) return jobs;
  std::unordered_set<std::string> open(wanted.begin(), wanted.end());
  for (const TCatalogEntry& entry : catalog.entries) {
    // The exe is checked before a path is built from it, as CatalogPicturePath takes only a clean
    // one.
    if (entry.image.empty() || !IsWebUrl(entry.image) || !IsPlainRelativeExe(entry.exe)) continue;
    const fs::path picture = CatalogPicturePath(gameFolder, entry.exe);
    // Taken out once found: two entries of one exe share one picture.
    if (open.erase(platform::PathToUtf8(picture)) == 0) continue;
    jobs.push_back({picture, entry.image});
    if (open.empty()) break;
  }
  return jobs;
}

fs::path PictureFailureFile(const fs::path& picture) {
  fs::path file = picture;
  // Appended rather than replacing the extension: "a.png" gives "a.png.failed".
  file += ".failed";
  return file;
}

bool PictureFailedRecently(const fs::path& picture, std::chrono::system_clock::time_point now,
                           std::chrono::seconds memory) {
  const platform::FileBytes file = platform::ReadFileBounded(PictureFailureFile(picture), 32);
  if (file.status != platform::ReadStatus::kOk) return false;
  long long seconds = 0;
  const char* end = file.bytes.data() + file.bytes.size();
  if (std::from_chars(file.bytes.data(), end, seconds).ec != std::errc{}) return false;
  // With a memory of 72 hours, a failure 71 hours old still counts and one exactly 72 hours old
  // does not.
  const auto failed = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
  // A time ahead of the clock (the clock was set back) holds nothing back.
  return failed <= now && now - failed < memory;
}

void RememberPictureFailure(const fs::path& picture, std::chrono::system_clock::time_point now) {
  const std::string text =
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
  std::error_code ec;
  // The folder may not exist yet when no picture has ever been stored in it.
  fs::create_directories(picture.parent_path(), ec);
  // Losing this note only means one more try at the next start.
  WriteFileAtomically(PictureFailureFile(picture),
                      std::span<const std::byte>(reinterpret_cast<const std::byte*>(text.data()), text.size()),
                      nullptr);
}

void ForgetPictureFailure(const fs::path& picture) {
  std::error_code ec;
  // A note that does not exist is no error here, so this may be called after any success.
  fs::remove(PictureFailureFile(picture), ec);
}

}  // namespace kelvo
