#pragma once
// A desktop for window tests under Xvfb: a real window manager (openbox)
// started on the test's display, and what X clients see of the windows
// (stacking order, the active window, whom a window belongs to) and the
// pointer as a user moves it (XTest). Kept apart from Qt's headers, since
// Xlib's macros clash with Qt's names; windows are X window ids.

#include <string>
#include <vector>

namespace kelvo::test {

using TXWindow = unsigned long;

// Whether the test runs on an X display.
bool XDisplayOpen();

// The window manager for one test: started on construction when none runs
// yet, stopped with the object. Ready() once it manages windows.
class TWindowManager final {
 public:
  TWindowManager();
  ~TWindowManager();
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;
  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }

 private:
  int pid_ = -1;
  bool ready_ = false;
  std::string problem_;
};

// The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
std::vector<TXWindow> StackingOrder();
// Whether `upper` is stacked above `lower` (both managed).
bool StackedAbove(TXWindow upper, TXWindow lower);
// The window the window manager made active (_NET_ACTIVE_WINDOW); 0 for none.
TXWindow ActiveWindow();
// The window `window` belongs to (WM_TRANSIENT_FOR); 0 for none.
TXWindow TransientFor(TXWindow window);

// The pointer, as the user moves and clicks it (on the whole screen).
void PointerMoveTo(int x, int y);
void PointerButton(bool down);

}  // namespace kelvo::test
