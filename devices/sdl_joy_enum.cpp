// Controller enumeration on SDL2 (Linux). The product GUID is built the way
// DirectInput builds it for USB and HID pads, so the hardware id, and with it
// the model, reads the same on both platforms ("028E045E" for an Xbox 360
// pad).

#include <SDL.h>

#include "devices/joy_enum.h"
#include "engine/device/sdl_subsystem.h"

namespace kelvo {
namespace {

TGuid GuidOfDevice(int index) {
  const Uint16 vendor = SDL_JoystickGetDeviceVendor(index);
  const Uint16 product = SDL_JoystickGetDeviceProduct(index);
  if (vendor != 0 || product != 0) return ProductGuid(vendor, product);
  // Without USB ids SDL's own GUID (bus, CRC of the name) still tells
  // different products apart.
  const SDL_JoystickGUID sdlGuid = SDL_JoystickGetDeviceGUID(index);
  return GuidFromBytes(sdlGuid.data);
}

}  // namespace

bool EnumerateJoysticks(TJoyList& list, void* context) {
  static_cast<void>(context);
  list.Clear();
  // Kept for the whole run: the check runs every second until a pad
  // arrives, and restarting SDL's joystick subsystem each time would rescan
  // every input device.
  static TSdlJoystickSubsystem sdl;
  if (!sdl.Ok()) return false;
  {
    TSdlJoystickLock lock;  // also picks up pads that came or went since the last check
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      const char* name = SDL_JoystickNameForIndex(i);
      list.AddJoy(name ? name : "", GuidOfDevice(i));
    }
  }
  return list.Count() > 0;
}

}  // namespace kelvo
