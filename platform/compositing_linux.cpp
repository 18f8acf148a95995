#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "platform/compositing.h"

namespace kelvo::platform {

bool DesktopComposites() {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return false;
  // A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display.get()));
  const Atom selection = XInternAtom(display.get(), name.c_str(), False);
  return XGetSelectionOwner(display.get(), selection) != 0;
}

}  // namespace kelvo::platform
