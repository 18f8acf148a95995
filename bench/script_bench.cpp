// Load and save of a script with a full set. "mapped" is a realistic full
// script (all 48 slots with 20 actions each); "noise" fills every byte at
// random, the worst case for deflate. Saving includes the flush to disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/script/script_codec.h"
#include "engine/script/zip_archive.h"

namespace kelvo {
namespace {

std::unique_ptr<TScriptData> MappedSet() {
  auto d = std::make_unique<TScriptData>();
  d->mouseDistance = 50;
  d->interval = 20;
  for (int s = 0; s < kSlotCount; ++s) {
    R_Virtual& v = d->record.slot(s);
    v.rf_Len = kMaxActions;
    v.rf_AutoClick = s % 2;
    for (int k = 0; k < kMaxActions; ++k) {
      v.rf_List[k].rf_Kind = static_cast<std::uint8_t>(k % 2 ? TActionKind::akDelay : TActionKind::akKey);
      v.rf_List[k].rf_Param = static_cast<std::uint16_t>(0x41 + (s + k) % 26);
    }
  }
  ApplySaveRules(d->record);
  return d;
}

std::unique_ptr<TScriptData> NoiseSet() {
  auto d = std::make_unique<TScriptData>();
  std::mt19937 rng(42);
  auto* bytes = reinterpret_cast<unsigned char*>(&d->record);
  for (std::size_t i = 0; i < sizeof(R_Record); ++i) bytes[i] = static_cast<unsigned char>(rng());
  return d;
}

std::unique_ptr<TScriptData> Set(std::int64_t which) { return which == 0 ? MappedSet() : NoiseSet(); }

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("kelvo-bench-") + name + ".kv");
}

void BM_ScriptLoad(benchmark::State& state) {
  const auto path = BenchFile("load");
  if (!WriteScriptFile(path, *Set(state.range(0)))) {
    state.SkipWithError("cannot write the script");
    return;
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  auto out = std::make_unique<TScriptData>();
  for (auto _ : state) {
    const auto r = ReadScriptFile(path, *out);
    if (!r) state.SkipWithError(r.message.c_str());
    benchmark::DoNotOptimize(out->record.rf_UP.rf_Len);
  }
  std::filesystem::remove(path);
}

void BM_ScriptSave(benchmark::State& state) {
  const auto path = BenchFile("save");
  auto data = Set(state.range(0));
  for (auto _ : state) {
    // The save rules run on every save, on the set itself.
    ApplySaveRules(data->record);
    const auto r = WriteScriptFile(path, *data);
    if (!r) state.SkipWithError(r.message.c_str());
  }
  std::filesystem::remove(path);
}

// The save without the file system: payload and archive built in memory.
// The difference to BM_ScriptSave is the write, flush and rename.
void BM_ScriptEncode(benchmark::State& state) {
  auto data = Set(state.range(0));
  for (auto _ : state) {
    ApplySaveRules(data->record);
    const auto archive = zip::BuildSingleEntryArchive("bench.kv", EncodeScriptPayload(*data), 6, 0, 0x21);
    benchmark::DoNotOptimize(archive.data());
  }
}

BENCHMARK(BM_ScriptLoad)->ArgName("noise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptSave)->ArgName("noise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptEncode)->ArgName("noise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
