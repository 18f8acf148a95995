// The controller device on DirectInput 8 (Windows): the first game controller
// DirectInput lists, force-feedback ones first, opened for exclusive
// background access with the extended joystick format (DIJOYSTATE2, the shape
// of TJoyState), axis range -32768..32767, a driver-side dead zone of at most
// 32.76 % and auto-centre. A pad that is an XInput device is read through the
// system's XInput instead, by meaning (xinput_pad_win32.h).
//
// Exclusive access needs a top-level window: the owner given at creation is
// the main window (or the game's window, in our xinput1_3.dll). Without one
// DirectInput refuses the cooperative level and the device stays unprepared,
// which the polling manager reports.

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/device/dinput_com.h"
#include "engine/device/joystick.h"
#include "engine/device/joystick_deadzone.h"
#include "engine/device/xinput_pad_win32.h"

namespace kelvo {
namespace {

static_assert(sizeof(DIJOYSTATE2) == sizeof(TJoyState));
static_assert(offsetof(DIJOYSTATE2, rgdwPOV) == offsetof(TJoyState, rgdwPOV));
static_assert(offsetof(DIJOYSTATE2, rgbButtons) == offsetof(TJoyState, rgbButtons));
static_assert(offsetof(DIJOYSTATE2, lVX) == offsetof(TJoyState, lVX));
static_assert(offsetof(DIJOYSTATE2, rglFSlider) == offsetof(TJoyState, rglFSlider));

class TQirJoyStick final : public TJoyDevice {
 public:
  explicit TQirJoyStick(HWND owner);
  ~TQirJoyStick() override {
    // A vibration never outlives the device.
    if (FFFBIng && DInputEffect) DInputEffect->Stop();
  }

  void Init() override;
  bool Ready() const override { return bJoy; }
  THResult UpdateInputState(TJoyState& js) override;
  void SetDeadZone(int obj, int value) override;
  void SetFFB(int x, int y) override;
  int DeadZone(int obj) const override { return FDeadZone.Get(obj); }

 private:
  static BOOL CALLBACK OpenCallback(const DIDEVICEINSTANCEW* instance, void* context);
  static BOOL CALLBACK CountFFBAxisCallback(const DIDEVICEOBJECTINSTANCEW* object, void* context);
  static BOOL CALLBACK RangeCallback(const DIDEVICEOBJECTINSTANCEW* object, void* context);
  void Report(std::string_view text) const { kelvo::Report(OnMessage, text); }
  // Whether the opened device is an XInput pad that the system's XInput
  // reads; then FXInput is set and DirectInput lets go of the device.
  bool OpenThroughXInput();
  void CreateEffect();

