#pragma once
// Controllers for tests, as SDL's virtual joysticks: each model describes a
// real pad the way its Linux driver reports it through SDL (axis order, rest
// values, buttons, d-pad as a hat or as buttons, USB ids), so the device code
// under test meets what it meets on a user's machine.

#include <SDL.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/sdl_subsystem.h"

namespace kelvo::test {

struct TPadModel {
  std::string name;
  Uint16 vendor = 0;
  Uint16 product = 0;
  int axes = 0;
  int hats = 0;
  int buttons = 0;
  // Value of each axis while nobody touches the pad (sticks near the centre,
  // analogue triggers at the bottom of their range).
  std::array<Sint16, 8> rest{};
  bool rumble = false;
};

// Axis and button numbers of the Xbox pads as the xpad driver reports them
// through SDL (kernel event-code order).
namespace xpad {
inline constexpr int kLeftX = 0, kLeftY = 1, kLeftTrigger = 2, kRightX = 3, kRightY = 4, kRightTrigger = 5;
inline constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kLeftShoulder = 4, kRightShoulder = 5, kBack = 6, kStart = 7,
                     kGuide = 8, kLeftStick = 9, kRightStick = 10;
// The wireless receiver's d-pad (BTN_TRIGGER_HAPPY1..4).
inline constexpr int kDpadLeft = 11, kDpadRight = 12, kDpadUp = 13, kDpadDown = 14;
}  // namespace xpad

// Wired Xbox 360 pad (045E:028E) under xpad: axes X, Y, Z (left trigger),
// RX, RY, RZ (right trigger), triggers resting at -32768, the sticks a little
// off centre; eleven buttons; the d-pad as hat 0; rumble.
TPadModel Xbox360Pad();
// Xbox One pad (045E:02D1) under xpad: the same layout as the 360 pad.
TPadModel XboxOnePad();
// Xbox 360 wireless pad through its receiver (045E:0719) under xpad: the
// wired pad's axes and buttons, and the d-pad as buttons 11..14 (left,
// right, up, down) instead of a hat.
TPadModel Xbox360WirelessPad();
// A third-party pad in the wired 360 pad's layout whose ids no mapping knows
// (pid.codes' test id 1209:0001): read raw, triggers included.
TPadModel UnknownSixAxisPad();
// A plain USB pad with unknown ids (1209:0001): X, Y, Z, RZ (the right stick
// on Z and RZ), twelve buttons, the d-pad as hat 0, no rumble.
TPadModel GenericFourAxisPad();

// One attached virtual pad; detached again when destroyed. Keeps SDL's
// joystick subsystem running for its lifetime.
class TVirtualPad final {
 public:
  explicit TVirtualPad(const TPadModel& model);
  ~TVirtualPad();
  TVirtualPad(const TVirtualPad&) = delete;
  TVirtualPad& operator=(const TVirtualPad&) = delete;

  // Whether the pad is attached (SDL_GetError() tells why not).
  bool Ok() const { return joystick_ != nullptr && attached_; }
  // Whether SDL's mapping knows the pad as a game controller.
  bool IsGameController() const;
  // SDL's mapping string for the pad, empty when it has none.
  std::string Mapping() const;

  // Inputs, as the pad's driver would report them. Each takes SDL's joystick
  // lock, so they may run while another thread reads the pad.
  void SetAxis(int axis, Sint16 value);
  void SetButton(int button, bool down);
  void SetHat(int hat, Uint8 value);
  // Every axis back to its rest value, every button up, every hat centred.
  void Release();

  // Unplugs the pad (the handle stays open, as a program's would).
  void Detach();

  // The rumble requests the pad received (a pad with rumble only), in order:
  // the two motors' speeds, 0..65535 (low-frequency first).
  struct TRumble {
    Uint16 low, high;
    bool operator==(const TRumble&) const = default;
  };
  std::vector<TRumble> Rumbles() const;

 private:
  int DeviceIndex() const;

  static int Rumble(void* self, Uint16 low, Uint16 high);

  TSdlJoystickSubsystem sdl_;
  mutable std::mutex rumbleMutex_;
  std::vector<TRumble> rumbles_;  // guarded by rumbleMutex_
  TPadModel model_;
  SDL_Joystick* joystick_ = nullptr;
  bool attached_ = false;
};

}  // namespace kelvo::test
