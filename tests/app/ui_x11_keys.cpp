// What an X client sees of the keyboard: kept apart from the Qt test code,
// since Xlib's macros (None, Bool, KeyPress) clash with Qt's names.
#include <X11/Xlib.h>

#include "tests/app/ui_x11_keys.h"

namespace kelvo::test {

bool XKeyIsDown(const char* keysymName) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysymName));
  char keys[32] = {};
  XQueryKeymap(display, keys);
  XCloseDisplay(display);
  return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

bool XDisplayAvailable() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace kelvo::test
