// Runs the real polling timer and reports how late its ticks come against
// the fixed schedule (p50, p99, max) and the CPU time the process used.
// Usage: timer_lateness [SECONDS] [INTERVAL_MS]   (default 10 s at 20 ms)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/dx_timer.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int interval = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 1000) : 20;
  using Clock = std::chrono::steady_clock;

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
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

  std::lock_guard lock(mutex);
  if (ticks.size() < 2) {
    std::puts("too few ticks");
    return 1;
  }
  // The schedule is fixed from the first tick on: tick n is due at first + n intervals.
  std::vector<double> late;
  for (std::size_t n = 1; n < ticks.size(); ++n) {
    const auto due = ticks[0] + std::chrono::milliseconds(static_cast<long long>(n) * interval);
    late.push_back(std::chrono::duration<double, std::milli>(ticks[n] - due).count());
  }
  std::sort(late.begin(), late.end());
  auto at = [&](double q) { return late[static_cast<std::size_t>(q * static_cast<double>(late.size() - 1))]; };
  std::printf("ticks %zu in %d s at %d ms\n", ticks.size(), seconds, interval);
  std::printf("lateness ms: p50 %.3f  p99 %.3f  max %.3f  (min %.3f)\n", at(0.5), at(0.99), late.back(), late.front());
  std::printf("cpu: %.3f s = %.3f %% of one core\n", cpuSeconds, 100.0 * cpuSeconds / seconds);
  return 0;
}
