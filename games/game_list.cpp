#include "games/game_list.h"

#include <algorithm>
#include <optional>
#include <span>

#include "games/games_json.h"
#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

constexpr std::string_view kGamesMember = "games";

enum class FileState { kMissing, kDamaged, kIntact };

struct GamesDocument {
  FileState state = FileState::kDamaged;
  TJson document;  // the whole document when intact, the empty one when missing
};

// A file that does not parse, lacks the games object, is too large or cannot
// be read counts as damaged.
GamesDocument ReadDocument(const std::filesystem::path& file) {
  GamesDocument result;
  const platform::FileBytes bytes = platform::ReadFileBounded(file);
  if (bytes.status == platform::ReadStatus::kMissing) {
    result.state = FileState::kMissing;
    result.document = TJson{{kGamesMember, TJson::object()}};
    return result;
  }
  if (bytes.status != platform::ReadStatus::kOk) return result;
  auto document = ParseGamesJson(bytes.bytes);
  if (!document || !document->is_object()) return result;
  const auto games = document->find(kGamesMember);
  if (games == document->end() || !games->is_object()) return result;
  result.state = FileState::kIntact;
  result.document = std::move(*document);
  return result;
}

void WriteDocument(const std::filesystem::path& file, const TJson& document) {
  const std::string text = WriteGamesJson(document);
  std::string error;
  if (!WriteFileAtomically(file, std::as_bytes(std::span(text.data(), text.size())), &error)) {
    throw TGameFileError("Unable to write to " + platform::PathToUtf8(file) + ": " + error);
  }
}

std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).lexically_normal();
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The script `script` after its folder or itself moved from `from` to `to`;
// none when it lies elsewhere.
std::optional<std::string> MovedScript(std::string_view script, const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  if (script.empty()) return std::nullopt;
  const std::filesystem::path path = PathOf(script);
  const std::filesystem::path base = from.lexically_normal();
  if (path == base) return Utf8Of(to);
  const std::filesystem::path relative = path.lexically_relative(base);
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  return Utf8Of(to / relative);
}

}  // namespace

std::filesystem::path GamesFilePath(const std::filesystem::path& programFolder) {
  return programFolder / "game" / "games";
}

TGameList::TGameList(std::filesystem::path gamesFile) : file_(std::move(gamesFile)) { LoadFromFile(); }

TGameList::~TGameList() { Clear(); }

TGameList& TGameList::GetInstance(const std::filesystem::path& programFolder) {
  // Never freed before the process ends, like the list it stands for.
  static TGameList* const instance = new TGameList(GamesFilePath(programFolder));
  return *instance;
}

void TGameList::LoadFromFile() {
  const GamesDocument file = ReadDocument(file_);
  if (file.state != FileState::kIntact) return;
  for (const auto& [member, entry] : file.document.at(kGamesMember).items()) {
    auto game = std::make_unique<R_Game>();
    game->rf_Name = JsonString(entry, "gamename");
    game->rf_FileName = JsonString(entry, "exename");
    game->rf_Image = JsonString(entry, "image");
    game->rf_RegisterName = JsonString(entry, "register");
    game->rf_GameType = JsonInt32(entry, "gametype");
    game->rf_Hint = JsonString(entry, "hint");
    game->rf_Script = JsonString(entry, "script");
    // Listed under its own name, not the member's; doubles are kept.
    std::string name = game->rf_Name;
    FGames.emplace_back(std::move(name), std::move(game));
  }
}

bool TGameList::Add(std::string_view name, std::string_view exe, std::string_view registerText, std::string_view image,
                    std::string_view hint, std::string_view script, std::int32_t gameType) {
  TJson entry = TJson::object();
  entry["gamename"] = std::string(name);
  entry["exename"] = std::string(exe);
  entry["image"] = std::string(image);
  entry["hint"] = std::string(hint);
  entry["gametype"] = gameType;
  entry["register"] = std::string(registerText);
  entry["script"] = std::string(script);

  GamesDocument file = ReadDocument(file_);
  if (file.state == FileState::kDamaged) return false;  // a damaged file is never overwritten
  file.document[kGamesMember][std::string(name)] = std::move(entry);
  WriteDocument(file_, file.document);

  for (const auto& [listed, game] : FGames) {
    if (listed == name) return false;  // the file has the new entry, the list keeps the old one
  }
  auto game = std::make_unique<R_Game>();
  game->rf_Name = name;
  game->rf_FileName = exe;
  game->rf_RegisterName = registerText;
  game->rf_Image = image;
  game->rf_GameType = gameType;
  game->rf_Script = script;
  game->rf_Hint = hint;
  FGames.emplace_back(std::string(name), std::move(game));
  return true;
}

void TGameList::Delete(std::string_view name) {
  auto it = FGames.end();
  while (it != FGames.begin()) {
    --it;
    if (it->first == name) break;
  }
  if (it == FGames.end() || it->first != name) return;  // not listed: the file is not touched
  FGames.erase(it);

  GamesDocument file = ReadDocument(file_);
  if (file.state != FileState::kIntact) return;
  file.document[kGamesMember].erase(std::string(name));
  WriteDocument(file_, file.document);
}

void TGameList::Clear() { FGames.clear(); }

int TGameList::MoveScripts(const std::filesystem::path& from, const std::filesystem::path& to) {
  GamesDocument file = ReadDocument(file_);
  // The list follows the file: with a damaged file neither changes, as the
  // next start would read the old names back anyway.
  if (file.state == FileState::kDamaged) return 0;
  int changed = 0;
  if (file.state == FileState::kIntact) {
    for (auto& [member, entry] : file.document[kGamesMember].items()) {
      if (const auto moved = MovedScript(JsonString(entry, "script"), from, to)) {
        entry["script"] = *moved;
        ++changed;
      }
    }
    // Written before the list changes: a refused write leaves both as they were.
    if (changed > 0) WriteDocument(file_, file.document);
  }
  int listed = 0;
  for (auto& [name, game] : FGames) {
    if (const auto moved = MovedScript(game->rf_Script, from, to)) {
      game->rf_Script = *moved;
      ++listed;
    }
  }
  return std::max(changed, listed);
}

P_Game TGameList::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FGames[static_cast<std::size_t>(index)].second.get();
}

}  // namespace kelvo
