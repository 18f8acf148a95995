/*
 * Decides which script to load as programs come to the front. The program's paths are matched
 * against the game list; a matching game with a script starts or switches the following, and a
 * program that is no listed game ends it and brings back the earlier script. The state is shared
 * between calls: loaded_ is set only while following, and before_ has a meaning only then.
 */
#include "games/foreground_follow.h"

#include <algorithm>
#include <utility>

#include "platform/system_conventions.h"

namespace kelvo {
namespace {

// Every path of a system whose file names ignore letter case does so; so
// does a path with a drive letter or backslashes elsewhere, which is a
// Windows path (a game run under Wine).
bool IgnoresCase(std::string_view path) {
  if (platform::PathsIgnoreCase()) return true;
  // "C:/Games/a.exe" counts through its drive letter and "\\server\a.exe" through its backslashes.
  return path.find('\\') != std::string_view::npos ||
         (path.size() >= 2 && path[1] == ':' &&
          ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')));
}

char Fold(char c, bool ignoreCase) {
  // Both separators compare equal whatever the case rule, so "Games\a.exe" matches "Games/a.exe".
  if (c == '\\') return '/';
  return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return Fold(x, ignoreCase) == Fold(y, ignoreCase); });
}

std::string_view FileNameOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

TPathMatch MatchProgramPath(std::string_view stored, std::string_view running) {
  if (stored.empty() || running.empty()) return TPathMatch::None;
  // One path that looks like Windows is enough to ignore case for both.
  const bool ignoreCase = IgnoresCase(stored) || IgnoresCase(running);
  if (SameText(stored, running, ignoreCase)) return TPathMatch::FullPath;
  const std::string_view name = FileNameOf(stored);
  if (!name.empty() && SameText(name, FileNameOf(running), ignoreCase)) return TPathMatch::FileName;
  return TPathMatch::None;
}

TForegroundFollower::TForegroundFollower(std::function<std::filesystem::path(const std::string&)> resolveScript)
    : resolveScript_(std::move(resolveScript)) {}

const R_Game* TForegroundFollower::FindGame(std::span<const R_Game* const> games, const TForegroundProgram& program) {
  const R_Game* byName = nullptr;
  for (const R_Game* game : games) {
    if (game == nullptr) continue;
    auto match = MatchProgramPath(game->rf_FileName, program.executable);
    // Taking the maximum relies on the order of TPathMatch: None, FileName, FullPath.
    for (const std::string& other : program.others) match = std::max(match, MatchProgramPath(game->rf_FileName, other));
    if (match == TPathMatch::FullPath) return game;
    // Only the first file-name match is kept, and the search goes on because a later game may
    // match by full path.
    if (match == TPathMatch::FileName && byName == nullptr) byName = game;
  }
  return byName;
}

std::optional<TFollowAction> TForegroundFollower::OnForeground(const TForegroundProgram& program,
                                                               std::span<const R_Game* const> games,
                                                               const std::filesystem::path& current) {
  if (program.own) return std::nullopt;
  // The user chose another script while a game was followed: that choice is
  // the one to come back to from now on.
  if (loaded_ && current != *loaded_) Reset();

  const R_Game* game = FindGame(games, program);
  if (game != nullptr) {
    // The state is left alone: going from a followed game to one of these and then to the desktop
    // still brings back before_.
    if (game->rf_GameType != 0 || game->rf_Script.empty()) return std::nullopt;
    if (loaded_ && game_ == game->rf_Name) return std::nullopt;
    // Going straight from one game to another keeps the script from before the first, not the
    // first game's script.
    if (!loaded_) before_ = current;
    game_ = game->rf_Name;
    loaded_ = resolveScript_ ? resolveScript_(game->rf_Script) : std::filesystem::path(game->rf_Script);
    // The game is followed from here on even though its script is in use already and nothing needs
    // loading.
    if (*loaded_ == current) return std::nullopt;
    return TFollowAction{*loaded_};
  }
  if (!loaded_) return std::nullopt;
  // Taken before Reset, which clears before_.
  TFollowAction back{before_};
  Reset();
  if (back.script == current) return std::nullopt;
  return back;
}

void TForegroundFollower::Reset() {
  loaded_.reset();
  before_.clear();
  game_.clear();
}

}  // namespace kelvo
