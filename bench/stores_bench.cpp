// Saving the stores as the windows do: one Apply of the settings window
// (SaveSystemConfig) and one Apply of the 360 page (Save360Mapping), each
// one atomic rewrite of a file as users have it, flushes to disk included.
// Goal: each at most 10 ms. Loading the account list is measured at two
// sizes: its time per account must not grow with the count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings_store.h"
#include "web/account_store.h"
#include "x360/kv360_store.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / (std::string("kelvo-bench-") + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

void BM_SettingsApply(benchmark::State& state) {
  const fs::path folder = BenchFolder("settings");
  // A settings file with the link section beside the settings, as shipped.
  WriteText(folder / kSettingsFileName,
            "[SYSTEM]\r\nTheme=default\r\nClose=1\r\nMin=1\r\nStart=1\r\nUpdate=1\r\nLastScript=\r\nLoginWeb=0\r\n"
            "[LINKS]\r\nHome=pages/home.html\r\nHelp=pages/help.html\r\nShop=pages/shop.html\r\n");
  SystemConfig = R_System{};
  SystemConfig.rf_LastScript = "/home/player/kelvo/script/\xE6\xB8\xB8\xE6\x88\x8F/racing.kv";
  bool flip = false;
  for (auto _ : state) {
    SystemConfig.rf_Min = (flip = !flip);
    if (const TResult saved = SaveSystemConfig(folder); !saved) state.SkipWithError(saved.message.c_str());
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_SettingsApply)->Unit(benchmark::kMillisecond);

void BM_Kv360Apply(benchmark::State& state) {
  const fs::path folder = BenchFolder("kv360");
  T360Mapping mapping{};
  for (std::size_t i = 0; i < mapping.size(); ++i) mapping[i] = static_cast<int>(i * 2 % 49);
  if (!Save360Mapping(Kv360Path(folder), mapping)) state.SkipWithError("cannot create kv360.ini");
  for (auto _ : state) {
    mapping[0] = (mapping[0] + 1) % 49;
    if (const TResult saved = Save360Mapping(Kv360Path(folder), mapping); !saved) {
      state.SkipWithError(saved.message.c_str());
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_Kv360Apply)->Unit(benchmark::kMillisecond);

void BM_LoadAccounts(benchmark::State& state) {
  const fs::path folder = BenchFolder("accounts");
  std::string text = "[Account]\r\n";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    text += "player" + std::to_string(i) + "=kvp1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\n";
  }
  WriteText(AccountFilePath(folder), text);
  for (auto _ : state) benchmark::DoNotOptimize(LoadAccounts(AccountFilePath(folder)));
  state.counters["per_account"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadAccounts)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
