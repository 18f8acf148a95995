// The downloaded game list on any bytes: parsing, the checks of untrusted
// entries and the matching must never crash, and no accepted entry may name
// a picture outside the game folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "games/game_catalog.h"
#include "games/installed_games.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)kelvo::PercentDecode(bytes);
  const auto catalog = kelvo::ParseGameCatalog(bytes);
  if (!catalog) return 0;
  const std::filesystem::path folder = "game";
  for (const auto& entry : catalog->entries) {
    if (!kelvo::IsPlainRelativeExe(entry.exe)) std::abort();
    if (!entry.image.empty() && !kelvo::IsWebUrl(entry.image)) std::abort();
    const auto picture = kelvo::CatalogPicturePath(folder, entry.exe).lexically_normal();
    if (picture.begin() == picture.end() || *picture.begin() != "game") std::abort();
  }
  const std::vector<std::string> lines = {"DisplayName=a;UninstallString=\"C:\\x\\u.exe\" /S", std::string(bytes)};
  (void)kelvo::MatchInstalledGames(*catalog, lines, {}, kelvo::TMatchRules{});
  return 0;
}
