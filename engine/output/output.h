#pragma once
// The three sends through which the engine produces input. TKeyMouse binds
// them to the KV library; the replay harness and the tests record them.

#include <cstdint>

#include "kvlib/kv_records.h"

namespace kelvo {

class TOutput {
 public:
  virtual ~TOutput() = default;

  // One key press (up false) or release (up true) by virtual-key code.
  virtual void SendMsVirtualSingleKey(std::uint8_t virtualKey, bool up) = 0;
  // A mouse button or wheel action (R_MouseAction with wType 1 or 2).
  virtual void SendMouseKey(const R_MouseAction& action) = 0;
  // A relative mouse move (LastX/LastY of the mouse report).
  virtual void SendMouseMove(const VK_SENDKEY& move) = 0;
};

}  // namespace kelvo
