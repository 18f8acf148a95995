// Parsing the downloaded game list and the games file at two sizes. The
// counter "per_member" is the time per game: it must not grow with the count
// (10,000 against 40,000 members within 1.5 times), which a parser that
// inserts members by a linear search fails by far.
//
// Installed-game detection at three sizes (300, 1,000 and 3,000 games found
// on a machine, with 200 games listed already): the search and the one
// write of the games file. Goal: 3,000 matches well under a second, the
// time per match ("per_match") nearly flat; adding the games one write at a
// time took 39 s for 3,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "games/game_catalog.h"
#include "games/game_detection.h"
#include "games/game_list.h"
#include "games/games_json.h"

namespace kelvo {
namespace {

std::string Entry(std::int64_t i) {
  const std::string n = std::to_string(i);
  return "{\"gamename\":\"\\u6E38\\u620F " + n + "\",\"exe\":\"game" + n +
         ".exe\",\"image\":\"http://example.invalid/" + n + ".png\",\"register\":\"Game " + n +
         "\",\"hint\":\"\",\"script\":\"\",\"gametype\":1}";
}

// A catalog whose "Games" is an object, as the one that took seconds.
std::string Catalog(std::int64_t count) {
  std::string text = "{\"Games\":{";
  for (std::int64_t i = 0; i < count; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + Entry(i);
  return text + "}}";
}

std::string GamesFile(std::int64_t count) {
  std::string text = "{\"games\":{";
  for (std::int64_t i = 0; i < count; ++i) text += (i ? ",\"g" : "\"g") + std::to_string(i) + "\":" + Entry(i);
  return text + "}}";
}

void PerMember(benchmark::State& state) {
  state.counters["per_member"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseCatalog(benchmark::State& state) {
  const std::string text = Catalog(state.range(0));
  for (auto _ : state) {
    const auto catalog = ParseGameCatalog(text);
    if (!catalog || catalog->entries.size() != static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("the catalog did not parse whole");
    }
  }
  PerMember(state);
}
BENCHMARK(BM_ParseCatalog)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ParseGamesFile(benchmark::State& state) {
  const std::string text = GamesFile(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ParseGamesJson(text));
  PerMember(state);
}
BENCHMARK(BM_ParseGamesFile)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

class TNoWindow final : public MessageTarget {
 public:
  void post(TMessage) override {}
  void send(const TMessage&) override {}
};

// A folder of the benchmark's own, removed afterwards.
class TScratch {
 public:
  TScratch() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("kelvo-bench-detection-" + std::to_string(seed()));
    std::filesystem::create_directories(path_ / "game");
  }
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_DetectInstalledGames(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  TGameCatalog catalog;
  std::vector<std::string> lines;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    TCatalogEntry entry;
    entry.gamename = "\xE6\x89\xBE\xE5\x88\xB0 " + n;  // 找到 n
    entry.exe = "game" + n + ".exe";
    entry.register_text = "Title " + n + " Edition";
    catalog.entries.push_back(std::move(entry));
    lines.push_back("DisplayName=Title " + n + " Edition;UninstallString=/opt/games/g" + n + "/uninstall");
  }
  const std::string listed = GamesFile(200);
  TScratch scratch;
  const std::filesystem::path gamesFile = GamesFilePath(scratch.path());
  TNoWindow window;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(gamesFile, std::ios::binary | std::ios::trunc) << listed;
    TGameList games(gamesFile);
    state.ResumeTiming();
    const TDetectionResult result = DetectAndAddGames(catalog, games, scratch.path() / "game", lines, window);
    if (result.added.size() != static_cast<std::size_t>(count)) state.SkipWithError("not every game was added");
  }
  state.counters["per_match"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DetectInstalledGames)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
