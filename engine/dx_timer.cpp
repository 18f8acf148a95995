#include "engine/dx_timer.h"

#include <chrono>
#include <utility>

#include "platform/timing.h"

namespace kelvo {
namespace {

class SteadyClock final : public TTimerClock {
 public:
  std::uint32_t Now() override {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
  }

  bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const bool& signalled,
               std::optional<std::uint32_t> ms) override {
    auto isSignalled = [&] { return signalled; };
    if (!ms) {
      cv.wait(lock, isSignalled);
      return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(*ms), isSignalled);
  }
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
    std::optional<std::uint32_t> wait;  // empty: without limit
    if (enabled_ && onAsyncTimer_) {
      const std::uint32_t now = clock_->Now();
      auto remaining = static_cast<std::int32_t>(nextTick_ - now);  // wraps like timeGetTime
      if (remaining < 1) {
        if (-static_cast<std::int64_t>(remaining) > 10 * static_cast<std::int64_t>(interval_)) nextTick_ = now;
        remaining = 0;
      }
      wait = static_cast<std::uint32_t>(remaining);
    }
    // A zero wait is a timeout without waiting.
    const bool signalled = (wait && *wait == 0) ? false : clock_->WaitFor(lock, cv_, signalled_, wait);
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
