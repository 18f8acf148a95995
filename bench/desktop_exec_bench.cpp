// Splitting Exec lines at two sizes. The counter "per_byte" must not grow
// with the length: quoted words full of escapes and field codes are the
// costly case for a reader that re-scans or erases in place.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/desktop_exec.h"

namespace kelvo {
namespace {

std::string ExecLine(std::int64_t bytes) {
  std::string line = "/opt/game/run";
  while (static_cast<std::int64_t>(line.size()) < bytes) line += " \"a\\\\b\\\"c d\" %U 50%% --x=%f\\s";
  return line;
}

std::string Entry(std::int64_t bytes) {
  return "[Desktop Entry]\nName=Game\nType=Application\nIcon=game\nExec=" + ExecLine(bytes) + "\n";
}

void PerByte(benchmark::State& state) {
  state.counters["per_byte"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ExecArguments(benchmark::State& state) {
  const std::string line = ExecLine(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::DesktopExecArguments(line));
  PerByte(state);
}
BENCHMARK(BM_ExecArguments)->Arg(64 << 10)->Arg(256 << 10);

void BM_DesktopEntry(benchmark::State& state) {
  const std::string text = Entry(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::DesktopEntryLaunch(text));
  PerByte(state);
}
BENCHMARK(BM_DesktopEntry)->Arg(64 << 10)->Arg(256 << 10);

}  // namespace
}  // namespace kelvo
