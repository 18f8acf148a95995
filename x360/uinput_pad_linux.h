#pragma once
// The uinput side of the virtual 360 pad (Linux only).

#include <memory>

#include "x360/virtual360_pad.h"

namespace kelvo {

// A pad device over an open file descriptor (a created uinput device; a pipe
// or file in tests), which it owns: events are written as the kernel's
// input_event records. `destroy`: remove the uinput device when it goes.
std::unique_ptr<TPadDevice> PadDeviceOnFd(int fd, bool destroy);

// The set-up requests as ioctls on a uinput descriptor.
std::unique_ptr<TPadSetup> UinputSetup(int fd);

}  // namespace kelvo
