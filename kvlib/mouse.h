#pragma once
// The mouse half of KV: action expansion into 16-byte reports, dispatch by
// mouse make type and the paced output step.

#include <cstdint>

#include "kvlib/kv_records.h"
#include "kvlib/kv_state.h"

namespace kelvo::kv {

// Expands an action into reports and dispatches each; the last report's
// result (1 for an empty relative move, 0 for unavailable motion types).
int SendMouseAction(const KvContext& kv, const R_MouseAction& action);

// Delivers a caller-built report: to the driver device with make type 0,
// through mouse_event with make type 1, paced as every report.
int SendMouseReport(const KvContext& kv, const R_Mouse& report);

// p * 65536 / extent + 1: a pixel position in the driver's absolute units.
int32_t NormalisedPosition(int32_t pixel, int32_t extent);

// Report count of a SimulateType 2 move along the leading axis.
int32_t SteppedMoveCount(int32_t extent, int32_t distance);

}  // namespace kelvo::kv
