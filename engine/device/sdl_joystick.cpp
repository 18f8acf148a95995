// The controller device on SDL2's joystick API (Linux). It behaves like the
// DirectInput device of dinput_joystick.cpp and fills the same DIJOYSTATE2
// shape, so the polling manager and the engine cannot tell them apart.
//
// SDL numbers a pad's axes in a row over the axes it has, in the order of the
// kernel's event codes, and scales analogue triggers to -32768..32767 with
// -32768 at rest. Copying axis n into field n would put an Xbox pad's left
// trigger in lZ and its right stick's X in lRx, which the engine never reads.
// So the state is filled by meaning, in one of two ways:
//
// Pads that SDL knows as game controllers (its mapping database knows their
// ids or name) are read through that mapping:
//   left stick               -> lX, lY
//   right stick              -> lZ, lRz   (the generic dual-stick layout the
//                                          slots and their labels assume)
//   left, right trigger      -> rglSlider[0], rglSlider[1], as DirectInput
//                               reports a trigger axis: -32768 released,
//                               32767 pulled (never lRx/lRy: the manager takes
//                               lRy for a right stick)
//   d-pad (hat or buttons)   -> rgdwPOV[0]
//   buttons                  -> the numbers DirectInput gives the same pad on
//                               Windows, so a script and a model picture mean
//                               the same on both systems: A 1, B 2, X 3, Y 4,
//                               LB 5, RB 6, Back 7, Start 8, left stick 9,
//                               right stick 10, then guide 11
// Other pads are read raw. An axis that rests at an end of its range (its
// value when the pad was opened) is a trigger, never a stick direction:
//   stick axes in SDL's order -> lX, lY, lZ, lRz, then lRx, lRy (a plain
//                                four-axis pad, X Y Z Rz, lands as its
//                                DirectInput twin does)
//   triggers in SDL's order   -> rglSlider[0], rglSlider[1]
//   hats 0..3                 -> rgdwPOV[0..3]
//   buttons 0..127            -> rgbButtons[0..127]
// Further axes are dropped.
//
// In both ways: hats read in hundredths of a degree clockwise from up (up 0,
// right 9000, down 18000, left 27000, diagonals between); centred and absent
// hats read 0xFFFFFFFF as DirectInput reports them (the manager takes four
// zero hats for a lost controller, so an absent hat must not read 0); buttons
// read 0x80 pressed, 0x00 not; everything else stays zero. Dead zones are
// applied here, per field offset, the way DirectInput applies DIPROP_DEADZONE
// (joystick_deadzone.h).

#include <SDL.h>

#include <algorithm>
#include <array>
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

// Data-format offsets of the axis fields.
constexpr int kOffsetX = 0;
constexpr int kOffsetY = 4;
constexpr int kOffsetZ = 8;
constexpr int kOffsetRx = 12;
constexpr int kOffsetRy = 16;
constexpr int kOffsetRz = 20;
constexpr int kOffsetSlider0 = 24;
constexpr int kOffsetSlider1 = 28;

constexpr int kMaxAxisRoutes = 8;
// How long one renewal of a rumble lasts (several ticks of the longest
// interval, 100 ms).
constexpr Uint32 kRumbleRenewMs = 250;
constexpr int kHatCount = 4;
constexpr int kButtonCount = 128;

// Where a raw pad's stick axes go, in SDL's order.
constexpr int kStickOffsets[] = {kOffsetX, kOffsetY, kOffsetZ, kOffsetRz, kOffsetRx, kOffsetRy};
constexpr int kTriggerOffsets[] = {kOffsetSlider0, kOffsetSlider1};

struct TControllerAxis {
  SDL_GameControllerAxis axis;
  int offset;
};
constexpr TControllerAxis kControllerAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, kOffsetX},
    {SDL_CONTROLLER_AXIS_LEFTY, kOffsetY},
    {SDL_CONTROLLER_AXIS_RIGHTX, kOffsetZ},
    {SDL_CONTROLLER_AXIS_RIGHTY, kOffsetRz},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, kOffsetSlider0},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kOffsetSlider1},
};

// Button n + 1 of DirectInput's numbering for an Xbox-style pad.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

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

std::int32_t& AxisField(TJoyState& js, int offset) {
  switch (offset) {
    case kOffsetX:
      return js.lX;
    case kOffsetY:
      return js.lY;
    case kOffsetZ:
      return js.lZ;
    case kOffsetRx:
      return js.lRx;
    case kOffsetRy:
      return js.lRy;
    case kOffsetRz:
      return js.lRz;
    case kOffsetSlider0:
      return js.rglSlider[0];
    default:
      return js.rglSlider[1];
  }
}

// SDL reads a mapped trigger as 0 (released) to 32767 (pulled); DirectInput
// reports a trigger axis over the whole axis range.
std::int32_t TriggerAsAxis(Sint16 value) {
  const std::int32_t pulled = std::clamp<std::int32_t>(value, 0, 32767);
  return pulled * 65535 / 32767 - 32768;
}

