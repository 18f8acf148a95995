#pragma once
// The one process-wide reference to the controller device. The polling
// manager installs the device before its timer starts and takes it back after
// the timer thread has ended, so the timer thread only ever sees a complete
// device; the device's own callbacks may reach it the same way.

#include <memory>

#include "engine/device/joystick.h"

namespace kelvo {

// The installed device, or null. Safe to call from any thread; the pointer
// stays valid until TakeJoyDevice/InstallJoyDevice replaces it, which the
// owner does only while no reader runs.
TJoyDevice* CurrentJoyDevice();

// Installs `device` as the reference (the previous one, if any, is freed).
void InstallJoyDevice(std::unique_ptr<TJoyDevice> device);

// Clears the reference and hands the device back to the caller to free.
std::unique_ptr<TJoyDevice> TakeJoyDevice();

}  // namespace kelvo
