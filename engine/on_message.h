#pragma once
// TOnMessage: how the device layer, the engine and the output layer report a
// failure or a script switch. Callers test it for presence before calling.

#include <functional>
#include <string_view>

namespace kelvo {

using TOnMessage = std::function<void(std::string_view text)>;

inline void Report(const TOnMessage& onMessage, std::string_view text) {
  if (onMessage) onMessage(text);
}

}  // namespace kelvo