// Whether an axis resting at `rest` is a trigger: SDL reports an analogue
// trigger at the end of its range while nobody pulls it. -32767 counts too,
// as in SDL's own test for a trigger at rest (a range scaled with rounding).
bool RestsAtAnEnd(Sint16 rest) { return rest <= -32767 || rest == 32767; }

struct TJoystickCloser {
  void operator()(SDL_Joystick* joy) const { SDL_JoystickClose(joy); }
};
using TJoystickHandle = std::unique_ptr<SDL_Joystick, TJoystickCloser>;

struct TControllerCloser {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
using TControllerHandle = std::unique_ptr<SDL_GameController, TControllerCloser>;

// One axis field and where it is read from: an SDL axis number of a raw pad,
// or an SDL_GameControllerAxis of a game controller.
struct TAxisRoute {
  int source = 0;
  int offset = 0;
};

class TSdlJoystick final : public TJoyDevice {
 public:
  TSdlJoystick() : deadZoneLimit_(kMaxDeadZone) {}

  ~TSdlJoystick() override {
    if (joystick_) {
      TSdlJoystickLock lock;
      if (rumbling_) SDL_JoystickRumble(joystick_.get(), 0, 0, 0);
      controller_.reset();
      joystick_.reset();
    }
  }

  void Init() override;
  bool Ready() const override { return ready_; }
  THResult UpdateInputState(TJoyState& js) override;
  void SetDeadZone(int obj, int value) override;
  void SetFFB(int x, int y) override;
  int DeadZone(int obj) const override { return deadZones_.Get(obj); }

 private:
  // Takes the opened pad `joy` (SDL device index `index`) as joystick_, and
  // opens it as a game controller too when SDL's mapping knows it. Under the
  // SDL lock.
  void Open(int index, TJoystickHandle joy);
  // Fills axisRoutes_ for a raw pad from its axes' rest values.
  void RouteRawAxes();
  void ReadController(TJoyState& state) const;
  void ReadRaw(TJoyState& state) const;
  // Whether `obj` is the offset of an axis field this pad fills.
  bool AxisAtOffset(int obj) const;

  bool rumbling_ = false;  // a rumble was started and not stopped
  int deadZoneLimit_;
  TDeadZoneTable deadZones_;
  TSdlJoystickSubsystem sdl_;     // started before, and stopped after, the handles
  TJoystickHandle joystick_;      // opened on the main thread, read on the polling thread
  TControllerHandle controller_;  // set when the pad is read by meaning
  std::array<TAxisRoute, kMaxAxisRoutes> axisRoutes_{};
  int axisRouteCount_ = 0;
  int hats_ = 0;  // raw pads
  int buttons_ = 0;
  bool ready_ = false;
};

void TSdlJoystick::Init() {
  if (!sdl_.Ok() || joystick_) return;
  {
    TSdlJoystickLock lock;
    const int count = SDL_NumJoysticks();
    // Force-feedback pads first, as DirectInput's DIEDFL_FORCEFEEDBACK pass:
    // the first pad that can rumble, else the first pad at all.
    TJoystickHandle chosen;
    int index = -1;
    std::optional<int> plain;
    for (int i = 0; i < count && !chosen; ++i) {
      TJoystickHandle joy(SDL_JoystickOpen(i));
      if (!joy) {
        Report(OnMessage, "创建游戏控制器失败");
        continue;
      }
      if (SDL_JoystickHasRumble(joy.get()) == SDL_TRUE) {
        chosen = std::move(joy);
        index = i;
      } else if (!plain) {
        plain = i;
      }
    }
    if (!chosen) {
      Report(OnMessage, kOpeningPlainDevice);
      if (plain) {
        chosen.reset(SDL_JoystickOpen(*plain));
        index = *plain;
        if (!chosen) Report(OnMessage, "创建游戏控制器失败");
      }
    }
    if (!chosen) {
      Report(OnMessage, "无法创建普通设备");
      return;
    }
    Open(index, std::move(chosen));
  }
  for (int obj = 0; obj < TDeadZoneTable::kOffsets; ++obj) SetDeadZone(obj, deadZoneLimit_);
  ready_ = true;
}

void TSdlJoystick::Open(int index, TJoystickHandle joy) {
  joystick_ = std::move(joy);
  axisRouteCount_ = 0;
  if (SDL_IsGameController(index) == SDL_TRUE) controller_.reset(SDL_GameControllerOpen(index));
  if (controller_) {
    for (const TControllerAxis& a : kControllerAxes) {
      if (SDL_GameControllerHasAxis(controller_.get(), a.axis) == SDL_TRUE) {
        axisRoutes_[static_cast<std::size_t>(axisRouteCount_++)] = {a.axis, a.offset};
      }
    }
    buttons_ = static_cast<int>(std::size(kControllerButtons));
  } else {
    RouteRawAxes();
    hats_ = std::min(SDL_JoystickNumHats(joystick_.get()), kHatCount);
    buttons_ = std::min(SDL_JoystickNumButtons(joystick_.get()), kButtonCount);
  }
}

void TSdlJoystick::RouteRawAxes() {
  SDL_Joystick* joy = joystick_.get();
  std::size_t sticks = 0;
  std::size_t triggers = 0;
  const int axes = SDL_JoystickNumAxes(joy);
  for (int axis = 0; axis < axes; ++axis) {
    Sint16 rest = 0;
    const bool known = SDL_JoystickGetAxisInitialState(joy, axis, &rest) == SDL_TRUE;
    int offset = -1;
    if (known && RestsAtAnEnd(rest)) {
      if (triggers < std::size(kTriggerOffsets)) offset = kTriggerOffsets[triggers++];
    } else if (sticks < std::size(kStickOffsets)) {
      offset = kStickOffsets[sticks++];
    }
    if (offset >= 0) axisRoutes_[static_cast<std::size_t>(axisRouteCount_++)] = {axis, offset};
  }
}

bool TSdlJoystick::AxisAtOffset(int obj) const {
  for (int i = 0; i < axisRouteCount_; ++i) {
    if (axisRoutes_[static_cast<std::size_t>(i)].offset == obj) return true;
  }
  return false;
}

void TSdlJoystick::SetDeadZone(int obj, int value) {
  if (!TDeadZoneTable::Settable(obj)) return;
  const int v = std::clamp(value, 0, deadZoneLimit_);
  deadZones_.Store(obj, v);
  // Only axes take a dead zone, as DirectInput refuses it for every other
  // object of the format.
  if (joystick_ && !AxisAtOffset(obj)) deadZones_.Store(obj, -1);
}

void TSdlJoystick::ReadController(TJoyState& state) const {
  SDL_GameController* pad = controller_.get();
  for (int i = 0; i < axisRouteCount_; ++i) {
    const TAxisRoute& route = axisRoutes_[static_cast<std::size_t>(i)];
    const auto axis = static_cast<SDL_GameControllerAxis>(route.source);
    std::int32_t value = SDL_GameControllerGetAxis(pad, axis);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
      value = TriggerAsAxis(static_cast<Sint16>(value));
    }
    AxisField(state, route.offset) = ApplyDeadZone(value, deadZones_.Get(route.offset));
  }
  // The mapping gives the d-pad as four buttons, whether the pad reports a
  // hat or buttons; they make hat 0 again.
  Uint8 hat = SDL_HAT_CENTERED;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0) hat |= SDL_HAT_UP;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0) hat |= SDL_HAT_RIGHT;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0) hat |= SDL_HAT_DOWN;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0) hat |= SDL_HAT_LEFT;
  state.rgdwPOV[0] = HatToPov(hat);  // opposite directions at once read centred
  for (int n = 0; n < buttons_; ++n) {
    const bool down = SDL_GameControllerGetButton(pad, kControllerButtons[n]) != 0;
    state.rgbButtons[n] = down ? 0x80 : 0x00;
  }
}

