// Cost of the KV core per report with the OS layer reduced to counters:
// sleeps are recorded, not slept. Goal: at most 1 us per report.

#include <benchmark/benchmark.h>

#include "kvlib/calls.h"
#include "tests/kvlib/null_os.h"

namespace kelvo::kv {
namespace {

// Counts the reports and the time that would have been slept.
class CountingOs final : public testing::NullOs {
 public:
  CountingOs() { cursor = {960, 540}; }
  uint64_t reports = 0;
  uint64_t sleptMs = 0;

  // Each output route adds to the same counter, so reports counts whatever a call sends, whichever
  // route it takes.
  int deviceControl(KV_HANDLE, const uint8_t (&report)[16]) override {
    benchmark::DoNotOptimize(report);
    ++reports;
    return 1;
  }
  void sleep(uint32_t ms) override { sleptMs += ms; }
  void keyEvent(uint8_t, uint8_t, uint32_t) override { ++reports; }
  void mouseEvent(uint32_t, int32_t, int32_t, int32_t) override { ++reports; }
  void keyMessage(void*, bool, uint32_t, uint32_t, uint32_t) override { ++reports; }
};

// Times one send call per iteration on a context that lives for the whole run, so state left by
// one call carries into the next. The two make types are set before the loop, ahead of the first
// call.
template <typename Send>
void PerReport(benchmark::State& state, int32_t keyboardMakeType, int32_t mouseMakeType, Send send) {
  CountingOs os;
  KvState kvState;
  kvState.keyboardMakeType = keyboardMakeType;
  kvState.mouseMakeType = mouseMakeType;
  KvContext kv{os, kvState};
  for (auto _ : state) benchmark::DoNotOptimize(send(kv));
  // Items are reports, not calls, so the items rate stays comparable between calls that send
  // different numbers of reports. With 1,000 iterations and 4,000 reports, reports/iter shows 4,
  // and the time per report is a quarter of the iteration time.
  state.SetItemsProcessed(static_cast<int64_t>(os.reports));
  state.counters["reports/iter"] = static_cast<double>(os.reports) / static_cast<double>(state.iterations());
}

void KeyEventDriver(benchmark::State& state) {
  uint32_t release = 0;
  // The flag flips before it is passed, so successive calls get 1, 0, 1, 0 and both key directions
  // are timed in equal share.
  PerReport(state, 0, 0, [&](const KvContext& kv) { return CallVirtualKey(kv, nullptr, 0x41, release ^= 1); });
}
BENCHMARK(KeyEventDriver);

void KeyEventSystem(benchmark::State& state) {
  uint32_t release = 0;
  PerReport(state, 1, 0, [&](const KvContext& kv) { return CallVirtualKey(kv, nullptr, 0x25, release ^= 1); });
}
BENCHMARK(KeyEventSystem);

void MouseClickDriver(benchmark::State& state) {
  R_MouseAction click{};
  click.wType = 1;
  click.Button.ButtonType = 1;
  click.Button.ButtonFlags = 1;
  PerReport(state, 0, 0, [&](const KvContext& kv) { return CallMouseAction(kv, nullptr, &click); });
}
BENCHMARK(MouseClickDriver);

void MouseRawMoveDriver(benchmark::State& state) {
  VK_SENDKEY report{};
  report.MouRecord.LastX = 3;
  report.MouRecord.LastY = -2;
  PerReport(state, 0, 0, [&](const KvContext& kv) { return CallMouseReport(kv, nullptr, &report); });
}
BENCHMARK(MouseRawMoveDriver);

void MouseSteppedMoveDriver(benchmark::State& state) {
  // The braces zero the whole action first, so y stays 0 and the move is purely along x.
  R_MouseAction move{};
  move.wType = 0;
  move.Move.SimulateType = 2;
  move.Move.x = 100;
  PerReport(state, 0, 0, [&](const KvContext& kv) { return CallMouseAction(kv, nullptr, &move); });
}
BENCHMARK(MouseSteppedMoveDriver);

}  // namespace
}  // namespace kelvo::kv
