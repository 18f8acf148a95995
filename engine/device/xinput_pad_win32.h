#pragma once
// Pads that are XInput devices (an Xbox 360 pad and its kin), read through
// the system's own XInput instead of DirectInput (Windows only).
//
// DirectInput presents such a pad in its compatibility shape: left stick X/Y,
// right stick Rx/Ry and both triggers on one Z axis (pulling both cancels).
// Read that way, the right stick's X would drive nothing and the triggers
// would fire the right-stick slots. Through XInput the controls come apart,
// and they are filled by meaning as the SDL device fills a known pad on
// Linux, so a script means the same on both systems:
//   left stick               -> lX, lY   (down positive, as DirectInput)
//   right stick              -> lZ, lRz
//   left, right trigger      -> rglSlider[0], rglSlider[1], -32768 released,
//                               32767 pulled
//   d-pad                    -> rgdwPOV[0]; hats 1..3 centred
//   buttons                  -> A 1, B 2, X 3, Y 4, LB 5, RB 6, Back 7,
//                               Start 8, left stick 9, right stick 10,
//                               guide 11
// XInput has no dead zone of its own: the device's dead zones are applied
// here, per field offset, as DirectInput applies DIPROP_DEADZONE.
//
// The library is the system's xinput1_4.dll, else xinput9_1_0.dll, loaded by
// full path from the system folder: our own xinput1_3.dll reads pads with
// this code too, and must never load itself.

#include <windows.h>

#include <memory>

#include "engine/device/joystick.h"
#include "engine/device/joystick_deadzone.h"

namespace kelvo {

// Whether the HID device behind a DirectInput device is an XInput device:
// its device path (`devicePath`, DIPROP_GUIDANDPATH; may be empty) or the
// name of a raw-input HID device with the same vendor and product id
// (`vidPid`: the product GUID's Data1, product id high, vendor id low)
// carries "IG_", the mark Windows gives XInput devices.
bool IsXInputDevice(const wchar_t* devicePath, DWORD vidPid);

// Data-format offsets of the fields an XInput pad fills with axes.
bool IsXInputAxisOffset(int obj);

class TXInputPad final {
 public:
  // The system's XInput and the first connected user (0..3); null when the
  // library is missing or no XInput pad is connected.
  static std::unique_ptr<TXInputPad> Open();
  ~TXInputPad();
  TXInputPad(const TXInputPad&) = delete;
  TXInputPad& operator=(const TXInputPad&) = delete;

  // Fills `js` by meaning with the dead zones of `deadZones` applied.
  // kS_OK, or DirectInput's "input lost" result when the pad is gone
  // (`js` untouched then).
  THResult Read(TJoyState& js, const TDeadZoneTable& deadZones) const;
  // Motor speeds 0..65535 (left: the heavy one); 0, 0 stops.
  void Vibrate(WORD left, WORD right) const;

  DWORD User() const { return user_; }

 private:
  struct TState {
    DWORD packet;
    WORD buttons;
    BYTE leftTrigger, rightTrigger;
    SHORT thumbLX, thumbLY, thumbRX, thumbRY;
    DWORD reserved;  // ordinal 100 may write four bytes past XINPUT_STATE
  };
  // XINPUT_STATE's layout, and room for the longer state of ordinal 100.
  static_assert(sizeof(TState) == 20);
  struct TVibration {
    WORD left, right;
  };
  using TGetState = DWORD(WINAPI*)(DWORD, TState*);
  using TSetState = DWORD(WINAPI*)(DWORD, TVibration*);

  TXInputPad(TGetState getState, TSetState setState, DWORD user)
      : getState_(getState), setState_(setState), user_(user) {}

  TGetState getState_;
  TSetState setState_;
  DWORD user_;
};

}  // namespace kelvo