void TSdlJoystick::ReadRaw(TJoyState& state) const {
  SDL_Joystick* joy = joystick_.get();
  for (int i = 0; i < axisRouteCount_; ++i) {
    const TAxisRoute& route = axisRoutes_[static_cast<std::size_t>(i)];
    AxisField(state, route.offset) =
        ApplyDeadZone(SDL_JoystickGetAxis(joy, route.source), deadZones_.Get(route.offset));
  }
  for (int hat = 0; hat < hats_; ++hat) state.rgdwPOV[hat] = HatToPov(SDL_JoystickGetHat(joy, hat));
  for (int button = 0; button < buttons_; ++button) {
    state.rgbButtons[button] = SDL_JoystickGetButton(joy, button) != 0 ? 0x80 : 0x00;
  }
}

THResult TSdlJoystick::UpdateInputState(TJoyState& js) {
  if (!joystick_) return kE_FAIL;
  TSdlJoystickLock lock;
  // An unplugged pad stays detached in SDL; the caller's state is left as it
  // was, like a failed DirectInput read.
  if (SDL_JoystickGetAttached(joystick_.get()) != SDL_TRUE) return kDIERR_INPUTLOST;

  TJoyState state{};
  for (std::uint32_t& pov : state.rgdwPOV) pov = kPovCentred;
  if (controller_) {
    ReadController(state);
  } else {
    ReadRaw(state);
  }
  js = state;
  return kS_OK;
}

Uint16 MotorSpeed(int strength) {
  return static_cast<Uint16>(std::clamp(strength, 0, kFullVibration) * 65535 / kFullVibration);
}

void TSdlJoystick::SetFFB(int x, int y) {
  if (!joystick_) return;
  const bool start = x > 0 || y > 0;
  if (!start && !rumbling_) return;
  TSdlJoystickLock lock;
  // A rumble ends by itself after its duration: renewed every tick while a
  // vibrating control is held, it outlives a tick or two of delay, and stops
  // soon after polling does, whatever happened to the polling thread.
  SDL_JoystickRumble(joystick_.get(), start ? MotorSpeed(x) : 0, start ? MotorSpeed(y) : 0, start ? kRumbleRenewMs : 0);
  rumbling_ = start;
}

}  // namespace

std::unique_ptr<TJoyDevice> CreateJoyDevice(void* ownerWindow) {
  // SDL needs no window for background reading.
  static_cast<void>(ownerWindow);
  return std::make_unique<TSdlJoystick>();
}

}  // namespace kelvo
