#pragma once
// The one table of the 48 slots: index, record field, state number and the
// mapping page's control tag and label. The engine, the editor and the 360
// page all read it from here.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/script/records.h"

namespace kelvo {

// Which controller input presses a slot.
enum class TSlotSource : std::uint8_t {
  AxisY,   // lY
  AxisX,   // lX
  AxisZ,   // lZ
  AxisRz,  // Rz' (lRy when lRy is past the threshold, otherwise lRz)
  Hat,     // first point-of-view control
  Button,  // rgbButtons
};

struct TSlotInfo {
  int index;               // 0..47
  std::string_view field;  // record field, e.g. "rf_POV[1]"
  TDXInputState state;     // index + 1
  TSlotSource source;
  int direction;           // axes: -1 below, +1 above; hat: hundredths of a degree; button: 0-based number
  int editorTag;           // mapping page tag, -1 when the page has no control for it
  std::string_view label;  // mapping page label, empty when none
};

// Axis threshold on the -32768..32767 range, compared strictly.
inline constexpr int kAxisThreshold = 3276;

// The hat directions (bit d = direction d: 0 up, 1 up-right, 2 right, ...,
// 7 up-left; slot 8 + d) that a hat value presses. In arrow mode a diagonal
// presses its two neighbours instead; the polling manager's reports always
// read the hat that way. Values that are not a multiple of 4500 below 36000
// (centred included) press nothing.
constexpr unsigned HatDirections(std::uint32_t h, bool arrow) {
  if (h >= 36000 || h % 4500 != 0) return 0;
  const unsigned d = h / 4500;
  if (d % 2 == 0 || !arrow) return 1u << d;
  return 1u << (d - 1) | 1u << ((d + 1) % 8);
}

// The right stick's vertical as the engine reads it for slots 6 and 7:
// lRy while lRy is past the threshold, lRz otherwise. Many pads (what
// DirectInput calls Rx/Ry pads) move Ry with the right stick's vertical and
// have no Rz at all; read from lRz alone, their right stick up and down would
// drive nothing. A pad that moves Rz with it (the layout the slots assume,
// and how the SDL device and XInput pads fill the state) rests Ry and keeps
// its lRz.
constexpr std::int32_t RightStickVertical(std::int32_t lRy, std::int32_t lRz) {
  return lRy < -kAxisThreshold || lRy > kAxisThreshold ? lRy : lRz;
}

const std::array<TSlotInfo, kSlotCount>& SlotTable();
const TSlotInfo& SlotInfo(int index);

// The slot whose editor tag is `tag`, if any.
std::optional<int> SlotOfEditorTag(int tag);

}  // namespace kelvo
