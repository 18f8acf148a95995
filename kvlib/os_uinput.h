#pragma once
// The uinput side of the Linux driver route: virtual devices and the writer
// that turns translated events into the kernel's input_event records.

#include <span>

#include "kvlib/evdev_map.h"

namespace kelvo::kv {

enum class UinputKind { keyboard, relativeMouse, absolutePointer };

inline constexpr const char* kUinputPath = "/dev/uinput";

// True when the uinput node can be opened for writing (what starting the
// "driver" means on Linux).
bool UinputAvailable();
// Creates a virtual device; the file descriptor, or -1.
int CreateUinputDevice(UinputKind kind);
// Destroys the device and closes the descriptor.
void DestroyUinputDevice(int fd);
// Writes the events as input_event records to fd (a uinput device, or a pipe
// or file in tests); true when every byte was written.
bool WriteInputEvents(int fd, std::span<const EvdevEvent> events);

}  // namespace kelvo::kv
