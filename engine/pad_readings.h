#pragma once
// The latest state the polling manager read from the controller, kept for a
// window that shows it (the pad test): the polling thread stores each read,
// the main thread takes a copy when it repaints. Nothing opens the device a
// second time; a reader sees exactly what the mappings see.

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/device/joystick.h"

namespace kelvo {

// The stick axes by their meaning, in TJoyState's order of data-format
// offsets: left stick lX, lY; right stick lZ, lRz (as the mappings read
// them); the triggers rglSlider[0], rglSlider[1].
inline constexpr std::array<int, 6> kShownAxisOffsets = {0, 4, 8, 20, 24, 28};

struct TPadReading {
  TJoyState state{};
  // Dead zone of each axis of kShownAxisOffsets as the device applies it (in
  // hundredths of a percent of the half range), -1 where it has none.
  std::array<int, 6> deadZone{-1, -1, -1, -1, -1, -1};
  std::uint64_t reads = 0;  // successful reads so far; 0: none yet
};

class TPadReadings final {
 public:
  TPadReadings() = default;
  TPadReadings(const TPadReadings&) = delete;
  TPadReadings& operator=(const TPadReadings&) = delete;

  // Polling thread: one successful read.
  void Store(const TJoyState& state, const std::array<int, 6>& deadZone) {
    std::lock_guard lock(mutex_);
    latest_.state = state;
    latest_.deadZone = deadZone;
    ++latest_.reads;
  }
  // Any thread: a copy of the latest read.
  TPadReading Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
  }

 private:
  mutable std::mutex mutex_;
  TPadReading latest_;
};

}  // namespace kelvo
