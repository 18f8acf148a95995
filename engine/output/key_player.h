#pragma once
// The key player and the mouse record builders: how one action becomes sends
// into the output.

#include <cstdint>

#include "engine/output/output.h"
#include "engine/script/records.h"

namespace kelvo {

// Plays key word `word` (virtual key, right-hand flag, Shift/Ctrl/Alt) as the
// control type says: modifiers in table order before the key on a press, the
// key and then the modifiers in reverse order on a release.
void PlayKey(TOutput& output, std::uint16_t word, TControlType type);

// Builds the 16-byte mouse records.
namespace TMouseControl {
// `pressId`: 0 left, 1 right, 2 middle.
void MouseClick(TOutput& output, std::uint16_t pressId, TControlType type);
void MouseMove(TOutput& output, std::int32_t x, std::int32_t y);
void MouseWheel(TOutput& output, std::int16_t value);
}  // namespace TMouseControl

}  // namespace kelvo
