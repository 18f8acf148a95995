// How long after a controller button moves does its key reach a program?
// Runs on an X display (xvfb-run): an SDL virtual pad drives the real device
// code, polling manager, engine and output library on its system-input route
// (XTest), and a window of this program, focused and under the pointer,
// notes when each key and button event arrives.
//
// For each case it prints p50, p99 and max of
//   total:  arrival - state change (includes waiting for the next tick)
//   beyond: arrival - start of the tick that saw the change
// A chord's "beyond" includes the library's own pacing between the keys,
// reported on its own as the gap between Ctrl and A.
// Usage: input_latency [TRIALS]   (default 100 per case and interval)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/latency_x11_receiver.h"
#include "engine/device/joystick.h"
#include "engine/joy_manager.h"
#include "engine/messages.h"
#include "engine/output/key_mouse.h"
#include "platform/dynamic_library.h"
#include "tests/support/system_route_library.h"
#include "tests/support/virtual_pad.h"

namespace {

using namespace kelvo;
using Clock = std::chrono::steady_clock;
using bench::TArrivalKind;
using bench::TX11Receiver;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// ---- the engine's side ------------------------------------------------------

class TNoTarget final : public MessageTarget {
 public:
  void post(TMessage) override {}
  void send(const TMessage&) override {}
};

// The device that reads the pad, noting when each read starts: the tick that
// saw a change is the first one to start after it.
class TStampingDevice final : public TJoyDevice {
 public:
  TStampingDevice(std::unique_ptr<TJoyDevice> device, std::mutex& mutex, std::vector<Clock::time_point>& reads)
      : device_(std::move(device)), mutex_(mutex), reads_(reads) {}
  void Init() override { device_->Init(); }
  bool Ready() const override { return device_->Ready(); }
  THResult UpdateInputState(TJoyState& js) override {
    {
      std::lock_guard lock(mutex_);
      reads_.push_back(Clock::now());
    }
    return device_->UpdateInputState(js);
  }
  void SetDeadZone(int obj, int value) override { device_->SetDeadZone(obj, value); }
  void SetFFB(int x, int y) override { device_->SetFFB(x, y); }

