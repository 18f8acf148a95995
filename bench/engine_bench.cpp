// Speed of the engine's hot paths: a tick with every slot mapped and nothing
// to play (goal 20 µs), and ApplyChange (goal 50 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

#include "engine/joy_control.h"

namespace kelvo {
namespace {

class NullOutput final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t, bool) override {}
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
};

struct Fixture {
  NullOutput output;
  std::mutex mutex;
  TJoyControl engine{output, mutex, "scripts", {}};
  TJoyState state{};

  Fixture() {
    std::lock_guard lock(mutex);
    for (int i = 0; i < kSlotCount; ++i) {
      R_Virtual* slot = engine.GetKey(i);
      slot->rf_Len = 3;
      for (int k = 0; k < 3; ++k) {
        slot->rf_List[k].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
        slot->rf_List[k].rf_Param = static_cast<std::uint16_t>(0x41 + k);
      }
    }
    engine.ApplyChange();
    state.rgdwPOV[0] = state.rgdwPOV[1] = state.rgdwPOV[2] = state.rgdwPOV[3] = kPovCentred;
    engine.OnGetJoyState = [this](TJoyState& js) {
      js = state;
      return kS_OK;
    };
    engine.OnPause = [](std::uint32_t, TPauseKind) {};
  }
};

// Every control at rest: each slot is evaluated and nothing is queued.
void BM_TickAllMappedAtRest(benchmark::State& s) {
  auto f = std::make_unique<Fixture>();
  for (auto _ : s) benchmark::DoNotOptimize(f->engine.UpdateJoyInputStatus());
}
BENCHMARK(BM_TickAllMappedAtRest)->Unit(benchmark::kMicrosecond);

// Every button held for many ticks: still held, nothing to play.
void BM_TickAllButtonsHeld(benchmark::State& s) {
  auto f = std::make_unique<Fixture>();
  for (int n = 0; n < 32; ++n) f->state.rgbButtons[n] = 0x80;
  f->engine.UpdateJoyInputStatus();  // the press edges, played once
  for (auto _ : s) benchmark::DoNotOptimize(f->engine.UpdateJoyInputStatus());
}
BENCHMARK(BM_TickAllButtonsHeld)->Unit(benchmark::kMicrosecond);

void BM_ApplyChange(benchmark::State& s) {
  auto f = std::make_unique<Fixture>();
  for (auto _ : s) {
    std::lock_guard lock(f->mutex);
    f->engine.ApplyChange();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ApplyChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvo

BENCHMARK_MAIN();
