/*
 * Searches the installed programs for catalog games and adds the matches to the user's list. A
 * request copies what the search needs from the list, the search turns matches into full game
 * records, and the last step stores them and posts the change message. Only the first and last
 * steps touch the live list, which is what lets the search run on another thread.
 */
#include "games/game_detection.h"

#include <system_error>

#include "games/installed_games.h"
#include "platform/unicode_text.h"
#include "platform/uninstall_scan.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

void PostGamesChanged(MessageTarget& window) {
  TMessage changed;
  changed.id = WM_GAMES_CHANGED;
  window.post(changed);
}

}  // namespace

TDetectionRequest MakeDetectionRequest(std::optional<TGameCatalog> catalog, const TGameList& games,
                                       fs::path gameFolder) {
  TDetectionRequest request;
  request.catalog = std::move(catalog);
  request.gameFolder = std::move(gameFolder);
  request.knownPaths.reserve(static_cast<std::size_t>(games.Count()));
  // These paths let the matching recognise games that are listed already.
  for (int i = 0; i < games.Count(); ++i) request.knownPaths.push_back(games.GetItem(i)->rf_FileName);
  return request;
}

TDetectionFound FindInstalledGames(const TDetectionRequest& request, std::span<const std::string> uninstallLines) {
  TDetectionFound found;
  std::error_code ec;
  // Tested before the catalog, so a missing folder is reported even when the catalog is missing as
  // well.
  if (!fs::is_directory(request.gameFolder, ec)) {
    fs::create_directories(request.gameFolder, ec);
    found.folderCreated = true;
    return found;
  }
  if (!request.catalog) {
    found.catalogMissing = true;
    return found;
  }
  const TGameCatalog& catalog = *request.catalog;
  const TInstalledGames installed =
      MatchInstalledGames(catalog, uninstallLines, request.knownPaths, NativeMatchRules());
  found.alreadyListed = installed.known;
  for (const TInstalledGame& match : installed.found) {
    // The match holds an index, so it is valid only for the catalog that was passed to the
    // matching.
    const TCatalogEntry& entry = catalog.entries[match.entry];
    R_Game game;
    game.rf_Name = entry.gamename;
    game.rf_FileName = match.path;
    game.rf_RegisterName = entry.register_text;
    // WantedPictureJobs compares this text with the path it builds itself, so both must come from
    // CatalogPicturePath and PathToUtf8.
    game.rf_Image = platform::PathToUtf8(CatalogPicturePath(request.gameFolder, entry.exe));
    game.rf_Hint = entry.hint;
    game.rf_Script = entry.script;
    game.rf_GameType = entry.gametype;
    found.games.push_back(std::move(game));
  }
  return found;
}

TDetectionResult AddFoundGames(const TDetectionFound& found, TGameList& games, MessageTarget& window) {
  TDetectionResult result;
  result.folderCreated = found.folderCreated;
  result.catalogMissing = found.catalogMissing;
  result.alreadyListed = found.alreadyListed;
  try {
    // The flags run parallel to found.games. A flag is false when the name is listed already or
    // the games file is damaged, so such games are not reported as added.
    const std::vector<bool> listed = games.AddGames(found.games);
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (listed[i]) result.added.push_back(found.games[i].rf_Name);
    }
  } catch (const TGameFileError& error) {
    // AddGames writes the file before it changes the list, so after a failed write the list is as
    // it was and result.added stays empty.
    result.error = error.what();
  }
  PostGamesChanged(window);
  return result;
}

TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const fs::path& gameFolder, std::span<const std::string> uninstallLines,
                                   MessageTarget& window) {
  // The catalog is copied into the request here, so the caller's own stays usable.
  return AddFoundGames(FindInstalledGames(MakeDetectionRequest(catalog, games, gameFolder), uninstallLines), games,
                       window);
}

TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const fs::path& gameFolder, MessageTarget& window) {
  // Kept in a local because the call below only views the lines.
  const std::vector<std::string> lines = platform::GetUninstallList();
  return DetectAndAddGames(catalog, games, gameFolder, lines, window);
}

}  // namespace kelvo
