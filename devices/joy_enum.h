#pragma once
// Enumeration of the attached game controllers into a controller list. Its
// backend (dinput_joy_enum.cpp or sdl_joy_enum.cpp) is the one of the
// controller device, chosen in cmake/KelvoControllerBackend.cmake.

#include "devices/joy_list.h"

namespace kelvo {

// Clears `list`, then adds every attached game controller (product name and
// product GUID) to it. True when at least one is attached. `context` is the
// main window (unused by the SDL backend). A failure of the system's
// controller API gives an empty list and false.
bool EnumerateJoysticks(TJoyList& list, void* context);

}  // namespace kelvo
