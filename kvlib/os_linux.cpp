// The Linux OS layer of KV. The driver route (make type 0) is uinput, the
// kernel's own virtual input driver: "installing the driver" succeeds when
// /dev/uinput can be opened for writing, and the driver file argument only
// names the service (its base name, "KV" or "KV64"); no file is loaded.
// "\\.\RIRAV" opens a virtual keyboard, "\\.\VAVOZ" a virtual mouse and an
// absolute pointer. The system route (make type 1) is XTest on the display
// of $DISPLAY. Make types 2 and 3 have no target window here: key messages go
// nowhere, and the mouse message boxes write their text to standard error.

// KV's own headers come first: X11 defines KeyPress as a macro.
#include "kvlib/evdev_map.h"
#include "kvlib/key_tables.h"
#include "kvlib/kv_os.h"
#include "kvlib/os_uinput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <sched.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kelvo::kv {
namespace {

enum class HandleKind { free, manager, service, keyboard, mouse };

struct Slot {
  HandleKind kind = HandleKind::free;
  int fd = -1;     // keyboard, or relative mouse
  int absFd = -1;  // absolute pointer of the mouse device
  KeyboardReportTranslator keyboard;
};

constexpr uintptr_t kHandleBase = 0x4B560000;  // tokens, never pointers
constexpr size_t kSlots = 64;

class LinuxOs final : public KvOs {
 public:
  ~LinuxOs() {
    for (Slot& slot : slots_) release(slot);
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  int deviceControl(KV_HANDLE device, const uint8_t (&report)[16]) override {
    Slot* slot = find(device);
    if (slot == nullptr) return 0;
    if (slot->kind == HandleKind::keyboard) {
      EvdevEvent events[2];
      size_t n = slot->keyboard.translate(report, events);
      return WriteInputEvents(slot->fd, {events, n}) ? 1 : 0;
    }
    if (slot->kind == HandleKind::mouse) {
      MouseEvents m = TranslateMouseReport(report);
      return WriteInputEvents(m.absolute ? slot->absFd : slot->fd, {m.events, m.count}) ? 1 : 0;
    }
    return 0;
  }

  void sleep(uint32_t milliseconds) override {
    if (milliseconds == 0) {
      sched_yield();
      return;
    }
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }

  void keyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) override {
    Display* d = display();
    if (d == nullptr) return;
    uint16_t internal = static_cast<uint16_t>(scanCode | ((flags & kKeyEventExtended) ? 0x100 : 0));
    if (virtualKey == 0x13) internal = 0x045;  // Pause has no scan code of its own
    uint16_t key = LinuxKeyOfInternalCode(internal);
    if (key == 0) return;
    XTestFakeKeyEvent(d, key + 8u, (flags & kKeyEventKeyUp) ? False : True, CurrentTime);
    XFlush(d);
  }

  void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, int32_t data) override {
    Display* d = display();
    if (d == nullptr) return;
    if (flags & kMouseMove) {
      if (flags & kMouseAbsolute) {
        ScreenSize s = screenSize();
        int x = static_cast<int>(static_cast<int64_t>(dx) * s.width / 65536);
        int y = static_cast<int>(static_cast<int64_t>(dy) * s.height / 65536);
        XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
      } else {
        XTestFakeRelativeMotionEvent(d, dx, dy, CurrentTime);
      }
    }
    const unsigned extra = data == 2 ? 9 : 8;
    if (flags & kMouseLeftDown) XTestFakeButtonEvent(d, 1, True, CurrentTime);
    if (flags & kMouseLeftUp) XTestFakeButtonEvent(d, 1, False, CurrentTime);
    if (flags & kMouseRightDown) XTestFakeButtonEvent(d, 3, True, CurrentTime);
    if (flags & kMouseRightUp) XTestFakeButtonEvent(d, 3, False, CurrentTime);
    if (flags & kMouseMiddleDown) XTestFakeButtonEvent(d, 2, True, CurrentTime);
    if (flags & kMouseMiddleUp) XTestFakeButtonEvent(d, 2, False, CurrentTime);
    if (flags & kMouseXDown) XTestFakeButtonEvent(d, extra, True, CurrentTime);
    if (flags & kMouseXUp) XTestFakeButtonEvent(d, extra, False, CurrentTime);
    if (flags & kMouseWheel) {
      // One click of button 4 (away from the user) or 5 per 120 units.
      const unsigned button = data > 0 ? 4 : 5;
      for (int32_t clicks = (data < 0 ? -data : data) / 120; clicks > 0; --clicks) {
        XTestFakeButtonEvent(d, button, True, CurrentTime);
        XTestFakeButtonEvent(d, button, False, CurrentTime);
      }
    }
    XFlush(d);
  }

