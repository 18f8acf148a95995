#include "engine/device/joystick_deadzone.h"

#include <algorithm>

namespace kelvo {

int TDeadZoneTable::Clamp(int value) { return std::clamp(value, 0, kMaxDeadZone); }

std::int32_t ApplyDeadZone(std::int32_t raw, int deadZone, int saturation) {
  const std::int64_t dz = std::clamp(deadZone, 0, kFullSaturation);
  const std::int64_t sat = std::clamp(saturation, 0, kFullSaturation);
  // The two halves differ by one count; measuring each against its own end
  // keeps both extremes reachable.
  const std::int64_t half = raw < 0 ? 32768 : 32767;
  const std::int64_t magnitude = raw < 0 ? -static_cast<std::int64_t>(raw) : raw;
  // Position along the half-range in hundredths of a percent, kept scaled by
  // `half` so no precision is lost before the comparison.
  const std::int64_t scaled = magnitude * kFullSaturation;
  std::int64_t out = 0;
  if (scaled <= dz * half) {
    out = 0;
  } else if (sat <= dz || scaled >= sat * half) {
    out = half;
  } else {
    out = (scaled - dz * half) / (sat - dz);
  }
  return static_cast<std::int32_t>(raw < 0 ? -out : out);
}

}  // namespace kelvo
