#pragma once
// Building mapping sets and script files for the engine tests.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/records.h"
#include "tests/platform/temp_folder.h"
#include "tools/kvtool/replay_harness.h"

namespace kelvo::test {

inline R_Action& AddAction(R_Virtual& slot, TActionKind kind, std::uint16_t param, std::u16string_view text = {}) {
  R_Action& action = slot.rf_List[slot.rf_Len++];
  action = R_Action{};
  action.rf_Kind = static_cast<std::uint8_t>(kind);
  action.rf_Param = param;
  for (std::size_t i = 0; i < text.size() && i + 1 < kActionTextLength; ++i) action.rf_Text[i] = text[i];
  return action;
}

inline void MapKey(R_Virtual& slot, std::uint16_t word) { AddAction(slot, TActionKind::akKey, word); }

// Slot of 1-based button n.
constexpr int ButtonSlot(int n) { return 15 + n; }

// Feeds JSON lines to a session; fails the test on a bad line.
inline void Feed(TReplaySession& session, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    TReplayInput input;
    if (auto error = ParseReplayLine(line, input)) throw std::runtime_error(line + ": " + *error);
    session.Tick(input);
  }
}

}  // namespace kelvo::test
