#include "engine/device/xinput_pad_win32.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// DirectInput's "input lost" result, what a read of an unplugged pad returns.
constexpr THResult kDIERR_INPUTLOST = static_cast<THResult>(0x8007001Eu);
constexpr DWORD kUsers = 4;  // XUSER_MAX_COUNT

// Data-format offsets of the fields filled with axes.
constexpr int kOffsetX = 0;
constexpr int kOffsetY = 4;
constexpr int kOffsetZ = 8;
constexpr int kOffsetRz = 20;
constexpr int kOffsetSlider0 = 24;
constexpr int kOffsetSlider1 = 28;

// wButtons bits of XINPUT_GAMEPAD.
constexpr WORD kDpadUp = 0x0001, kDpadDown = 0x0002, kDpadLeft = 0x0004, kDpadRight = 0x0008;

// Button n + 1 of the numbering DirectInput gives an Xbox-style pad, as the
// SDL device numbers the same pad on Linux; the guide button (0x0400) only
// through ordinal 100.
constexpr std::array<WORD, 11> kButtonBits = {
    0x1000,  // A
    0x2000,  // B
    0x4000,  // X
    0x8000,  // Y
    0x0100,  // left shoulder
    0x0200,  // right shoulder
    0x0020,  // back
    0x0010,  // start
    0x0040,  // left stick
    0x0080,  // right stick
    0x0400,  // guide
};

bool ContainsXInputMark(const std::wstring& path) {
  std::wstring upper = path;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; });
  return upper.find(L"IG_") != std::wstring::npos;
}

bool RawInputDeviceIsXInput(DWORD vidPid) {
  UINT count = 0;
  if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0 || count == 0) return false;
  std::vector<RAWINPUTDEVICELIST> devices(count);
  const UINT got = GetRawInputDeviceList(devices.data(), &count, sizeof(RAWINPUTDEVICELIST));
  if (got == static_cast<UINT>(-1)) return false;
  devices.resize(std::min<std::size_t>(got, devices.size()));
  for (const RAWINPUTDEVICELIST& d : devices) {
    if (d.dwType != RIM_TYPEHID) continue;
    RID_DEVICE_INFO info{};
    info.cbSize = sizeof(info);
    UINT size = sizeof(info);
    if (GetRawInputDeviceInfoW(d.hDevice, RIDI_DEVICEINFO, &info, &size) == static_cast<UINT>(-1)) continue;
    if (MAKELONG(info.hid.dwVendorId, info.hid.dwProductId) != static_cast<LONG>(vidPid)) continue;
    UINT chars = 0;
    if (GetRawInputDeviceInfoW(d.hDevice, RIDI_DEVICENAME, nullptr, &chars) != 0 || chars == 0 || chars > 4096)
      continue;
    std::wstring name(chars, L'\0');
    if (GetRawInputDeviceInfoW(d.hDevice, RIDI_DEVICENAME, name.data(), &chars) == static_cast<UINT>(-1)) continue;
    if (ContainsXInputMark(name)) return true;
  }
  return false;
}

// XInput's vertical axes grow upwards, DirectInput's downwards; -1 - v
// mirrors the whole range -32768..32767 onto itself, ends onto ends.
std::int32_t Mirrored(SHORT v) { return -1 - static_cast<std::int32_t>(v); }

std::int32_t TriggerAsAxis(BYTE v) { return static_cast<std::int32_t>(v) * 65535 / 255 - 32768; }

std::uint32_t DpadToPov(WORD buttons) {
  const bool up = (buttons & kDpadUp) != 0 && (buttons & kDpadDown) == 0;
  const bool down = (buttons & kDpadDown) != 0 && (buttons & kDpadUp) == 0;
  const bool left = (buttons & kDpadLeft) != 0 && (buttons & kDpadRight) == 0;
  const bool right = (buttons & kDpadRight) != 0 && (buttons & kDpadLeft) == 0;
  if (up) return right ? 4500 : left ? 31500 : 0;
  if (down) return right ? 13500 : left ? 22500 : 18000;
  if (right) return 9000;
  if (left) return 27000;
  return kPovCentred;
}

