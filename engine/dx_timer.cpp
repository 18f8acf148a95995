#include "engine/dx_timer.h"

#include <chrono>
#include <utility>

#include "platform/timing.h"

namespace kelvo {
namespace {

class SteadyClock final : public TTimerClock {
 public:
  std::uint32_t Now() override { return static_cast<std::uint32_t>(Elapsed(Clock::now()).count()); }

  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const bool& signalled,
                 std::optional<std::uint32_t> tick) override {
    auto isSignalled = [&] { return signalled; };
    if (!tick) {
      cv.wait(lock, isSignalled);
      return true;
    }
    // The tick names a whole millisecond of the clock; its deadline is that
    // millisecond's exact start, not now plus a rounded-down remainder.
    const std::chrono::milliseconds elapsed = Elapsed(Clock::now());
    const auto ahead = static_cast<std::int32_t>(*tick - static_cast<std::uint32_t>(elapsed.count()));
    return cv.wait_until(lock, origin_ + elapsed + std::chrono::milliseconds(ahead), isSignalled);
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds Elapsed(Clock::time_point at) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at - origin_);
  }
  const Clock::time_point origin_ = Clock::now();
};

}  // namespace

std::shared_ptr<TTimerClock> SteadyTimerClock() { return std::make_shared<SteadyClock>(); }

TDXTimerEx::TDXTimerEx(std::shared_ptr<TTimerClock> clock) : clock_(std::move(clock)) {
  {
    std::lock_guard lock(mutex_);
    RestartLocked();
    signalled_ = false;  // created unsignalled
  }
  thread_ = std::thread([this] { Execute(); });
}

TDXTimerEx::~TDXTimerEx() {
  {
    std::lock_guard lock(mutex_);
    enabled_ = false;
    RestartLocked();
    terminated_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void TDXTimerEx::SetEnabled(bool value) {
  {
    std::lock_guard lock(mutex_);
    if (enabled_ == value) return;
    enabled_ = value;
    RestartLocked();
  }
  cv_.notify_all();
}

void TDXTimerEx::SetInterval(std::uint32_t value) {
  {
    std::lock_guard lock(mutex_);
    if (interval_ == value) return;
    interval_ = value;
    RestartLocked();
  }
  cv_.notify_all();
}

void TDXTimerEx::SetOnAsyncTimer(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    onAsyncTimer_ = std::move(callback);
    RestartLocked();
  }
  cv_.notify_all();
}

bool TDXTimerEx::Enabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

std::uint32_t TDXTimerEx::Interval() const {
  std::lock_guard lock(mutex_);
  return interval_;
}

void TDXTimerEx::RestartLocked() {
  startTickTime_ = clock_->Now();
  nextTick_ = startTickTime_ + interval_;
  signalled_ = true;
}

void TDXTimerEx::Execute() {
  platform::RaiseCurrentThreadPriority();
  const platform::TimerResolutionScope resolution;

  std::unique_lock lock(mutex_);
  while (!terminated_) {
    std::optional<std::uint32_t> until;  // empty: without limit
    bool due = false;
    if (enabled_ && onAsyncTimer_) {
      const std::uint32_t now = clock_->Now();
      const auto remaining = static_cast<std::int32_t>(nextTick_ - now);  // wraps like timeGetTime
      if (remaining < 1) {
        if (-static_cast<std::int64_t>(remaining) > 10 * static_cast<std::int64_t>(interval_)) nextTick_ = now;
        due = true;
      }
      until = nextTick_;
    }
    // A tick already due is a timeout without waiting.
    const bool signalled = due ? false : clock_->WaitUntil(lock, cv_, signalled_, until);
    if (signalled) {
      signalled_ = false;  // auto-reset: the schedule or the callback changed
      continue;
    }
    if (terminated_) break;
    nextTick_ += interval_;
    std::function<void()> callback = onAsyncTimer_;
    // The tick runs without the timer's lock, so setters never wait for it.
    lock.unlock();
    if (callback) callback();
    lock.lock();
  }
}

}  // namespace kelvo
