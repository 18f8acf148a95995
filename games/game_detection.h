#pragma once
// Installed-game detection behind the games page's detection button: the
// games of the online list that are installed on this machine join the
// user's game list, and the strip is asked to rebuild ($1413).

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "games/game_catalog.h"
#include "games/game_list.h"

namespace kelvo {

struct TDetectionResult {
  bool folderCreated = false;      // the first run only makes the game folder
  std::vector<std::string> added;  // names of the games added, in order
  std::string error;               // the games file could not be written
};

// Matches `catalog` (nothing when the online list was not loaded) against
// `uninstallLines` (platform::GetUninstallList's form). Games whose path is
// already in `games` are left out, so a second run adds nothing. Each found
// game is added with its picture in `gameFolder`. Posts $1413 to `window`
// in every case: the strip shows every game again afterwards.
TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const std::filesystem::path& gameFolder, std::span<const std::string> uninstallLines,
                                   MessageTarget& window);

// The same with this machine's installed programs.
TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const std::filesystem::path& gameFolder, MessageTarget& window);

}  // namespace kelvo
