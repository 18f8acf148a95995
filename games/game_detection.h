#pragma once
// Installed-game detection behind the detection button: the games of the
// online list that are installed on this machine join the user's game list,
// and the strip is asked to rebuild ($1413).
//
// It runs in two steps so that the window never waits for it: the search
// (reading the installed programs and matching them against the list) works
// on copies and may run on any thread; the found games then join the list
// on the main thread in one write of the games file.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "games/game_catalog.h"
#include "games/game_list.h"

namespace kelvo {

// What the search works on: copies, so that it needs nothing of the caller
// while it runs.
struct TDetectionRequest {
  std::optional<TGameCatalog> catalog;  // nothing when the online list was not loaded
  std::vector<std::string> knownPaths;  // executables of the games listed already
  std::filesystem::path gameFolder;
};

struct TDetectionFound {
  bool folderCreated = false;     // the first run only makes the game folder
  bool catalogMissing = false;    // the online list was not loaded: nothing to look for
  std::vector<R_Game> games;      // the games to add, in catalog and line order
  std::size_t alreadyListed = 0;  // installed games of the list that are listed already
};

// What detection did, for the user to read.
struct TDetectionResult {
  bool folderCreated = false;      // the first run only makes the game folder
  bool catalogMissing = false;     // the online list was not loaded: nothing was looked for
  std::vector<std::string> added;  // names of the games added, in order
  std::size_t alreadyListed = 0;   // installed games of the list that were listed already
  std::string error;               // the games file could not be written
};

// The request for `games` as it stands.
TDetectionRequest MakeDetectionRequest(std::optional<TGameCatalog> catalog, const TGameList& games,
                                       std::filesystem::path gameFolder);

// Matches the request's catalog against `uninstallLines`
// (platform::GetUninstallList's form). Games whose path is known already are
// left out, so a second run adds nothing. Each found game carries its
// picture in the game folder. Creates the game folder (and finds nothing)
// when it is missing. Any thread.
TDetectionFound FindInstalledGames(const TDetectionRequest& request, std::span<const std::string> uninstallLines);

// Adds the found games to `games` in one write of the games file and posts
// $1413 to `window` in every case: the strip shows every game again
// afterwards. Main thread.
TDetectionResult AddFoundGames(const TDetectionFound& found, TGameList& games, MessageTarget& window);

// Both steps at once, on the calling thread.
TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const std::filesystem::path& gameFolder, std::span<const std::string> uninstallLines,
                                   MessageTarget& window);

// The same with this machine's installed programs.
TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const std::filesystem::path& gameFolder, MessageTarget& window);

}  // namespace kelvo
