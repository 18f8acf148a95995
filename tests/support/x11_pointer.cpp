// Kept apart from the Qt test code, since Xlib's macros clash with Qt's names.
#include "tests/support/x11_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace kelvo::test {

namespace {

template <class Act>
void WithDisplay(const Act& act) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  act(display);
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace

void XPointerMoveTo(int x, int y) {
  WithDisplay([x, y](Display* display) { XTestFakeMotionEvent(display, -1, x, y, CurrentTime); });
}

void XPointerClick() {
  WithDisplay([](Display* display) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  });
}

}  // namespace kelvo::test