  HWND FOwner;
  bool FFFBIng = false;
  int FDeadZoneValue = kMaxDeadZone;
  TDeadZoneTable FDeadZone;
  // Released in reverse order: effect, device, then DirectInput itself.
  TComPtr<IDirectInput8W> DInput;
  TComPtr<IDirectInputDevice8W> DInputJoy;
  TComPtr<IDirectInputEffect> DInputEffect;  // made when the pad has actuators
  HRESULT DXResult = S_OK;
  bool bJoy = false;
  DWORD NumFFBAxis = 0;
  std::array<DWORD, 2> FFFBAxes{};  // data-format offsets of the first two actuators
  std::array<int, 2> FFFBStrength{};
  std::unique_ptr<TXInputPad> FXInput;  // set when the pad is read through XInput
};

TQirJoyStick::TQirJoyStick(HWND owner) : FOwner(owner) {
  DXResult =
      DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W, DInput.PutVoid(), nullptr);
  if (FAILED(DXResult)) DInput.Reset();
}

BOOL CALLBACK TQirJoyStick::OpenCallback(const DIDEVICEINSTANCEW* instance, void* context) {
  auto* self = static_cast<TQirJoyStick*>(context);
  self->DXResult = self->DInput->CreateDevice(instance->guidInstance, self->DInputJoy.Put(), nullptr);
  if (FAILED(self->DXResult)) {
    self->DInputJoy.Reset();
    self->Report("创建游戏控制器失败");
  }
  // Only the first listed device is tried, whatever the outcome.
  return DIENUM_STOP;
}

BOOL CALLBACK TQirJoyStick::CountFFBAxisCallback(const DIDEVICEOBJECTINSTANCEW* object, void* context) {
  auto* self = static_cast<TQirJoyStick*>(context);
  if ((object->dwFlags & DIDOI_FFACTUATOR) != 0) {
    if (self->NumFFBAxis < self->FFFBAxes.size()) self->FFFBAxes[self->NumFFBAxis] = object->dwOfs;
    ++self->NumFFBAxis;
  }
  return DIENUM_CONTINUE;
}

BOOL CALLBACK TQirJoyStick::RangeCallback(const DIDEVICEOBJECTINSTANCEW* object, void* context) {
  auto* self = static_cast<TQirJoyStick*>(context);
  if ((object->dwType & DIDFT_AXIS) != 0) {
    DIPROPRANGE range{};
    range.diph.dwSize = sizeof(DIPROPRANGE);
    range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    range.diph.dwHow = DIPH_BYID;
    range.diph.dwObj = object->dwType;
    range.lMin = -32768;
    range.lMax = 32767;
    self->DInputJoy->SetProperty(DIPROP_RANGE, &range.diph);
  }
  return DIENUM_CONTINUE;
}

bool TQirJoyStick::OpenThroughXInput() {
  DIDEVICEINSTANCEW instance{};
  instance.dwSize = sizeof(instance);
  if (FAILED(DInputJoy->GetDeviceInfo(&instance))) return false;
  DIPROPGUIDANDPATH guidAndPath{};
  guidAndPath.diph.dwSize = sizeof(guidAndPath);
  guidAndPath.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  guidAndPath.diph.dwHow = DIPH_DEVICE;
  const bool havePath = SUCCEEDED(DInputJoy->GetProperty(DIPROP_GUIDANDPATH, &guidAndPath.diph));
  if (!IsXInputDevice(havePath ? guidAndPath.wszPath : nullptr, instance.guidProduct.Data1)) return false;
  FXInput = TXInputPad::Open();
  if (!FXInput) return false;
  DInputJoy.Reset();
  return true;
}

void TQirJoyStick::Init() {
  if (!DInput || DInputJoy || FXInput) return;
  DInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &OpenCallback, this, DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK);
  if (!DInputJoy) {
    Report(kOpeningPlainDevice);
    DInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &OpenCallback, this, DIEDFL_ATTACHEDONLY);
    if (!DInputJoy) {
      Report("无法创建普通设备");
      return;
    }
  }
  if (OpenThroughXInput()) {
    for (int obj = 0; obj < TDeadZoneTable::kOffsets; ++obj) SetDeadZone(obj, FDeadZoneValue);
    bJoy = true;
    return;
  }
  DXResult = DInputJoy->SetCooperativeLevel(FOwner, DISCL_EXCLUSIVE | DISCL_BACKGROUND);
  if (FAILED(DXResult)) {
    Report("无法设置合作级别");
    return;
  }
  DInputJoy->EnumObjects(&CountFFBAxisCallback, this, DIDFT_AXIS);
  NumFFBAxis = std::min<DWORD>(NumFFBAxis, 2);
  DInputJoy->EnumObjects(&RangeCallback, this, DIDFT_ALL);
  DXResult = DInputJoy->SetDataFormat(&c_dfDIJoystick2);
  if (FAILED(DXResult)) {
    Report("无法设置数据格式");
    return;
  }
  DIPROPDWORD autoCenter{};
  autoCenter.diph.dwSize = sizeof(DIPROPDWORD);
  autoCenter.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  autoCenter.diph.dwHow = DIPH_DEVICE;
  autoCenter.diph.dwObj = 0;
  autoCenter.dwData = DIPROPAUTOCENTER_ON;
  DInputJoy->SetProperty(DIPROP_AUTOCENTER, &autoCenter.diph);
  for (int obj = 0; obj < TDeadZoneTable::kOffsets; ++obj) SetDeadZone(obj, FDeadZoneValue);
  DInputJoy->Acquire();
  bJoy = true;
  CreateEffect();
}