 private:
  std::unique_ptr<TJoyDevice> device_;
  std::mutex& mutex_;
  std::vector<Clock::time_point>& reads_;
};

void MapSlot(R_Virtual& slot, std::initializer_list<std::pair<TActionKind, std::uint16_t>> actions) {
  slot = R_Virtual{};
  int n = 0;
  for (const auto& [kind, param] : actions) {
    slot.rf_List[n].rf_Kind = static_cast<std::uint8_t>(kind);
    slot.rf_List[n].rf_Param = param;
    ++n;
  }
  slot.rf_Len = n;
}

// ---- figures ----------------------------------------------------------------

struct TSeries {
  std::vector<double> total, beyond;
};

void Print(const char* name, int interval, TSeries& s, bool withBeyond = true) {
  auto line = [&](const char* what, std::vector<double>& v) {
    if (v.empty()) {
      std::printf("%-10s %2d ms  %-7s no events arrived\n", name, interval, what);
      return;
    }
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]; };
    std::printf("%-10s %2d ms  %-7s p50 %6.3f  p99 %6.3f  max %6.3f ms  (n %zu)\n", name, interval, what, at(0.5),
                at(0.99), v.back(), v.size());
  };
  line("total", s.total);
  if (withBeyond) line("beyond", s.beyond);
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 10000) : 100;
  TX11Receiver receiver;
  if (!receiver.Ok()) {
    std::fputs("input_latency: needs an X display (run under xvfb-run)\n", stderr);
    return 1;
  }
  std::error_code ec;
  const auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  auto library = platform::LoadDynamicLibrary(folder / KvLibraryFileName());
  if (!library) {
    std::fprintf(stderr, "input_latency: no output library in %s\n", folder.string().c_str());
    return 1;
  }
  auto keyMouse = std::make_unique<TKeyMouse>();
  keyMouse->Enable(std::make_unique<test::TSystemRouteLibrary>(std::move(library)), folder, true);
  if (!keyMouse->Enabled()) {
    std::fputs("input_latency: the output library did not start\n", stderr);
    return 1;
  }

  test::TVirtualPad pad(test::Xbox360Pad());
  if (!pad.Ok()) {
    std::fprintf(stderr, "input_latency: no virtual pad: %s\n", SDL_GetError());
    return 1;
  }

  std::mutex readsMutex;
  std::vector<Clock::time_point> reads;
  TNoTarget target;
  TJoyManagerOptions options;
  options.target = &target;
  options.output = std::move(keyMouse);
  options.scriptFolder = std::filesystem::temp_directory_path();
  options.createDevice = [&](void*) {
    return std::make_unique<TStampingDevice>(CreateJoyDevice(nullptr), readsMutex, reads);
  };
  TJoyManager manager(std::move(options));
  {
    auto sets = manager.Lock();
    sets.InitAll();
    // Buttons 1, 2 and 3 of the pad (A, B, X): a key, Ctrl+A, the left mouse button.
    MapSlot(*sets.GetKey(16), {{TActionKind::akKey, 0x41}});
    MapSlot(*sets.GetKey(17), {{TActionKind::akKey, 0x11}, {TActionKind::akKey, 0x41}});
    MapSlot(*sets.GetKey(18), {{TActionKind::akMouseButton, mbLeft}});
    sets.ApplyChange();
  }

  struct TCase {
    const char* name;
    int button;
    TArrivalKind kind;
    unsigned detail;
    bool down;
  };
  const TCase cases[] = {
      {"press", test::xpad::kA, TArrivalKind::KeyDown, receiver.KeyA(), true},
      {"release", test::xpad::kA, TArrivalKind::KeyUp, receiver.KeyA(), false},
      {"Ctrl+A", test::xpad::kB, TArrivalKind::KeyDown, receiver.KeyA(), true},
      {"mouse", test::xpad::kX, TArrivalKind::ButtonDown, 1, true},
  };

  std::mt19937 rng(1);
  for (const int interval : {10, 20}) {
    manager.SetActive(false);
    manager.SetJoySleep(static_cast<std::uint16_t>(interval));
    manager.SetActive(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<double> chordGap;
    for (const TCase& c : cases) {
      TSeries series;
      int lost = 0;
      for (int t = 0; t < trials; ++t) {
        if (!c.down) {  // a release is measured from a held button
          pad.SetButton(c.button, true);
          receiver.Clear();
          if (!receiver.Await(TArrivalKind::KeyDown, c.detail)) continue;
        }
        // Changes fall anywhere within a tick, as a player's do.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, interval * 1000)(rng)));
        receiver.Clear();
        const auto changed = Clock::now();
        pad.SetButton(c.button, c.down);
        const auto arrival = receiver.Await(c.kind, c.detail);
        if (c.down) pad.SetButton(c.button, false);
        if (!arrival) {
          ++lost;
          continue;
        }
        std::optional<Clock::time_point> tick;
        {
          std::lock_guard lock(readsMutex);
          const auto it = std::lower_bound(reads.begin(), reads.end(), changed);
          if (it != reads.end()) tick = *it;
        }
        series.total.push_back(Ms(arrival->at - changed));
        if (tick) series.beyond.push_back(Ms(arrival->at - *tick));
        if (c.button == test::xpad::kB) {
          if (const auto ctrl = receiver.Await(TArrivalKind::KeyDown, receiver.KeyCtrl()))
            chordGap.push_back(Ms(arrival->at - ctrl->at));
        }
        // The next trial starts with everything up again.
        if (c.down) {
          receiver.Await(c.kind == TArrivalKind::ButtonDown ? TArrivalKind::ButtonUp : TArrivalKind::KeyUp, c.detail);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
      }
      Print(c.name, interval, series);
      if (lost > 0) std::printf("%-10s %2d ms  %d of %d never arrived\n", c.name, interval, lost, trials);
    }
    TSeries gap{chordGap, {}};
    Print("Ctrl-A gap", interval, gap, false);
  }
  manager.SetActive(false);
  return 0;
}
