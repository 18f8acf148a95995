#pragma once
// Which script to use when another program comes to the front: a game of the
// library brings its own script, and leaving it for a program that is not a
// game brings back the script that was in use before. Qt-free; the watcher of
// the foreground window lives in platform/.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "games/game_list.h"

namespace kelvo {

// The program that owns the window in front.
struct TForegroundProgram {
  bool own = false;                 // one of Kelvo's own windows
  std::string executable;           // full path of its executable (UTF-8), may be empty
  std::vector<std::string> others;  // further paths that name it (a Windows program under Wine)
};

struct TFollowAction {
  // The script to load and apply; empty: no script (the mapping cleared).
  std::filesystem::path script;
};

// Whether a game's stored executable and a running program's path name the
// same file: the same full path (letter case ignored for Windows paths), or
// the same file name when only the folders differ (a game moved elsewhere).
enum class TPathMatch { None, FileName, FullPath };
TPathMatch MatchProgramPath(std::string_view stored, std::string_view running);

class TForegroundFollower {
 public:
  // `resolveScript` turns a game's script entry into the file a load from
  // the games page would use.
  explicit TForegroundFollower(std::function<std::filesystem::path(const std::string&)> resolveScript);

  // The game of `games` that `program` is: a full-path match wins over a
  // file-name match; nullptr when none matches.
  static const R_Game* FindGame(std::span<const R_Game* const> games, const TForegroundProgram& program);

  // What to load now that `program` is in front; `current` is the script in
  // use (empty: none). Nothing for Kelvo's own windows, for the game already
  // followed, and for games that bring no script (a 360 game, a game without
  // one). Leaving a followed game for any other program brings back the
  // script of before, unless the user chose another script meanwhile: then
  // that choice stays.
  std::optional<TFollowAction> OnForeground(const TForegroundProgram& program, std::span<const R_Game* const> games,
                                            const std::filesystem::path& current);

  // Forgets the followed game (the setting was turned off).
  void Reset();
  bool Following() const { return loaded_.has_value(); }

 private:
  std::function<std::filesystem::path(const std::string&)> resolveScript_;
  std::filesystem::path before_;                 // the script in use before the first automatic load
  std::optional<std::filesystem::path> loaded_;  // the script loaded automatically, while following
  std::string game_;                             // the name of the game followed
};

}  // namespace kelvo
