// Runs the real polling timer and reports how late its ticks come against
// the fixed schedule (p50, p99, max) and the CPU time the process used.
// With --hog, one busy thread per core competes with the timer at normal
// priority, as a game and its helpers would.
// Usage: timer_lateness [SECONDS] [INTERVAL_MS] [--hog]   (default 10 s at 20 ms)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/dx_timer.h"
#include "platform/timing.h"

namespace {

const char* Describe(kelvo::platform::TPriorityRaise raise) {
  switch (raise) {
    case kelvo::platform::TPriorityRaise::RealTime:
      return "real-time";
    case kelvo::platform::TPriorityRaise::Nice:
      return "negative nice";
    case kelvo::platform::TPriorityRaise::AboveNormal:
      return "above normal";
    case kelvo::platform::TPriorityRaise::None:
      break;
  }
  return "normal";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> positional;
  bool hog = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--hog") {
      hog = true;
    } else {
      positional.emplace_back(argv[i]);
    }
  }
  const int seconds = !positional.empty() ? std::max(1, std::atoi(positional[0].data())) : 10;
  const int interval = positional.size() > 1 ? std::clamp(std::atoi(positional[1].data()), 1, 1000) : 20;
  using Clock = std::chrono::steady_clock;

  // What the timer's thread gets, asked the same way from a thread of its own.
  kelvo::platform::TPriorityRaise raise{};
  std::thread([&] { raise = kelvo::platform::RaiseCurrentThreadPriority(); }).join();

  std::atomic<bool> stop{false};
  std::vector<std::jthread> hogs;
  if (hog) {
    for (unsigned n = std::max(1U, std::thread::hardware_concurrency()); n > 0; --n) {
      hogs.emplace_back([&] {
        volatile unsigned long spin = 0;
        while (!stop.load(std::memory_order_relaxed)) spin = spin + 1;
      });
    }
  }

  std::vector<Clock::time_point> ticks;
  ticks.reserve(static_cast<std::size_t>(seconds) * 1000 / static_cast<std::size_t>(interval) + 16);
  std::mutex mutex;
  const std::clock_t cpuStart = std::clock();
  {
    kelvo::TDXTimerEx timer;
    timer.SetInterval(static_cast<std::uint32_t>(interval));
    timer.SetOnAsyncTimer([&] {
      std::lock_guard lock(mutex);
      ticks.push_back(Clock::now());
    });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
  }
  stop = true;
  hogs.clear();
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

  std::lock_guard lock(mutex);
  if (ticks.size() < 2) {
    std::puts("too few ticks");
    return 1;
  }
  // The schedule is fixed from the first tick on: tick n is due at first + n
  // intervals. The first tick may itself be late, so the schedule's phase is
  // taken from the earliest tick of all.
  std::vector<double> late;
  for (std::size_t n = 1; n < ticks.size(); ++n) {
    const auto due = ticks[0] + std::chrono::milliseconds(static_cast<long long>(n) * interval);
    late.push_back(std::chrono::duration<double, std::milli>(ticks[n] - due).count());
  }
  const double phase = std::min(0.0, *std::min_element(late.begin(), late.end()));
  for (double& l : late) l -= phase;
  std::sort(late.begin(), late.end());
  auto at = [&](double q) { return late[static_cast<std::size_t>(q * static_cast<double>(late.size() - 1))]; };
  std::printf("ticks %zu in %d s at %d ms, timer thread at %s priority%s\n", ticks.size(), seconds, interval,
              Describe(raise), hog ? ", a busy thread on every core" : "");
  std::printf("lateness ms: p50 %.3f  p99 %.3f  max %.3f\n", at(0.5), at(0.99), late.back());
  if (!hog) std::printf("cpu: %.3f s = %.3f %% of one core\n", cpuSeconds, 100.0 * cpuSeconds / seconds);
  return 0;
}
