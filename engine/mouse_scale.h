#pragma once
// The script's mouse distance ("鼠标灵敏度") as a scale of every mouse
// movement, from sticks and buttons alike. The value the bundled scripts
// store, 50, moves the pointer exactly as far as the unscaled movement did
// (so existing scripts keep their feel); 100 moves it twice as far, 25 half
// as far. A script that never set the value (0) counts as 50.

#include <cstdint>

namespace kelvo {

inline constexpr std::uint16_t kNeutralMouseDistance = 50;
// The mouse slider's range: 0 is not offered, it would mean "50" again.
inline constexpr std::uint16_t kMinMouseDistance = 1;
inline constexpr std::uint16_t kMaxMouseDistance = 100;

// The distance a stored value means.
constexpr std::uint16_t MouseDistanceInEffect(std::uint16_t stored) {
  return stored == 0 ? kNeutralMouseDistance : stored;
}

// Scales one axis's movement tick by tick. What a small scale leaves below a
// whole pointer unit is carried to the next tick, so a slow setting still
// moves, only more slowly; the carry ends when the axis stops.
class TMouseScale {
 public:
  // `units`: this tick's movement at the neutral distance, in pointer units
  // (0 when the axis does not move). At the neutral distance the result is
  // `units` itself.
  constexpr std::int32_t Scale(std::int32_t units, std::uint16_t storedDistance) {
    if (units == 0) {
      carry_ = 0;
      return 0;
    }
    const std::int64_t total = std::int64_t{units} * MouseDistanceInEffect(storedDistance) + carry_;
    const std::int64_t whole = total / kNeutralMouseDistance;  // toward zero, as the unscaled division
    carry_ = total - whole * kNeutralMouseDistance;
    return static_cast<std::int32_t>(whole);
  }
  constexpr void Reset() { carry_ = 0; }

 private:
  std::int64_t carry_ = 0;
};

}  // namespace kelvo
