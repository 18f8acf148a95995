#include "games/game_list.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>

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
  if (!document->contains(kGamesMember) || !document->at(kGamesMember).is_object()) return result;
  result.state = FileState::kIntact;
  result.document = std::move(*document);
  return result;
}

void WriteDocument(const std::filesystem::path& file, const TJson& document) {
  const std::string text = WriteGamesJson(document);
  // The writer's escapes make a file longer than the one read (a "/" becomes
  // "\/", a character of a catalog six bytes): a file past the reader's cap
  // would read as damaged at the next start and refuse every later change.
  if (text.size() > platform::kMaxSettingsFileBytes) {
    throw TGameFileError("Unable to write to " + platform::PathToUtf8(file) + ": file too large (over " +
                         std::to_string(platform::kMaxSettingsFileBytes / (1024 * 1024)) + " MiB)");
  }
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

// Tells the list's watchers when it leaves the scope, also when a write of the
// file throws after the list already changed.
class TNotifyOnExit {
 public:
  explicit TNotifyOnExit(std::function<void()> notify) : notify_(std::move(notify)) {}
  ~TNotifyOnExit() {
    if (armed_) notify_();
  }
  TNotifyOnExit(const TNotifyOnExit&) = delete;
  TNotifyOnExit& operator=(const TNotifyOnExit&) = delete;
  void Arm() { armed_ = true; }

 private:
  std::function<void()> notify_;
  bool armed_ = false;
};

}  // namespace

struct TGameList::TWatchers {
  std::uint64_t next = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> watchers;  // in the order they began
};

TGameList::TWatch::~TWatch() { End(); }

TGameList::TWatch::TWatch(TWatch&& other) noexcept
    : watchers_(std::move(other.watchers_)), id_(std::exchange(other.id_, 0)) {}

TGameList::TWatch& TGameList::TWatch::operator=(TWatch&& other) noexcept {
  if (this != &other) {
    End();
    watchers_ = std::move(other.watchers_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void TGameList::TWatch::End() {
  if (const auto watchers = watchers_.lock()) {
    std::erase_if(watchers->watchers, [this](const auto& watcher) { return watcher.first == id_; });
  }
  watchers_.reset();
  id_ = 0;
}

TGameList::TWatch TGameList::Watch(std::function<void()> changed) {
  const std::uint64_t id = watchers_->next++;
  watchers_->watchers.emplace_back(id, std::move(changed));
  return TWatch(watchers_, id);
}

void TGameList::NotifyWatchers() const {
  // A watcher may end its own watch or another one while it runs: each is
  // looked up again before it is called, so an ended watch is never called.
  std::vector<std::uint64_t> ids;
  ids.reserve(watchers_->watchers.size());
  for (const auto& watcher : watchers_->watchers) ids.push_back(watcher.first);
  for (const std::uint64_t id : ids) {
    const auto& list = watchers_->watchers;
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& watcher) { return watcher.first == id; });
    if (it == list.end()) continue;
    const std::function<void()> changed = it->second;  // a copy: the call may end this watch
    changed();
  }
}

std::filesystem::path GamesFilePath(const std::filesystem::path& programFolder) {
  return programFolder / "game" / "games";
}

TGameList::TGameList(std::filesystem::path gamesFile)
    : file_(std::move(gamesFile)), watchers_(std::make_shared<TWatchers>()) {
  LoadFromFile();
}

// Nobody is told: a view that outlives the list keeps what it showed.
TGameList::~TGameList() { FGames.clear(); }

TGameList& TGameList::GetInstance(const std::filesystem::path& programFolder) {
  // Never freed before the process ends, like the list it stands for.
  static TGameList* const instance = new TGameList(GamesFilePath(programFolder));
  return *instance;
}

void TGameList::LoadFromFile() {
  const GamesDocument file = ReadDocument(file_);
  if (file.state != FileState::kIntact) return;
  TNotifyOnExit notify([this] { NotifyWatchers(); });
  if (!file.document.at(kGamesMember).empty()) notify.Arm();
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
  R_Game game;
  game.rf_Name = name;
  game.rf_FileName = exe;
  game.rf_RegisterName = registerText;
  game.rf_Image = image;
  game.rf_GameType = gameType;
  game.rf_Script = script;
  game.rf_Hint = hint;
  return AddGames(std::span(&game, 1)).front();
}

std::vector<bool> TGameList::AddGames(std::span<const R_Game> games) {
  std::vector<bool> listed(games.size(), false);
  if (games.empty()) return listed;
  GamesDocument file = ReadDocument(file_);
  if (file.state == FileState::kDamaged) return listed;  // a damaged file is never overwritten
  TJson& members = file.document[kGamesMember];
  for (const R_Game& game : games) {
    TJson entry = TJson::object();
    entry["gamename"] = game.rf_Name;
    entry["exename"] = game.rf_FileName;
    entry["image"] = game.rf_Image;
    entry["hint"] = game.rf_Hint;
    entry["gametype"] = game.rf_GameType;
    entry["register"] = game.rf_RegisterName;
    entry["script"] = game.rf_Script;
    members[game.rf_Name] = std::move(entry);
  }
  WriteDocument(file_, file.document);

  // The names listed already, looked up once each: a batch of thousands of
  // games against a list of thousands stays linear.
  // The views point into the list's own names, which stay where they are:
  // the list has room for the whole batch before the first view is taken.
  FGames.reserve(FGames.size() + games.size());
  TNotifyOnExit notify([this] { NotifyWatchers(); });
  std::unordered_set<std::string_view> names;
  names.reserve(FGames.size() + games.size());
  for (const auto& [listedName, record] : FGames) names.insert(listedName);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const R_Game& game = games[i];
    // The file has the new entry; a listed name keeps its old record.
    if (names.contains(game.rf_Name)) continue;
    auto record = std::make_unique<R_Game>(game);
    record->rf_Level = 0;
    FGames.emplace_back(game.rf_Name, std::move(record));
    names.insert(FGames.back().first);
    listed[i] = true;
    notify.Arm();
  }
  return listed;
}

void TGameList::Delete(std::string_view name) {
  auto it = FGames.end();
  while (it != FGames.begin()) {
    --it;
    if (it->first == name) break;
  }
  if (it == FGames.end() || it->first != name) return;  // not listed: the file is not touched
  FGames.erase(it);
  // The views follow the list, also when the file cannot be written below.
  TNotifyOnExit notify([this] { NotifyWatchers(); });
  notify.Arm();

  GamesDocument file = ReadDocument(file_);
  if (file.state != FileState::kIntact) return;
  file.document[kGamesMember].erase(std::string(name));
  WriteDocument(file_, file.document);
}

void TGameList::Clear() {
  if (FGames.empty()) return;
  FGames.clear();
  NotifyWatchers();
}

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
  // The views show the games' scripts too.
  if (listed > 0) NotifyWatchers();
  return std::max(changed, listed);
}

P_Game TGameList::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FGames[static_cast<std::size_t>(index)].second.get();
}

}  // namespace kelvo
