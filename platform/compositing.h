#pragma once
// Whether the desktop composites windows: then a window's translucent pixels
// blend with what lies below it, and a rounded window can be painted with
// soft edges instead of being cut to a jagged region.

namespace kelvo::platform {

// Windows: always (the desktop window manager composites since Windows 8).
// Linux: whether a compositing manager runs on the X display of $DISPLAY;
// false without a display.
bool DesktopComposites();

}  // namespace kelvo::platform
