// The controller device on SDL2's joystick API (Linux). It behaves like the
// DirectInput device of dinput_joystick.cpp and fills the same DIJOYSTATE2
// shape, so the polling manager and the engine cannot tell them apart.
//
// Mapping of an SDL joystick onto TJoyState:
//   axes 0..5 (SDL's order)  -> lX, lY, lZ, lRx, lRy, lRz (offsets 0..20)
//   axes 6..7                -> rglSlider[0..1]          (offsets 24, 28)
//   hats 0..3                -> rgdwPOV[0..3]: hundredths of a degree clockwise
//                               from up (up 0, right 9000, down 18000, left
//                               27000, diagonals between); centred and absent
//                               hats read 0xFFFFFFFF as DirectInput reports
//                               them (the manager takes four zero hats for a
//                               lost controller, so an absent hat must not
//                               read 0)
//   buttons 0..127           -> rgbButtons[0..127]: 0x80 pressed, 0x00 not
// Everything else stays zero. Dead zones are applied here, per axis offset,
// the way DirectInput applies DIPROP_DEADZONE (joystick_deadzone.h).

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/device/joystick.h"
#include "engine/device/joystick_deadzone.h"
#include "engine/device/sdl_subsystem.h"

namespace kelvo {
namespace {

// DirectInput's "input lost" result, what a DirectInput read returns for an
// unplugged controller.
constexpr THResult kDIERR_INPUTLOST = static_cast<THResult>(0x8007001Eu);

constexpr int kAxisOffsets[] = {0, 4, 8, 12, 16, 20, 24, 28};
constexpr int kAxisCount = static_cast<int>(std::size(kAxisOffsets));
constexpr int kHatCount = 4;
constexpr int kButtonCount = 128;

std::uint32_t HatToPov(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return kPovCentred;
  }
}

std::int32_t* AxisField(TJoyState& js, int axis) {
  switch (axis) {
    case 0:
      return &js.lX;
    case 1:
      return &js.lY;
    case 2:
      return &js.lZ;
    case 3:
      return &js.lRx;
    case 4:
      return &js.lRy;
    case 5:
      return &js.lRz;
    case 6:
      return &js.rglSlider[0];
    default:
      return &js.rglSlider[1];
  }
}

struct TJoystickCloser {
  void operator()(SDL_Joystick* joy) const { SDL_JoystickClose(joy); }
};
using TJoystickHandle = std::unique_ptr<SDL_Joystick, TJoystickCloser>;

class TQirJoyStick final : public TJoyDevice {
 public:
  TQirJoyStick() : FDeadZoneValue(kMaxDeadZone) {}

  ~TQirJoyStick() override {
    if (DInputJoy) {
      TSdlJoystickLock lock;
      DInputJoy.reset();
    }
  }

  void Init() override;
  bool Ready() const override { return bJoy; }
  THResult UpdateInputState(TJoyState& js) override;
  void SetDeadZone(int obj, int value) override;
  void SetFFB(int x, int y) override;
  int DeadZone(int obj) const override { return FDeadZone.Get(obj); }

 private:
  // Whether `obj` is the offset of an axis this pad has.
  bool AxisAtOffset(int obj) const;

  bool FOpenFFB = true;  // kept for parity with the DirectInput device; nothing clears it
  int FDeadZoneValue;
  TDeadZoneTable FDeadZone;
  TSdlJoystickSubsystem FSdl;  // started before, and stopped after, DInputJoy
  TJoystickHandle DInputJoy;   // opened on the main thread, read on the polling thread
  int FAxes = 0;
  int FHats = 0;
  int FButtons = 0;
  bool bJoy = false;
};

void TQirJoyStick::Init() {
  if (!FSdl.Ok() || DInputJoy) return;
  {
    TSdlJoystickLock lock;
    const int count = SDL_NumJoysticks();
    // Force-feedback pads first, as DirectInput's DIEDFL_FORCEFEEDBACK pass:
    // the first pad that can rumble, else the first pad at all.
    std::optional<int> plain;
    for (int i = 0; i < count && !DInputJoy; ++i) {
      TJoystickHandle joy(SDL_JoystickOpen(i));
      if (!joy) {
        Report(OnMessage, "创建游戏控制器失败");
        continue;
      }
      if (SDL_JoystickHasRumble(joy.get()) == SDL_TRUE) {
        DInputJoy = std::move(joy);
      } else if (!plain) {
        plain = i;
      }
    }
    if (!DInputJoy) {
      Report(OnMessage, "无法创建力反馈设备, 继续创建普通设备");
      if (plain) {
        DInputJoy.reset(SDL_JoystickOpen(*plain));
        if (!DInputJoy) Report(OnMessage, "创建游戏控制器失败");
      }
    }
    if (!DInputJoy) {
      Report(OnMessage, "无法创建普通设备");
      return;
    }
    FAxes = std::min(SDL_JoystickNumAxes(DInputJoy.get()), kAxisCount);
    FHats = std::min(SDL_JoystickNumHats(DInputJoy.get()), kHatCount);
    FButtons = std::min(SDL_JoystickNumButtons(DInputJoy.get()), kButtonCount);
  }
  for (int obj = 0; obj < TDeadZoneTable::kOffsets; ++obj) SetDeadZone(obj, FDeadZoneValue);
  bJoy = true;
}

bool TQirJoyStick::AxisAtOffset(int obj) const {
  for (int axis = 0; axis < FAxes; ++axis) {
    if (kAxisOffsets[axis] == obj) return true;
  }
  return false;
}

void TQirJoyStick::SetDeadZone(int obj, int value) {
  if (!TDeadZoneTable::Settable(obj)) return;
  const int v = std::clamp(value, 0, FDeadZoneValue);
  FDeadZone.Store(obj, v);
  // Only axes take a dead zone, as DirectInput refuses it for every other
  // object of the format.
  if (DInputJoy && !AxisAtOffset(obj)) FDeadZone.Store(obj, -1);
}

THResult TQirJoyStick::UpdateInputState(TJoyState& js) {
  if (!DInputJoy) return kE_FAIL;
  TSdlJoystickLock lock;
  SDL_Joystick* joy = DInputJoy.get();
  // An unplugged pad stays detached in SDL; the caller's state is left as it
  // was, like a failed DirectInput read.
  if (SDL_JoystickGetAttached(joy) != SDL_TRUE) return kDIERR_INPUTLOST;

  TJoyState state{};
  for (int axis = 0; axis < FAxes; ++axis) {
    *AxisField(state, axis) = ApplyDeadZone(SDL_JoystickGetAxis(joy, axis), FDeadZone.Get(kAxisOffsets[axis]));
  }
  for (int hat = 0; hat < kHatCount; ++hat) {
    state.rgdwPOV[hat] = hat < FHats ? HatToPov(SDL_JoystickGetHat(joy, hat)) : kPovCentred;
  }
  for (int button = 0; button < FButtons; ++button) {
    state.rgbButtons[button] = SDL_JoystickGetButton(joy, button) != 0 ? 0x80 : 0x00;
  }
  js = state;
  return kS_OK;
}

void TQirJoyStick::SetFFB(int x, int y) {
  // Vibration is never started, as on the DirectInput device (it holds no
  // effect); the request is accepted and dropped.
  static_cast<void>(x);
  static_cast<void>(y);
  if (!FOpenFFB) return;
}

}  // namespace

std::unique_ptr<TJoyDevice> CreateJoyDevice(void* ownerWindow) {
  // SDL needs no window for background reading.
  static_cast<void>(ownerWindow);
  return std::make_unique<TQirJoyStick>();
}

}  // namespace kelvo
