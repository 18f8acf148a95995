#pragma once
// The controller device as the polling manager sees it. Two backends build
// behind it: DirectInput 8 on Windows (dinput_joystick.cpp, with XInput for
// Xbox-style pads) and SDL2 on Linux (sdl_joystick.cpp), chosen together with
// the enumeration of devices/joy_enum.h in cmake/KelvoControllerBackend.cmake;
// tests use a scripted device.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/on_message.h"

namespace kelvo {

// Byte-for-byte the shape of DirectInput's DIJOYSTATE2 (272 bytes), so the
// DirectInput backend reads straight into it and the data-format offsets of
// SetDeadZone mean the same on both platforms.
struct TJoyState {
  std::int32_t lX, lY, lZ;
  std::int32_t lRx, lRy, lRz;
  std::int32_t rglSlider[2];
  std::uint32_t rgdwPOV[4];      // hundredths of a degree clockwise from up; 0xFFFFFFFF centred
  std::uint8_t rgbButtons[128];  // 0x80 pressed
  std::int32_t lVX, lVY, lVZ, lVRx, lVRy, lVRz;
  std::int32_t rglVSlider[2];
  std::int32_t lAX, lAY, lAZ, lARx, lARy, lARz;
  std::int32_t rglASlider[2];
  std::int32_t lFX, lFY, lFZ, lFRx, lFRy, lFRz;
  std::int32_t rglFSlider[2];
};
static_assert(sizeof(TJoyState) == 272);
static_assert(offsetof(TJoyState, rgdwPOV) == 32);
static_assert(offsetof(TJoyState, rgbButtons) == 48);

inline constexpr std::uint32_t kPovCentred = 0xFFFFFFFFu;

// Strength of a motor at full vibration (the engine's Range).
inline constexpr int kFullVibration = 1000;

// Reported when no attached pad offers force feedback and a plain one is
// opened instead, as most pads are: the way on, not a failure.
inline constexpr std::string_view kOpeningPlainDevice = "无法创建力反馈设备, 继续创建普通设备";

// HRESULT values the manager distinguishes.
using THResult = std::int32_t;
inline constexpr THResult kS_OK = 0;
inline constexpr THResult kE_FAIL = static_cast<THResult>(0x80004005u);

class TJoyDevice {
 public:
  virtual ~TJoyDevice() = default;

  // Opens and prepares the first controller; afterwards Ready() tells whether
  // one is open (the Windows device's bJoy).
  virtual void Init() = 0;
  virtual bool Ready() const = 0;

  // Fills `js` with the current state. kS_OK on success; a failure result
  // (E_FAIL when no device is open, or the backend's error) leaves `js` as
  // the backend left it and means the controller could not be read.
  virtual THResult UpdateInputState(TJoyState& js) = 0;

  // Dead zone of one data-format byte offset (0..270), limited to 0..3276.
  virtual void SetDeadZone(int obj, int value) = 0;

  // Vibration of the two motors (x the left, heavy one; y the right, light
  // one), 0..kFullVibration each; (0, 0) stops it. The polling thread renews
  // a running vibration once a tick, so a backend whose rumble lasts a set
  // time keeps it going only while it is renewed. A pad that cannot vibrate
  // ignores it.
  virtual void SetFFB(int x, int y) = 0;

  // The dead zone that SetDeadZone stored for a data-format offset (0..271),
  // or -1 when the device refused it or the offset is outside the format.
  virtual int DeadZone(int obj) const {
    static_cast<void>(obj);
    return -1;
  }

  TOnMessage OnMessage;
};

// The platform's device (DirectInput on Windows, SDL2 elsewhere). Defined by
// the backend that the build picks.
std::unique_ptr<TJoyDevice> CreateJoyDevice(void* ownerWindow);

}  // namespace kelvo