void TQirJoyStick::CreateEffect() {
  if (NumFFBAxis == 0) return;
  // A constant force on the first two actuator axes, made once and started
  // with the strengths of each request; a pad without actuators vibrates
  // not at all.
  std::array<LONG, 2> direction{};
  DICONSTANTFORCE force{};
  DIEFFECT effect{};
  effect.dwSize = sizeof(effect);
  effect.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
  effect.dwDuration = INFINITE;
  effect.dwGain = DI_FFNOMINALMAX;
  effect.dwTriggerButton = DIEB_NOTRIGGER;
  effect.cAxes = NumFFBAxis;
  effect.rgdwAxes = FFFBAxes.data();
  effect.rglDirection = direction.data();
  effect.cbTypeSpecificParams = sizeof(force);
  effect.lpvTypeSpecificParams = &force;
  if (FAILED(DInputJoy->CreateEffect(GUID_ConstantForce, &effect, DInputEffect.Put(), nullptr))) DInputEffect.Reset();
}

void TQirJoyStick::SetDeadZone(int obj, int value) {
  if (!TDeadZoneTable::Settable(obj)) return;
  const int v = std::clamp(value, 0, FDeadZoneValue);
  FDeadZone.Store(obj, v);
  if (FXInput) {
    // Applied when reading; only the fields the pad fills are axes.
    if (!IsXInputAxisOffset(obj)) FDeadZone.Store(obj, -1);
    return;
  }
  if (!DInputJoy) return;
  DIPROPDWORD deadZone{};
  deadZone.diph.dwSize = sizeof(DIPROPDWORD);
  deadZone.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  deadZone.diph.dwHow = DIPH_BYOFFSET;
  deadZone.diph.dwObj = static_cast<DWORD>(obj);
  deadZone.dwData = static_cast<DWORD>(v);
  // Fails for every offset that is not an axis of this device.
  if (FAILED(DInputJoy->SetProperty(DIPROP_DEADZONE, &deadZone.diph))) FDeadZone.Store(obj, -1);
}

THResult TQirJoyStick::UpdateInputState(TJoyState& js) {
  if (FXInput) return FXInput->Read(js, FDeadZone);
  if (!DInputJoy) return kE_FAIL;
  DXResult = DInputJoy->Poll();
  const HRESULT read = DInputJoy->GetDeviceState(sizeof(TJoyState), &js);
  DXResult = read;
  if (FAILED(read)) {
    // Re-acquire for the next tick, but report this tick as failed even when
    // that works, so the manager sees the loss.
    DXResult = DInputJoy->Acquire();
    return static_cast<THResult>(read);
  }
  // Inside its dead zone an axis reads the middle of its range, which for
  // -32768..32767 is -0.5: some DirectInput implementations round it to -1
  // (Wine does). The engine and the 360 mapping take the centre as 0.
  for (std::int32_t* axis : {&js.lX, &js.lY, &js.lZ, &js.lRx, &js.lRy, &js.lRz}) {
    if (*axis == -1) *axis = 0;
  }
  return kS_OK;
}

void TQirJoyStick::SetFFB(int x, int y) {
  x = std::clamp(x, 0, kFullVibration);
  y = std::clamp(y, 0, kFullVibration);
  const bool start = x > 0 || y > 0;
  // Both ways hold a vibration until told otherwise: only changes are sent.
  if (start == FFFBIng && x == FFFBStrength[0] && y == FFFBStrength[1]) return;
  if (FXInput) {
    FXInput->Vibrate(static_cast<WORD>(x * 65535 / kFullVibration), static_cast<WORD>(y * 65535 / kFullVibration));
  } else if (DInputEffect) {
    if (start) {
      std::array<LONG, 2> direction{x, y};
      DICONSTANTFORCE force{};
      force.lMagnitude = std::max(x, y) * DI_FFNOMINALMAX / kFullVibration;
      DIEFFECT effect{};
      effect.dwSize = sizeof(effect);
      effect.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
      effect.cAxes = NumFFBAxis;
      effect.rglDirection = direction.data();
      effect.cbTypeSpecificParams = sizeof(force);
      effect.lpvTypeSpecificParams = &force;
      DInputEffect->SetParameters(&effect, DIEP_DIRECTION | DIEP_TYPESPECIFICPARAMS | DIEP_START);
    } else {
      DInputEffect->Stop();
    }
  } else {
    return;
  }
  FFFBIng = start;
  FFFBStrength = {x, y};
}

}  // namespace

std::unique_ptr<TJoyDevice> CreateJoyDevice(void* ownerWindow) {
  return std::make_unique<TQirJoyStick>(static_cast<HWND>(ownerWindow));
}

}  // namespace kelvo
