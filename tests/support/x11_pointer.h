#pragma once
// The pointer as a user moves it: real X events through XTest, so the
// window system's grabs and crossings happen as on a desktop (Qt Test's
// own mouse functions only reach the program's event queue).

namespace kelvo::test {

// Moves the pointer to (x, y) of the screen.
void XPointerMoveTo(int x, int y);
// Presses and releases the left button where the pointer is.
void XPointerClick();

}  // namespace kelvo::test
