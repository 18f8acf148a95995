#pragma once
// The user's game library: the list in memory and the games file
// "game/games" of the program folder (format in games_json.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

struct R_Game {
  std::string rf_Name;           // "gamename", also the game's key
  std::string rf_FileName;       // "exename": the executable or shortcut
  std::string rf_RegisterName;   // "register": how detection recognises it
  std::string rf_Image;          // "image": picture path, or empty
  std::int32_t rf_GameType = 0;  // "gametype": 0 online game, 1 single-player game
  std::string rf_Script;         // "script": script loaded at start, or empty
  std::int32_t rf_Level = 0;     // not stored
  std::string rf_Hint;           // "hint"
};
using P_Game = R_Game*;

// A write of the games file failed; the list is as it was before the call.
class TGameFileError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::filesystem::path GamesFilePath(const std::filesystem::path& programFolder);

class TGameList final {
 public:
  // Loads the file at once. Tests and tools make their own lists; the
  // program uses the one instance.
  explicit TGameList(std::filesystem::path gamesFile);
  TGameList(const TGameList&) = delete;
  TGameList& operator=(const TGameList&) = delete;
  ~TGameList();

  // The process-wide list of `programFolder`, made on the first call (on the
  // main thread, before any other thread could ask); later calls return the
  // same list whatever folder they name.
  static TGameList& GetInstance(const std::filesystem::path& programFolder);

  // Appends every game of the file, listed under its "gamename"; a missing,
  // damaged or oversized file adds nothing.
  void LoadFromFile();
  // Writes the game into the file (replacing a member of that exact name),
  // then lists it unless a game of that exact name is listed already, in
  // which case the list keeps the old record and the result is false. False
  // without any change when the existing file is damaged. Throws
  // TGameFileError when the file cannot be written, or when it would grow
  // past the size its reader accepts.
  bool Add(std::string_view name, std::string_view exe, std::string_view registerText, std::string_view image,
           std::string_view hint, std::string_view script, std::int32_t gameType);
  // Add for many games in one read and one write of the file: each game goes
  // into the file as Add writes it (a later game of a name replaces an
  // earlier one there), and is listed unless its name is listed already
  // (also by an earlier game of the batch). Returns, per game, whether it
  // was listed. All false without any change when the existing file is
  // damaged; throws TGameFileError, with nothing listed, when the file
  // cannot be written.
  std::vector<bool> AddGames(std::span<const R_Game> games);
  // Unlists the last game of exactly that name and, if there was one, removes
  // its member from an intact file. Throws TGameFileError when the file
  // cannot be written (the game is then unlisted already).
  void Delete(std::string_view name);
  void Clear();
  // A script or a script folder was renamed or moved from `from` to `to`:
  // the games whose script is `from`, or lies inside it, name the same
  // script at its new place, in the list and in the file. The number of
  // games changed. A damaged file is never overwritten: then nothing
  // changes and the result is 0. Throws TGameFileError when the file cannot
  // be written (the list is then as it was).
  int MoveScripts(const std::filesystem::path& from, const std::filesystem::path& to);

  P_Game GetItem(int index) const;  // nullptr past the end
  int Count() const { return static_cast<int>(FGames.size()); }

  const std::filesystem::path& FileName() const { return file_; }

  // A view of the list (the games page) follows it for as long as its watch
  // lives; the watch may outlive the list.
  class TWatch;
  // `changed` runs after every change of what the list holds (games listed
  // or unlisted, the list cleared), on the thread that made the change; a
  // call that changed only the file does not count. It may read the list
  // and end watches, but must not change the list.
  [[nodiscard]] TWatch Watch(std::function<void()> changed);

 private:
  struct TWatchers;
  void NotifyWatchers() const;

  std::filesystem::path file_;
  std::shared_ptr<TWatchers> watchers_;
  std::vector<std::pair<std::string, std::unique_ptr<R_Game>>> FGames;  // name, record; in load/add order
};

class TGameList::TWatch final {
 public:
  TWatch() = default;
  ~TWatch();
  TWatch(TWatch&& other) noexcept;
  TWatch& operator=(TWatch&& other) noexcept;
  TWatch(const TWatch&) = delete;
  TWatch& operator=(const TWatch&) = delete;

 private:
  friend class TGameList;
  TWatch(std::weak_ptr<TWatchers> watchers, std::uint64_t id) : watchers_(std::move(watchers)), id_(id) {}
  void End();
  std::weak_ptr<TWatchers> watchers_;
  std::uint64_t id_ = 0;
};

}  // namespace kelvo