  void keyMessage(void*, bool, uint32_t, uint32_t, uint32_t) override {}

  void messageBox(const char* text, const char* caption) override { std::fprintf(stderr, "%s: %s\n", caption, text); }

  bool keyToggled(uint8_t virtualKey) override {
    Display* d = display();
    if (d == nullptr) return false;
    const char* name = virtualKey == 0x14 ? "Caps Lock" : virtualKey == 0x90 ? "Num Lock" : nullptr;
    if (name == nullptr) return false;
    Atom atom = XInternAtom(d, name, True);
    Bool on = False;
    if (atom == 0 || !XkbGetNamedIndicator(d, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on == True;
  }

  Point cursorPosition() override {
    Display* d = display();
    if (d == nullptr) return {};
    Window root, child;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask)) return {};
    return {x, y};
  }

  ScreenSize screenSize() override {
    Display* d = display();
    if (d == nullptr) return {};
    return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  }

  uint32_t mapVirtualKey(uint8_t virtualKey) override { return ScanCodeOfVirtualKey(virtualKey); }

  KV_HANDLE openServiceManager() override { return allocate(HandleKind::manager); }

  CreateResult createService(KV_HANDLE manager, const char*, const char*, KV_HANDLE* service) override {
    if (find(manager) == nullptr) return CreateResult::failed;
    *service = allocate(HandleKind::service);
    return *service != nullptr ? CreateResult::created : CreateResult::failed;
  }

  KV_HANDLE openService(KV_HANDLE manager, const char*) override {
    return find(manager) != nullptr ? allocate(HandleKind::service) : nullptr;
  }

  StartResult startService(KV_HANDLE) override {
    return UinputAvailable() ? StartResult::started : StartResult::failed;
  }
  void stopService(KV_HANDLE) override {}
  void deleteService(KV_HANDLE) override {}
  void closeServiceHandle(KV_HANDLE handle) override { closeDevice(handle); }

  KV_HANDLE openDevice(const char* name) override {
    const bool keyboard = std::strcmp(name, KV_KEYBOARD_DEVICE) == 0;
    const bool mouse = std::strcmp(name, KV_MOUSE_DEVICE) == 0;
    if (!keyboard && !mouse) return nullptr;
    KV_HANDLE handle = allocate(keyboard ? HandleKind::keyboard : HandleKind::mouse);
    Slot* slot = find(handle);
    if (slot == nullptr) return nullptr;
    slot->fd = CreateUinputDevice(keyboard ? UinputKind::keyboard : UinputKind::relativeMouse);
    if (mouse && slot->fd >= 0) slot->absFd = CreateUinputDevice(UinputKind::absolutePointer);
    if (slot->fd < 0 || (mouse && slot->absFd < 0)) {
      release(*slot);
      return nullptr;
    }
    return handle;
  }

  void closeDevice(KV_HANDLE device) override {
    if (Slot* slot = find(device)) release(*slot);
  }

  bool hostProgramFolder(char* buffer, uint32_t size) override {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = 0;
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr) return false;
    slash[1] = 0;
    size_t length = std::strlen(path);
    if (length + 1 > size) return false;
    std::memcpy(buffer, path, length + 1);
    return true;
  }

 private:
  Display* display() {
    // Opened once, on first use: without a display the system route is
    // silent, toggles read as off and the cursor as (0, 0).
    if (!displayTried_) {
      displayTried_ = true;
      display_ = XOpenDisplay(nullptr);
    }
    return display_;
  }

  KV_HANDLE allocate(HandleKind kind) {
    for (size_t i = 0; i < kSlots; ++i) {
      if (slots_[i].kind == HandleKind::free) {
        slots_[i].kind = kind;
        return reinterpret_cast<KV_HANDLE>(kHandleBase + i);
      }
    }
    return nullptr;
  }

  Slot* find(KV_HANDLE handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value < kHandleBase || value >= kHandleBase + kSlots) return nullptr;
    Slot& slot = slots_[value - kHandleBase];
    return slot.kind == HandleKind::free ? nullptr : &slot;
  }

  static void release(Slot& slot) {
    DestroyUinputDevice(slot.fd);
    DestroyUinputDevice(slot.absFd);
    slot = Slot{};
  }

  Slot slots_[kSlots];
  Display* display_ = nullptr;
  bool displayTried_ = false;
};

__attribute__((constructor)) void LoadHook() { OnLibraryLoad(); }

}  // namespace

KvOs& SystemOs() {
  static LinuxOs os;
  return os;
}

bool NativeProcessorIs64Bit() {
  utsname name{};
  if (uname(&name) != 0) return false;
  // As on Windows, only x86-64 counts (architecture code 9 there).
  return std::strcmp(name.machine, "x86_64") == 0;
}

}  // namespace kelvo::kv