// The system's XInput, loaded once and kept for the life of the process:
// it watches for pads on a thread of its own, and a pad plugged in again is
// seen only by a library that kept watching.
HMODULE SystemXInput() {
  static const HMODULE library = [] {
    std::array<wchar_t, MAX_PATH> system{};
    const UINT n = GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size()));
    if (n == 0 || n >= system.size()) return HMODULE{};
    for (const wchar_t* name : {L"\\xinput1_4.dll", L"\\xinput9_1_0.dll"}) {
      if (HMODULE m = LoadLibraryW((std::wstring(system.data(), n) + name).c_str())) return m;
    }
    return HMODULE{};
  }();
  return library;
}

}  // namespace

bool IsXInputDevice(const wchar_t* devicePath, DWORD vidPid) {
  if (devicePath != nullptr && ContainsXInputMark(devicePath)) return true;
  return RawInputDeviceIsXInput(vidPid);
}

bool IsXInputAxisOffset(int obj) {
  return obj == kOffsetX || obj == kOffsetY || obj == kOffsetZ || obj == kOffsetRz || obj == kOffsetSlider0 ||
         obj == kOffsetSlider1;
}

std::unique_ptr<TXInputPad> TXInputPad::Open() {
  {
    HMODULE library = SystemXInput();
    if (library == nullptr) return nullptr;
    // Ordinal 100 is the state with the guide button; xinput9_1_0 lacks it.
    auto getState =
        reinterpret_cast<TGetState>(reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(100))));
    if (getState == nullptr) {
      getState = reinterpret_cast<TGetState>(reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
    }
    const auto setState =
        reinterpret_cast<TSetState>(reinterpret_cast<void*>(GetProcAddress(library, "XInputSetState")));
    if (getState != nullptr) {
      for (DWORD user = 0; user < kUsers; ++user) {
        TState state{};
        if (getState(user, &state) == ERROR_SUCCESS) {
          return std::unique_ptr<TXInputPad>(new TXInputPad(getState, setState, user));
        }
      }
    }
  }
  return nullptr;
}

TXInputPad::~TXInputPad() { Vibrate(0, 0); }

THResult TXInputPad::Read(TJoyState& js, const TDeadZoneTable& deadZones) const {
  TState s{};
  if (getState_(user_, &s) != ERROR_SUCCESS) return kDIERR_INPUTLOST;
  TJoyState state{};
  state.lX = ApplyDeadZone(s.thumbLX, deadZones.Get(kOffsetX));
  state.lY = ApplyDeadZone(Mirrored(s.thumbLY), deadZones.Get(kOffsetY));
  state.lZ = ApplyDeadZone(s.thumbRX, deadZones.Get(kOffsetZ));
  state.lRz = ApplyDeadZone(Mirrored(s.thumbRY), deadZones.Get(kOffsetRz));
  state.rglSlider[0] = ApplyDeadZone(TriggerAsAxis(s.leftTrigger), deadZones.Get(kOffsetSlider0));
  state.rglSlider[1] = ApplyDeadZone(TriggerAsAxis(s.rightTrigger), deadZones.Get(kOffsetSlider1));
  for (std::uint32_t& pov : state.rgdwPOV) pov = kPovCentred;
  state.rgdwPOV[0] = DpadToPov(s.buttons);
  for (std::size_t n = 0; n < kButtonBits.size(); ++n) {
    state.rgbButtons[n] = (s.buttons & kButtonBits[n]) != 0 ? 0x80 : 0x00;
  }
  js = state;
  return kS_OK;
}

void TXInputPad::Vibrate(WORD left, WORD right) const {
  if (setState_ == nullptr) return;
  TVibration v{left, right};
  setState_(user_, &v);
}

}  // namespace kelvo
