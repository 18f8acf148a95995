// The controller device on DirectInput 8 (Windows): the first game controller
// DirectInput lists, force-feedback ones first, opened for exclusive
// background access with the extended joystick format (DIJOYSTATE2, the shape
// of TJoyState), axis range -32768..32767, a driver-side dead zone of at most
// 32.76 % and auto-centre.

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/device/dinput_com.h"
#include "engine/device/joystick.h"
#include "engine/device/joystick_deadzone.h"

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
  ~TQirJoyStick() override = default;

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

  HWND FOwner;
  bool FFFBIng = false;
  int FDeadZoneValue = kMaxDeadZone;
  TDeadZoneTable FDeadZone;
  // Released in reverse order: effect, device, then DirectInput itself.
  TComPtr<IDirectInput8W> DInput;
  TComPtr<IDirectInputDevice8W> DInputJoy;
  TComPtr<IDirectInputEffect> DInputEffect;  // never created
  HRESULT DXResult = S_OK;
  bool bJoy = false;
  DWORD NumFFBAxis = 0;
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
  if ((object->dwFlags & DIDOI_FFACTUATOR) != 0) ++self->NumFFBAxis;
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

void TQirJoyStick::Init() {
  if (!DInput || DInputJoy) return;
  DInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &OpenCallback, this, DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK);
  if (!DInputJoy) {
    Report("无法创建力反馈设备, 继续创建普通设备");
    DInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &OpenCallback, this, DIEDFL_ATTACHEDONLY);
    if (!DInputJoy) {
      Report("无法创建普通设备");
      return;
    }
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
}

void TQirJoyStick::SetDeadZone(int obj, int value) {
  if (!TDeadZoneTable::Settable(obj)) return;
  const int v = std::clamp(value, 0, FDeadZoneValue);
  FDeadZone.Store(obj, v);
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
  return kS_OK;
}

void TQirJoyStick::SetFFB(int x, int y) {
  // No effect is ever created, so vibration requests end here.
  if (!DInputEffect) return;
  static_cast<void>(x);
  static_cast<void>(y);
  static_cast<void>(FFFBIng);
}

}  // namespace

std::unique_ptr<TJoyDevice> CreateJoyDevice(void* ownerWindow) {
  return std::make_unique<TQirJoyStick>(static_cast<HWND>(ownerWindow));
}

}  // namespace kelvo
