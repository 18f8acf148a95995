// The system route of libKV.so (make type 1) under Xvfb: an X client of the
// test sees the keys and pointer events that KV makes through XTest, as real
// (not synthetic) events.

#include <gtest/gtest.h>

// KV first: X11 defines KeyPress as a macro.
#include "kvlib/kv_api.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <optional>

namespace {

class XClient : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "needs an X display (run under xvfb-run)";
    const int screen = DefaultScreen(display_);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, width_, height_, 0, 0, 0);
    XSelectInput(
        display_, window_,
        KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask);
    XMapRaised(display_, window_);
    XEvent e;
    do {
      XWindowEvent(display_, window_, StructureNotifyMask, &e);
    } while (e.type != MapNotify);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XWarpPointer(display_, None, window_, 0, 0, 0, 0, 100, 100);
    XSync(display_, True);  // drop what mapping and warping produced
    SetKbMakeType(1);
    SetMuMakeType(1);
  }

  void TearDown() override {
    SetKbMakeType(0);
    SetMuMakeType(0);
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // The next event of the given type, waiting up to two seconds.
  std::optional<XEvent> next(int type) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == type) return e;
      }
      pollfd p{ConnectionNumber(display_), POLLIN, 0};
      poll(&p, 1, 50);
    }
    return std::nullopt;
  }

  Display* display_ = nullptr;
  Window window_ = 0;
  int width_ = 0, height_ = 0;
};

TEST_F(XClient, KeysArriveByTheirXKeyCode) {
  ASSERT_EQ(VKSendMsVirtualKeySingle_KB(nullptr, 0x41, 0), 0);  // make type 1 returns the release flag
  VKSendMsVirtualKeySingle_KB(nullptr, 0x41, 0xFFFFFFFF);       // the program's release
  auto down = next(KeyPress);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->xkey.keycode, 38u);  // KEY_A + 8
  EXPECT_FALSE(down->xkey.send_event);
  auto up = next(KeyRelease);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->xkey.keycode, 38u);

  VKSendMsVirtualKeySingle_KB(nullptr, 0x25, 0);  // Left: an E0 key
  VKSendMsVirtualKeySingle_KB(nullptr, 0x25, 1);
  auto left = next(KeyPress);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->xkey.keycode, 113u);  // KEY_LEFT + 8
}

TEST_F(XClient, RawRelativeReportMovesThePointer) {
  VK_SENDKEY report{};
  report.MouRecord.LastX = 10;
  report.MouRecord.LastY = 5;
  EXPECT_EQ(VKSendKeyEx_MU(nullptr, &report), 1);
  auto motion = next(MotionNotify);
  ASSERT_TRUE(motion.has_value());
  EXPECT_EQ(motion->xmotion.x_root, 110);
  EXPECT_EQ(motion->xmotion.y_root, 105);
  EXPECT_FALSE(motion->xmotion.send_event);
}

TEST_F(XClient, ActionsClickWheelAndMoveAbsolutely) {
  R_MouseAction click{};
  click.wType = 1;
  click.Button.ButtonType = 1;
  click.Button.ButtonFlags = 0x02;  // right
  EXPECT_EQ(VKSendKeyAction_MU(nullptr, &click), 1);
  auto press = next(ButtonPress);
  ASSERT_TRUE(press.has_value());
  EXPECT_EQ(press->xbutton.button, 3u);
  EXPECT_FALSE(press->xbutton.send_event);
  ASSERT_TRUE(next(ButtonRelease).has_value());

  R_MouseAction wheel{};
  wheel.wType = 2;
  wheel.Wheel.WheelCount = -1;
  VKSendKeyAction_MU(nullptr, &wheel);
  auto down = next(ButtonPress);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->xbutton.button, 5u);

  R_MouseAction move{};
  move.wType = 0;
  move.Move.SimulateType = 0;
  move.Move.AxisFlag = 1;
  move.Move.x = 500;
  move.Move.y = 400;
  VKSendKeyAction_MU(nullptr, &move);
  auto motion = next(MotionNotify);
  ASSERT_TRUE(motion.has_value());
  EXPECT_EQ(motion->xmotion.x_root, 500);
  EXPECT_EQ(motion->xmotion.y_root, 400);
}

}  // namespace
