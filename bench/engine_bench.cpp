// Speed of the engine's hot paths: a tick with every slot mapped and nothing
// to play (goal 20 µs), and ApplyChange under the sets guard (goal 50 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/joy_manager.h"

namespace kelvo {
namespace {

// A pad that reports whatever state the benchmark sets, read in place.
class StateDevice final : public TJoyDevice {
 public:
  explicit StateDevice(const TJoyState& state) : state_(state) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    js = state_;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  const TJoyState& state_;
};

// The manager with no output and no timer: each RunTick is one device read,
// the state posts and one engine tick, as on the polling thread.
struct Fixture {
  TJoyState state{};
  TJoyManager manager{[this] {
    TJoyManagerOptions options;
    options.scriptFolder = "scripts";
    options.runTimer = false;
    options.onPause = [](std::uint32_t, TPauseKind) {};
    options.createDevice = [this](void*) { return std::make_unique<StateDevice>(state); };
    return options;
  }()};

  Fixture() {
    state.rgdwPOV[0] = state.rgdwPOV[1] = state.rgdwPOV[2] = state.rgdwPOV[3] = kPovCentred;
    {
      auto sets = manager.Lock();
      for (int i = 0; i < kSlotCount; ++i) {
        R_Virtual* slot = sets.GetKey(i);
        slot->rf_Len = 3;
        for (int k = 0; k < 3; ++k) {
          slot->rf_List[k].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
          slot->rf_List[k].rf_Param = static_cast<std::uint16_t>(0x41 + k);
        }
      }
      sets.ApplyChange();
    }
    manager.SetActive(true);
  }
};

// Every control at rest: each slot is evaluated and nothing is queued.
void BM_TickAllMappedAtRest(benchmark::State& s) {
  auto f = std::make_unique<Fixture>();
  for (auto _ : s) benchmark::DoNotOptimize(f->manager.RunTick());
}
BENCHMARK(BM_TickAllMappedAtRest)->Unit(benchmark::kMicrosecond);

// Every button held for many ticks: still held, nothing to play.
void BM_TickAllButtonsHeld(benchmark::State& s) {
  auto f = std::make_unique<Fixture>();
  for (int n = 0; n < 32; ++n) f->state.rgbButtons[n] = 0x80;
  f->manager.RunTick();  // the press edges, played once
  for (auto _ : s) benchmark::DoNotOptimize(f->manager.RunTick());
}
BENCHMARK(BM_TickAllButtonsHeld)->Unit(benchmark::kMicrosecond);

void BM_ApplyChange(benchmark::State& s) {
  auto f = std::make_unique<Fixture>();
  for (auto _ : s) {
    f->manager.Lock().ApplyChange();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ApplyChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvo

BENCHMARK_MAIN();
