// The virtual 360 pad's writer pointed at a pipe: the session's events come
// back as the kernel's input_event records. (These machines have no
// /dev/uinput; the device set-up is checked request by request in
// virtual360_pad_test.cpp.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "x360/uinput_pad_linux.h"

namespace kelvo {
namespace {

TEST(Virtual360Uinput, ReportsArriveAsInputEvents) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  {
    auto pad = PadDeviceOnFd(fds[1], false);  // owns and closes the writing end
    T360PadEvents events;
    TXInputGamepad report;
    ASSERT_TRUE(pad->Write(events.Update(report)));
    report.wButtons = kXButtonA | kXButtonDpadUp;
    report.sThumbLY = 32767;
    report.bRightTrigger = 255;
    ASSERT_TRUE(pad->Write(events.Update(report)));
    ASSERT_TRUE(pad->Write(events.Update(report)));  // nothing new: nothing written
  }
  std::vector<input_event> got;
  input_event e;
  while (read(fds[0], &e, sizeof e) == static_cast<ssize_t>(sizeof e)) got.push_back(e);
  close(fds[0]);
  const int expected[][3] = {{EV_ABS, ABS_Y, -1},     {EV_ABS, ABS_RY, -1},   {EV_SYN, SYN_REPORT, 0},
                             {EV_ABS, ABS_HAT0Y, -1}, {EV_KEY, BTN_A, 1},     {EV_ABS, ABS_Y, -32768},
                             {EV_ABS, ABS_RZ, 255},   {EV_SYN, SYN_REPORT, 0}};
  ASSERT_EQ(got.size(), std::size(expected));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, expected[i][0]) << i;
    EXPECT_EQ(got[i].code, expected[i][1]) << i;
    EXPECT_EQ(got[i].value, expected[i][2]) << i;
  }
}

TEST(Virtual360Uinput, AClosedReaderFailsTheWriteWithoutHarm) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  close(fds[0]);
  auto pad = PadDeviceOnFd(fds[1], false);
  T360PadEvents events;
  const auto previous = signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(pad->Write(events.Update(TXInputGamepad{})));
  signal(SIGPIPE, previous);
}

TEST(Virtual360Uinput, WithoutUinputTheSystemPadSaysHowToGrantIt) {
  if (access("/dev/uinput", W_OK) == 0) GTEST_SKIP() << "this machine has uinput access";
  const TPadOpenResult r = OpenSystem360Pad();
  EXPECT_EQ(r.device, nullptr);
  EXPECT_EQ(r.message, k360NoUinputMessage);
}

}  // namespace
}  // namespace kelvo
