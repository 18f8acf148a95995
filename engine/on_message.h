#pragma once
// TOnMessage: how the device layer, the engine and the output layer report a
// failure or a script switch. Callers test it for presence before calling.

#include <functional>
#include <string_view>

namespace kelvo {

using TOnMessage = std::function<void(std::string_view text)>;

// The engine's text after each script switch, followed by the script's name.
inline constexpr std::string_view kScriptInUseText = "当前的脚本是：";

inline void Report(const TOnMessage& onMessage, std::string_view text) {
  if (onMessage) onMessage(text);
}

}  // namespace kelvo
