#pragma once
// Scripts as JSON, the form in which users share them:
// {"mouseDistance": N, "interval": N, "slots": [{"slot": 0..47, "autoRepeat": bool, "vibrate": bool,
//   "actions": [{"kind": "mouseMove", "direction": "up|down|left|right"} | {"kind": "key", "key": N} |
//               {"kind": "mouseButton", "button": "left|right|middle"} | {"kind": "delay", "ms": N} |
//               {"kind": "loadScript", "path": "sub\\name.kv"}]}]}

#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_codec.h"

namespace kelvo {

// JSON text of `data`: only slots with rf_Len > 0. Actions the schema cannot
// express (kinds other than the five, parameters out of range) are left out
// and described in `warnings`.
std::string ScriptToJson(const TScriptData& data, std::vector<std::string>& warnings);

// Fills `out`, which must be freshly cleared, from JSON text. Unknown members
// or kinds, numbers out of range, more than 20 actions, a path over 254
// characters or one that leaves the script folder: false, with `error`
// naming the place.
bool ScriptFromJson(std::string_view text, TScriptData& out, std::string& error);

// Inputs larger than this are refused unread.
inline constexpr std::size_t kMaxScriptJsonSize = 4u << 20;

}  // namespace kelvo
