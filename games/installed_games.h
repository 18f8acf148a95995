#pragma once
// Installed-game detection: which catalog games appear among the installed
// programs, and where their executables are. Pure, so that the Windows
// registry lines and the Linux desktop/Steam lines go through the same rules.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "games/game_catalog.h"

namespace kelvo {

struct TMatchRules {
  char separator = '\\';         // folder separator of the uninstall commands
  bool lower_case_paths = true;  // Windows paths ignore case and the line is lower-cased whole
  // A line's "SteamAppId" (digits) makes the game's path Steam's address of
  // it, "steam://rungameid/<id>", what starts it. Only where the lines come
  // from sources that cannot carry a ";" in a name (Linux's): a registry
  // name could otherwise bring a pair of its own.
  bool steam_addresses = false;
};

// Windows: backslash, lower-cased line. Elsewhere: "/", and the path keeps
// its case (names and the register text are still compared ignoring case),
// and Steam games start by their address.
TMatchRules NativeMatchRules();

struct TInstalledGame {
  std::size_t entry = 0;  // index into the catalog's entries
  std::string path;       // folder of the uninstall command + the entry's exe, or a Steam address
};

struct TInstalledGames {
  std::vector<TInstalledGame> found;  // not known before, in entry and line order
  std::size_t known = 0;              // installed games whose path was known already
};

// For every catalog entry (in order) and every uninstall line (in order):
// the line is split at ";" into name=value pairs; when the entry's register
// text (ignoring case, never empty) occurs in the "DisplayName" value, the
// game's path is the "UninstallString" value without double quotes, cut
// after its last separator, followed by `exe` (with the rules' Steam
// addresses, a Steam game's address instead). Paths equal ignoring case to
// one of `knownPaths` or to an earlier result are left out (the first ones
// counted as known).
TInstalledGames MatchInstalledGames(const TGameCatalog& catalog, std::span<const std::string> lines,
                                    std::span<const std::string> knownPaths, const TMatchRules& rules);

}  // namespace kelvo
