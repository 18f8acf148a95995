// Parsing the downloaded game list and the games file at two sizes. The
// counter "per_member" is the time per game: it must not grow with the count
// (10,000 against 40,000 members within 1.5 times), which a parser that
// inserts members by a linear search fails by far.
#include <benchmark/benchmark.h>

#include <string>

#include "games/game_catalog.h"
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

}  // namespace
}  // namespace kelvo
