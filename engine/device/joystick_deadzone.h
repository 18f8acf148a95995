#pragma once
// Dead zones of the controller device, shared by both backends: the table of
// per-offset values that SetDeadZone keeps, and the axis shaping that
// DirectInput does in its driver for DIPROP_DEADZONE, which the SDL backend
// has to do itself.

#include <array>
#include <cstdint>

namespace kelvo {

// Highest dead zone the device accepts, in hundredths of a percent of the
// axis half-range (32.76 %).
inline constexpr int kMaxDeadZone = 3276;
// Saturation DirectInput uses unless told otherwise: full deflection only at
// the end of the axis.
inline constexpr int kFullSaturation = 10000;

// What SetDeadZone remembers per data-format byte offset 0..271: the value
// set on that object, or -1 when the device refused it (not an axis).
class TDeadZoneTable final {
 public:
  static constexpr int kOffsets = 272;
  // Offset 271 is never set: a 4-byte object cannot start there.
  static constexpr int kLastSettable = 270;

  TDeadZoneTable() { values_.fill(0); }

  // Whether `obj` is an offset that SetDeadZone acts on.
  static bool Settable(int obj) { return obj >= 0 && obj <= kLastSettable; }
  // `value` limited to 0..kMaxDeadZone.
  static int Clamp(int value);

  void Store(int obj, int value) {
    if (obj >= 0 && obj < kOffsets) values_[static_cast<std::size_t>(obj)] = value;
  }
  // The stored value, or -1 for an offset outside the table.
  int Get(int obj) const { return obj >= 0 && obj < kOffsets ? values_[static_cast<std::size_t>(obj)] : -1; }

 private:
  std::array<int, kOffsets> values_;
};

// An axis reading of -32768..32767 shaped the way DirectInput reports an axis
// with range -32768..32767, `deadZone` and `saturation` (both 0..10000 of the
// half-range): inside the dead zone the axis reads centred (0); beyond the
// saturation it reads the end of its range; between the two it rises linearly
// from centre to end. A negative dead zone counts as none.
std::int32_t ApplyDeadZone(std::int32_t raw, int deadZone, int saturation = kFullSaturation);

}  // namespace kelvo
