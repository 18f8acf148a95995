#pragma once
// Slots as the editors meet them in an editing set.

#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/script/records.h"

namespace kelvo::test {

// A slot whose list holds `actions` (kind, param) in order.
inline R_Virtual SlotOf(std::initializer_list<std::pair<TActionKind, std::uint16_t>> actions) {
  R_Virtual v;
  std::memset(&v, 0, sizeof v);
  for (const auto& [kind, param] : actions) {
    v.rf_List[v.rf_Len].rf_Kind = static_cast<std::uint8_t>(kind);
    v.rf_List[v.rf_Len].rf_Param = param;
    ++v.rf_Len;
  }
  return v;
}

}  // namespace kelvo::test
