// What an X client sees of the keyboard: kept apart from the Qt test code,
// since Xlib's macros (None, Bool, KeyPress) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <string_view>
#include <vector>

#include "tests/app/ui_x11_keys.h"

namespace kelvo::test {

// Asks the server over a connection of its own, so the answer does not depend on this process's
// toolkit state. False also stands for no display and for a name that no key carries.
bool XKeyIsDown(const char* keysymName) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
  char keys[32] = {};
  XQueryKeymap(display, keys);
  XCloseDisplay(display);
  // The key map has one bit per keycode, 256 in 32 bytes: keycode 65 is byte 8, bit 1. Keycode 0
  // means the keysym is on no key.
  return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

bool XDisplayAvailable() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

void XTestChord(std::initializer_list<const char*> keysymNames) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  std::vector<KeyCode> codes;
  for (const char* name : keysymNames) codes.push_back(XKeysymToKeycode(display, XStringToKeysym(name)));
  for (const KeyCode code : codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(display, *it, False, CurrentTime);
  // Waits until the server has processed the whole chord.
  XSync(display, False);
  XCloseDisplay(display);
}

// Reads the locked modifiers, not the keys held down. Any name other than Caps_Lock is answered
// for Num Lock, and no display reads as off.
bool XLockIsOn(const char* keysymName) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XkbStateRec state{};
  XkbGetState(display, XkbUseCoreKbd, &state);
  XCloseDisplay(display);
  // Caps Lock locks the Lock modifier; Num Lock Mod2, as X servers map it.
  return (state.locked_mods & (std::string_view(keysymName) == "Caps_Lock" ? LockMask : Mod2Mask)) != 0;
}

struct TXOtherClientGrab::TConnection {
  Display* display = nullptr;
  bool held = false;
};

namespace {
// An Xlib error handler takes no user data, so the refusal comes back through this flag.
bool grabRefused = false;
int NoteRefusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) grabRefused = true;
  return 0;
}
}  // namespace

TXOtherClientGrab::TXOtherClientGrab(const char* keysymName) : connection_(std::make_unique<TConnection>()) {
  connection_->display = XOpenDisplay(nullptr);
  if (connection_->display == nullptr) return;
  Display* d = connection_->display;
  grabRefused = false;
  XErrorHandler previous = XSetErrorHandler(&NoteRefusal);
  XGrabKey(d, XKeysymToKeycode(d, XStringToKeysym(keysymName)), ControlMask | Mod1Mask, DefaultRootWindow(d), True,
           GrabModeAsync, GrabModeAsync);
  // XGrabKey only queues the request, and a refusal arrives as a later error event. The sync
  // brings it in while NoteRefusal is still installed; the handler is process-wide, so the
  // previous one returns right after.
  XSync(d, False);
  XSetErrorHandler(previous);
  connection_->held = !grabRefused;
}

// Closing the connection makes the server drop the grab.
TXOtherClientGrab::~TXOtherClientGrab() {
  if (connection_->display != nullptr) XCloseDisplay(connection_->display);
}

bool TXOtherClientGrab::held() const { return connection_->held; }

}  // namespace kelvo::test
