#pragma once
// The one interface through which the KV core reaches the operating system.
// os_win32.cpp implements it with Win32 (driver devices, the service control
// manager, user32), os_linux.cpp with uinput and XTest; tests record every
// call. Implementations are used from one thread at a time (the library's
// callers promise that) and never throw.

#include <cstdint>

#include "kvlib/kv_api.h"

namespace kelvo::kv {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};

enum class CreateResult { created, exists, failed };
enum class StartResult { started, alreadyRunning, failed };

// keybd_event flag bits and mouse_event flag bits, as user32 defines them.
inline constexpr uint32_t kKeyEventExtended = 0x0001;
inline constexpr uint32_t kKeyEventKeyUp = 0x0002;
inline constexpr uint32_t kMouseMove = 0x0001;
inline constexpr uint32_t kMouseLeftDown = 0x0002;
inline constexpr uint32_t kMouseLeftUp = 0x0004;
inline constexpr uint32_t kMouseRightDown = 0x0008;
inline constexpr uint32_t kMouseRightUp = 0x0010;
inline constexpr uint32_t kMouseMiddleDown = 0x0020;
inline constexpr uint32_t kMouseMiddleUp = 0x0040;
inline constexpr uint32_t kMouseXDown = 0x0080;
inline constexpr uint32_t kMouseXUp = 0x0100;
inline constexpr uint32_t kMouseWheel = 0x0800;
inline constexpr uint32_t kMouseAbsolute = 0x8000;
inline constexpr uint32_t kWmKeyDown = 0x0100;
inline constexpr uint32_t kWmKeyUp = 0x0101;

class KvOs {
 public:
  // One synchronous input report (16 bytes) to a driver device through the
  // control code 0x222008. Nonzero is success and is handed on unchanged.
  virtual int deviceControl(KV_HANDLE device, const uint8_t (&report)[16]) = 0;
  // Blocks the calling thread; 0 yields the rest of the time slice.
  virtual void sleep(uint32_t milliseconds) = 0;
  // keybd_event(virtualKey, scanCode, flags, 0).
  virtual void keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) = 0;
  // mouse_event(flags, dx, dy, data, 0).
  virtual void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, int32_t data) = 0;
  // WM_KEYDOWN / WM_KEYUP to the keyboard message target: posted (make type
  // 2) or sent (make type 3). target may be null.
  virtual void keyMessage(void* target, bool post, uint32_t message, uint32_t wParam, uint32_t lParam) = 0;
  // A modal message box without owner with an OK button; blocks until closed.
  virtual void messageBox(const char* text, const char* caption) = 0;
  // Toggle state (low bit of GetKeyState) of Caps Lock (0x14) or Num Lock (0x90).
  virtual bool keyToggled(uint8_t virtualKey) = 0;
  virtual Point cursorPosition() = 0;
  // The primary screen in pixels (SM_CXSCREEN, SM_CYSCREEN).
  virtual ScreenSize screenSize() = 0;
  // MapVirtualKeyA(virtualKey, 0): the scan code of a virtual key.
  virtual uint32_t mapVirtualKey(uint8_t virtualKey) = 0;

  // Service control manager, all access; null when it cannot be opened.
  virtual KV_HANDLE openServiceManager() = 0;
  // Kernel driver service, demand start, normal error control, name and
  // display name the same. *service is set when created.
  virtual CreateResult createService(KV_HANDLE manager, const char* name, const char* driverPath,
                                     KV_HANDLE* service) = 0;
  virtual KV_HANDLE openService(KV_HANDLE manager, const char* name) = 0;
  virtual StartResult startService(KV_HANDLE service) = 0;
  virtual void stopService(KV_HANDLE service) = 0;
  virtual void deleteService(KV_HANDLE service) = 0;
  virtual void closeServiceHandle(KV_HANDLE handle) = 0;
  // Opens a driver device read/write, no sharing, open-existing; null on failure.
  virtual KV_HANDLE openDevice(const char* name) = 0;
  virtual void closeDevice(KV_HANDLE device) = 0;
  // The folder (drive and directory, with its trailing separator) of the host
  // program's executable, zero-terminated; false when it does not fit.
  virtual bool hostProgramFolder(char* buffer, uint32_t size) = 0;

 protected:
  // Not deleted through this interface; a trivial destructor keeps the
  // Windows library free of the C runtime's exit handlers.
  ~KvOs() = default;
};

// The implementation of the platform the library runs on.
KvOs& SystemOs();
// Whether the machine's native processor is 64-bit (x64 on Windows).
bool NativeProcessorIs64Bit();
// Called by the platform's load hook every time the library is loaded into
// a process: picks the background driver name.
void OnLibraryLoad();

}  // namespace kelvo::kv
