#pragma once
// The sends of the background family: the keyboard and mouse exports run on
// the devices that BackKeyboardInit / BackMouseInit opened.

#include <cstdint>

#include "kvlib/kv_state.h"

namespace kelvo::kv {

// Init: the keyboard block, then the mouse block when that succeeded.
int BackInit(const KvContext& kv);
// End: the mouse block, then the keyboard block; always 0.
int BackEnd(const KvContext& kv);

int BackKeyPress(const KvContext& kv, uint32_t virtualKey, int32_t count);
int BackKeyDown(const KvContext& kv, uint32_t virtualKey, int32_t count);
int BackKeyUp(const KvContext& kv, uint32_t virtualKey, int32_t count);
// buttonMask: 1 left, 2 right, 4 middle (a click of each).
int BackClick(const KvContext& kv, uint16_t buttonMask, int32_t count);
int BackDoubleClick(const KvContext& kv, int32_t count);
// buttonFlags: one press or release (0x0001 left down, 0x0002 left up, ...).
int BackButton(const KvContext& kv, uint16_t buttonFlags, int32_t count);
int BackMove(const KvContext& kv, int32_t x, int32_t y, bool absolute);
int BackWheel(const KvContext& kv, int32_t clicks);

}  // namespace kelvo::kv
