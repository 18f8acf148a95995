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

TDetectionResult Detect(const std::optional<TGameCatalog>& catalog, TGameList& games, const fs::path& gameFolder,
                        std::span<const std::string> lines) {
  TDetectionResult result;
  std::error_code ec;
  if (!fs::is_directory(gameFolder, ec)) {
    fs::create_directories(gameFolder, ec);
    result.folderCreated = true;
    return result;
  }
  if (!catalog) return result;
  std::vector<std::string> known;
  for (int i = 0; i < games.Count(); ++i) known.push_back(games.GetItem(i)->rf_FileName);
  for (const TInstalledGame& found : MatchInstalledGames(*catalog, lines, known, NativeMatchRules())) {
    const TCatalogEntry& entry = catalog->entries[found.entry];
    const std::string image = platform::PathToUtf8(CatalogPicturePath(gameFolder, entry.exe));
    try {
      if (games.Add(entry.gamename, found.path, entry.register_text, image, entry.hint, entry.script, entry.gametype)) {
        result.added.push_back(entry.gamename);
      }
    } catch (const TGameFileError& error) {
      result.error = error.what();
      break;
    }
  }
  return result;
}

}  // namespace

TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const fs::path& gameFolder, std::span<const std::string> uninstallLines,
                                   MessageTarget& window) {
  TDetectionResult result = Detect(catalog, games, gameFolder, uninstallLines);
  PostGamesChanged(window);
  return result;
}

TDetectionResult DetectAndAddGames(const std::optional<TGameCatalog>& catalog, TGameList& games,
                                   const fs::path& gameFolder, MessageTarget& window) {
  const std::vector<std::string> lines = platform::GetUninstallList();
  return DetectAndAddGames(catalog, games, gameFolder, lines, window);
}

}  // namespace kelvo
