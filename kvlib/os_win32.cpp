// The Win32 OS layer of KV: the driver's devices through DeviceIoControl, the
// service control manager of advapi32 and the user32 input functions. It uses
// no C runtime (the library links only kernel32, advapi32 and user32), so it
// keeps to Win32 calls and holds no object that needs construction at load.

#include <windows.h>

#include "kvlib/kv_os.h"

namespace kelvo::kv {
namespace {

constexpr DWORD kInputControlCode = KV_IOCTL_INPUT;
constexpr DWORD kErrorServiceExists = 1073;
constexpr DWORD kErrorServiceAlreadyRunning = 1056;
constexpr UINT kMapVirtualKeyToScanCode = 0;

SC_HANDLE AsService(KV_HANDLE handle) { return static_cast<SC_HANDLE>(handle); }

class WindowsOs final : public KvOs {
 public:
  constexpr WindowsOs() = default;

  int deviceControl(KV_HANDLE device, const uint8_t (&report)[16]) override {
    DWORD returned = 0;
    return DeviceIoControl(device, kInputControlCode, const_cast<uint8_t*>(report), sizeof report, nullptr, 0,
                           &returned, nullptr);
  }

  void sleep(uint32_t milliseconds) override { Sleep(milliseconds); }

  void keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) override {
    keybd_event(virtualKey, scanCode, flags, 0);
  }

  void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, int32_t data) override {
    mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), static_cast<DWORD>(data), 0);
  }

  void keyMessage(void* target, bool post, uint32_t message, uint32_t wParam, uint32_t lParam) override {
    // No export names a target window: the window in front receives the
    // keys, which is where a user would type them.
    HWND window = target != nullptr ? static_cast<HWND>(target) : GetForegroundWindow();
    if (post) {
      PostMessageA(window, message, wParam, static_cast<LPARAM>(lParam));
    } else {
      SendMessageA(window, message, wParam, static_cast<LPARAM>(lParam));
    }
  }

  void messageBox(const char* text, const char* caption) override { MessageBoxA(nullptr, text, caption, MB_OK); }

  bool keyToggled(uint8_t virtualKey) override { return (GetKeyState(virtualKey) & 1) != 0; }

  Point cursorPosition() override {
    POINT p{};
    if (!GetCursorPos(&p)) return {};
    return {p.x, p.y};
  }

  ScreenSize screenSize() override { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

  uint32_t mapVirtualKey(uint8_t virtualKey) override { return MapVirtualKeyA(virtualKey, kMapVirtualKeyToScanCode); }

  KV_HANDLE openServiceManager() override { return OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS); }

  CreateResult createService(KV_HANDLE manager, const char* name, const char* driverPath, KV_HANDLE* service) override {
    SC_HANDLE created =
        CreateServiceA(AsService(manager), name, name, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START,
                       SERVICE_ERROR_NORMAL, driverPath, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (created != nullptr) {
      *service = created;
      return CreateResult::created;
    }
    return GetLastError() == kErrorServiceExists ? CreateResult::exists : CreateResult::failed;
  }

  KV_HANDLE openService(KV_HANDLE manager, const char* name) override {
    return OpenServiceA(AsService(manager), name, SERVICE_ALL_ACCESS);
  }

  StartResult startService(KV_HANDLE service) override {
    if (StartServiceA(AsService(service), 0, nullptr)) return StartResult::started;
    return GetLastError() == kErrorServiceAlreadyRunning ? StartResult::alreadyRunning : StartResult::failed;
  }

  void stopService(KV_HANDLE service) override {
    SERVICE_STATUS status{};
    ControlService(AsService(service), SERVICE_CONTROL_STOP, &status);
  }

  void deleteService(KV_HANDLE service) override { DeleteService(AsService(service)); }

  void closeServiceHandle(KV_HANDLE handle) override { CloseServiceHandle(AsService(handle)); }

  KV_HANDLE openDevice(const char* name) override {
    HANDLE device = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    return device == INVALID_HANDLE_VALUE ? nullptr : device;
  }

  void closeDevice(KV_HANDLE device) override { CloseHandle(device); }

  bool hostProgramFolder(char* buffer, uint32_t size) override {
    // The host program's folder, not the library's: the background route
    // looks for the driver beside the program that loaded KV.
    char path[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    DWORD cut = 0;
    for (DWORD i = 0; i < length; ++i) {
      if (path[i] == '\\' || path[i] == '/' || path[i] == ':') cut = i + 1;
    }
    if (cut + 1 > size) return false;
    for (DWORD i = 0; i < cut; ++i) buffer[i] = path[i];
    buffer[cut] = 0;
    return true;
  }
};

constinit WindowsOs g_os;

using GetNativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);

}  // namespace

KvOs& SystemOs() { return g_os; }

bool NativeProcessorIs64Bit() {
  SYSTEM_INFO info{};
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  FARPROC proc = kernel != nullptr ? GetProcAddress(kernel, "GetNativeSystemInfo") : nullptr;
  if (proc != nullptr) {
    reinterpret_cast<GetNativeSystemInfoFn>(reinterpret_cast<void*>(proc))(&info);
  } else {
    GetSystemInfo(&info);
  }
  return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
}

}  // namespace kelvo::kv
