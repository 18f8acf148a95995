// Our xinput1_3.dll: a game that only understands an Xbox 360 controller
// loads it from its own folder and sees the user's controller, read through
// the program's DirectInput device code and mapped by the kv360.ini beside
// this module.
//
// No thread of its own: the controller is read inside the game's calls, at
// most once a millisecond; in between the last report is answered. The
// device is opened on first use (never inside DllMain, where DirectInput
// must not be started) and opened again after it was lost.

#include <windows.h>
// windows.h first: xinput.h needs its types.
#include <xinput.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/device/joystick.h"
#include "x360/kv360_store.h"
#include "x360/x360_map.h"

namespace kelvo {
namespace {

static_assert(sizeof(XINPUT_GAMEPAD) == sizeof(TXInputGamepad));
static_assert(offsetof(XINPUT_GAMEPAD, sThumbLX) == offsetof(TXInputGamepad, sThumbLX));
static_assert(offsetof(XINPUT_GAMEPAD, sThumbRY) == offsetof(TXInputGamepad, sThumbRY));

constexpr DWORD kUsers = 4;  // XUSER_MAX_COUNT
constexpr DWORD kAnyUser = 0xFF;
constexpr ULONGLONG kReopenEveryMs = 1000;

HMODULE g_module = nullptr;  // set once by DllMain

// kv360.ini beside this module, read with the profile functions: the file
// the program writes is UTF-16 with its mark, so "Pov下" reads right on any
// Windows code page.
T360Map ReadMapBesideModule() {
  std::array<wchar_t, 32768> buffer{};
  const DWORD n = GetModuleFileNameW(g_module, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (n == 0 || n >= buffer.size()) return {};
  const std::filesystem::path file = std::filesystem::path(buffer.data()).parent_path() / L"kv360.ini";
  T360Mapping mapping{};
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    const std::wstring key =
        std::filesystem::path(std::u8string(k360Controls[i].key.begin(), k360Controls[i].key.end())).wstring();
    mapping[i] = static_cast<int>(GetPrivateProfileIntW(L"360", key.c_str(), 0, file.c_str()));
  }
  return From360Mapping(mapping);
}

// A top-level window of the game: DirectInput wants one for the device's
// cooperative level. Before the game has made one the device stays closed
// and is tried again later.
struct TWindowSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindGameWindow(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<TWindowSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->process || GetWindow(hwnd, GW_OWNER) != nullptr) return TRUE;
  s->found = hwnd;
  return FALSE;
}

HWND GameWindow() {
  TWindowSearch search{GetCurrentProcessId(), nullptr};
  EnumWindows(&FindGameWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / perMs;
}

class TPad final {
 public:
  // The state of user 0: false when no controller is open.
  bool Read(XINPUT_GAMEPAD& out, DWORD& packet) {
    std::lock_guard lock(mutex_);
    Refresh();
    if (!device_) return false;
    out = enabled_ ? ToXInput(report_) : XINPUT_GAMEPAD{};
    packet = packet_;
    return true;
  }

  bool Connected() {
    std::lock_guard lock(mutex_);
    Refresh();
    return device_ != nullptr;
  }

  bool Vibrate(const XINPUT_VIBRATION& v) {
    std::lock_guard lock(mutex_);
    Refresh();
    if (!device_) return false;
    // XInput's motor speeds are 0..65535; the device's strengths 0..1000.
    if (enabled_) {
      device_->SetFFB(v.wLeftMotorSpeed * kFullVibration / 65535, v.wRightMotorSpeed * kFullVibration / 65535);
    }
    return true;
  }

  void Enable(bool on) {
    std::lock_guard lock(mutex_);
    enabled_ = on;
    // Disabling stops vibration, as XInput does when a game loses focus.
    if (!on && device_) device_->SetFFB(0, 0);
  }

 private:
  static XINPUT_GAMEPAD ToXInput(const TXInputGamepad& r) {
    XINPUT_GAMEPAD g{};
    g.wButtons = r.wButtons;
    g.bLeftTrigger = r.bLeftTrigger;
    g.bRightTrigger = r.bRightTrigger;
    g.sThumbLX = r.sThumbLX;
    g.sThumbLY = r.sThumbLY;
    g.sThumbRX = r.sThumbRX;
    g.sThumbRY = r.sThumbRY;
    return g;
  }

  void Open() {
    const ULONGLONG now = GetTickCount64();
    if (triedOpen_ && now - lastOpen_ < kReopenEveryMs) return;
    triedOpen_ = true;
    lastOpen_ = now;
    if (!mapLoaded_) {
      map_ = ReadMapBesideModule();
      mapLoaded_ = true;
    }
    auto device = CreateJoyDevice(GameWindow());
    device->Init();
    if (device->Ready()) device_ = std::move(device);
  }

  void Refresh() {
    if (!device_) Open();
    if (!device_) return;
    const double now = NowMs();
    if (haveRead_ && now - lastRead_ < 1.0) return;
    haveRead_ = true;
    lastRead_ = now;
    TJoyState js{};
    if (device_->UpdateInputState(js) != kS_OK) {
      // Unplugged: report no controller and open the first one again later.
      device_.reset();
      report_ = {};
      lastOpen_ = GetTickCount64();
      return;
    }
    const TXInputGamepad r = Map360(map_, js);
    if (r != report_) {
      report_ = r;
      ++packet_;
    }
  }

  std::mutex mutex_;
  std::unique_ptr<TJoyDevice> device_;  // guarded by mutex_
  T360Map map_;                         // guarded by mutex_
  bool mapLoaded_ = false;              // guarded by mutex_
  bool triedOpen_ = false;              // guarded by mutex_
  ULONGLONG lastOpen_ = 0;              // guarded by mutex_
  bool haveRead_ = false;               // guarded by mutex_
  double lastRead_ = 0;                 // guarded by mutex_
  TXInputGamepad report_;               // guarded by mutex_
  DWORD packet_ = 1;                    // guarded by mutex_
  bool enabled_ = true;                 // guarded by mutex_
};

TPad& Pad() {
  // Deliberately never destroyed: at process exit dinput8.dll may be gone
  // before this module's static objects, and releasing its interfaces then
  // would crash the game on its way out. The process's end frees it all.
  static TPad* const pad = new TPad;
  return *pad;
}

// The checks every export makes first: users 1..3 never have a controller,
// higher numbers are not users at all.
DWORD CheckUser(DWORD user) {
  if (user >= kUsers) return ERROR_BAD_ARGUMENTS;
  if (user != 0 || !Pad().Connected()) return ERROR_DEVICE_NOT_CONNECTED;
  return ERROR_SUCCESS;
}

DWORD GetState(DWORD user, XINPUT_STATE* state) {
  if (user >= kUsers || state == nullptr) return ERROR_BAD_ARGUMENTS;
  if (user != 0) return ERROR_DEVICE_NOT_CONNECTED;
  XINPUT_GAMEPAD g{};
  DWORD packet = 0;
  if (!Pad().Read(g, packet)) return ERROR_DEVICE_NOT_CONNECTED;
  state->dwPacketNumber = packet;
  state->Gamepad = g;
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace kelvo

using kelvo::CheckUser;
using kelvo::Pad;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    kelvo::g_module = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

DWORD WINAPI KelvoXInputGetState(DWORD user, XINPUT_STATE* state) { return kelvo::GetState(user, state); }

// The same report; the guide button is never mapped.
DWORD WINAPI KelvoXInputGetStateEx(DWORD user, XINPUT_STATE* state) { return kelvo::GetState(user, state); }

DWORD WINAPI KelvoXInputSetState(DWORD user, XINPUT_VIBRATION* vibration) {
  if (user >= kelvo::kUsers || vibration == nullptr) return ERROR_BAD_ARGUMENTS;
  if (user != 0 || !Pad().Vibrate(*vibration)) return ERROR_DEVICE_NOT_CONNECTED;
  return ERROR_SUCCESS;
}

DWORD WINAPI KelvoXInputGetCapabilities(DWORD user, DWORD flags, XINPUT_CAPABILITIES* caps) {
  if (caps == nullptr || (flags & ~static_cast<DWORD>(XINPUT_FLAG_GAMEPAD)) != 0) return ERROR_BAD_ARGUMENTS;
  if (const DWORD r = CheckUser(user); r != ERROR_SUCCESS) return r;
  *caps = {};
  caps->Type = XINPUT_DEVTYPE_GAMEPAD;
  caps->SubType = XINPUT_DEVSUBTYPE_GAMEPAD;
  // Every control a wired 360 pad has, at full resolution.
  caps->Gamepad.wButtons = 0xF3FF;
  caps->Gamepad.bLeftTrigger = 0xFF;
  caps->Gamepad.bRightTrigger = 0xFF;
  caps->Gamepad.sThumbLX = static_cast<SHORT>(0xFFC0);
  caps->Gamepad.sThumbLY = static_cast<SHORT>(0xFFC0);
  caps->Gamepad.sThumbRX = static_cast<SHORT>(0xFFC0);
  caps->Gamepad.sThumbRY = static_cast<SHORT>(0xFFC0);
  caps->Vibration.wLeftMotorSpeed = 0xFF;
  caps->Vibration.wRightMotorSpeed = 0xFF;
  return ERROR_SUCCESS;
}

void WINAPI KelvoXInputEnable(BOOL enable) { Pad().Enable(enable != FALSE); }

DWORD WINAPI KelvoXInputGetDSoundAudioDeviceGuids(DWORD user, GUID* render, GUID* capture) {
  if (render == nullptr || capture == nullptr) return ERROR_BAD_ARGUMENTS;
  if (const DWORD r = CheckUser(user); r != ERROR_SUCCESS) return r;
  // No headset: the null GUID for both.
  *render = GUID{};
  *capture = GUID{};
  return ERROR_SUCCESS;
}

DWORD WINAPI KelvoXInputGetBatteryInformation(DWORD user, BYTE devType, XINPUT_BATTERY_INFORMATION* info) {
  if (info == nullptr) return ERROR_BAD_ARGUMENTS;
  if (const DWORD r = CheckUser(user); r != ERROR_SUCCESS) return r;
  const bool gamepad = devType == BATTERY_DEVTYPE_GAMEPAD;
  info->BatteryType = gamepad ? BATTERY_TYPE_WIRED : BATTERY_TYPE_DISCONNECTED;
  info->BatteryLevel = gamepad ? BATTERY_LEVEL_FULL : BATTERY_LEVEL_EMPTY;
  return ERROR_SUCCESS;
}

DWORD WINAPI KelvoXInputGetKeystroke(DWORD user, DWORD, XINPUT_KEYSTROKE* keystroke) {
  if (keystroke == nullptr) return ERROR_BAD_ARGUMENTS;
  if (user == kelvo::kAnyUser) user = 0;
  if (const DWORD r = CheckUser(user); r != ERROR_SUCCESS) return r;
  // Keystrokes are not produced: a game reads the state instead.
  return ERROR_EMPTY;
}

}  // extern "C"
