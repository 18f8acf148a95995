#pragma once
// Which catalog pictures a load may fetch, and the memory of pictures that
// could not be fetched. Only the pictures of games the user can see are
// wanted, so a list of any length costs at most a bounded number of
// downloads; a failed picture is not asked for again for a few days.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "games/game_catalog.h"

namespace kelvo {

struct TPictureJob {
  std::filesystem::path picture;  // CatalogPicturePath of the entry
  std::string url;                // the entry's http(s) picture address
};

// A run never starts more downloads than this; the rest wait for a later run.
inline constexpr std::size_t kMaxPicturesPerRun = 16;
// How long a failed picture is left alone.
inline constexpr std::chrono::hours kPictureFailureMemory{72};

// The catalog's pictures among `wanted` (picture paths as the game list
// stores them in rf_Image), once each, in catalog order. Entries without a
// clean exe or a web picture address give nothing. Linear in the catalog.
std::vector<TPictureJob> WantedPictureJobs(const TGameCatalog& catalog, const std::filesystem::path& gameFolder,
                                           std::span<const std::string> wanted);

// The file beside `picture` that remembers its failure: the picture's name
// and ".failed"; it holds the time of the failure in seconds.
std::filesystem::path PictureFailureFile(const std::filesystem::path& picture);
// Whether the picture failed less than `memory` ago. A missing, damaged or
// future-dated file counts as no failure.
bool PictureFailedRecently(const std::filesystem::path& picture, std::chrono::system_clock::time_point now,
                           std::chrono::seconds memory = kPictureFailureMemory);
void RememberPictureFailure(const std::filesystem::path& picture, std::chrono::system_clock::time_point now);
void ForgetPictureFailure(const std::filesystem::path& picture);

}  // namespace kelvo
