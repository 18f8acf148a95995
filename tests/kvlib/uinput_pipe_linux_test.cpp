// The uinput writer of the Linux driver route, pointed at a pipe: the reports
// come back as the kernel's input_event records. (These machines have no
// /dev/uinput; the device setup itself runs where uinput exists.)

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <vector>

#include "kvlib/evdev_map.h"
#include "kvlib/os_uinput.h"

namespace kelvo::kv {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe2(fds_, O_CLOEXEC), 0); }
  ~Pipe() {
    if (fds_[0] >= 0) close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }
  void closeWriter() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  void closeReader() {
    close(fds_[0]);
    fds_[0] = -1;
  }
  std::vector<input_event> readAll() {
    std::vector<input_event> events;
    input_event e;
    while (read(fds_[0], &e, sizeof e) == static_cast<ssize_t>(sizeof e)) events.push_back(e);
    return events;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(UinputWriter, KeyboardReportsArriveAsInputEvents) {
  Pipe p;
  KeyboardReportTranslator translator;
  const uint16_t reports[][2] = {{0x2A, 2}, {0x37, 2}, {0x37, 3}, {0x2A, 3}, {0x1E, 0}, {0x1E, 1}};
  for (const auto& r : reports) {
    uint8_t bytes[16] = {};
    std::memcpy(bytes, &r[0], 2);
    std::memcpy(bytes + 2, &r[1], 2);
    EvdevEvent events[2];
    size_t n = translator.translate(bytes, events);
    ASSERT_TRUE(WriteInputEvents(p.writer(), {events, n}));
  }
  p.closeWriter();
  std::vector<input_event> got = p.readAll();
  ASSERT_EQ(got.size(), 8u);  // Print Screen down/up, A down/up, each with a sync
  const int expected[][3] = {{EV_KEY, KEY_SYSRQ, 1},  {EV_SYN, SYN_REPORT, 0}, {EV_KEY, KEY_SYSRQ, 0},
                             {EV_SYN, SYN_REPORT, 0}, {EV_KEY, KEY_A, 1},      {EV_SYN, SYN_REPORT, 0},
                             {EV_KEY, KEY_A, 0},      {EV_SYN, SYN_REPORT, 0}};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, expected[i][0]) << i;
    EXPECT_EQ(got[i].code, expected[i][1]) << i;
    EXPECT_EQ(got[i].value, expected[i][2]) << i;
  }
}

TEST(UinputWriter, MouseReportArrivesAsRelativeMotionAndButton) {
  Pipe p;
  uint8_t bytes[16] = {};
  const uint16_t buttons = 0x0001;
  const int32_t x = -4, y = 9;
  std::memcpy(bytes + 4, &buttons, 2);
  std::memcpy(bytes + 8, &x, 4);
  std::memcpy(bytes + 12, &y, 4);
  MouseEvents m = TranslateMouseReport(bytes);
  ASSERT_TRUE(WriteInputEvents(p.writer(), {m.events, m.count}));
  p.closeWriter();
  std::vector<input_event> got = p.readAll();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].type, EV_REL);
  EXPECT_EQ(got[0].code, REL_X);
  EXPECT_EQ(got[0].value, -4);
  EXPECT_EQ(got[1].code, REL_Y);
  EXPECT_EQ(got[1].value, 9);
  EXPECT_EQ(got[2].type, EV_KEY);
  EXPECT_EQ(got[2].code, BTN_LEFT);
  EXPECT_EQ(got[2].value, 1);
  EXPECT_EQ(got[3].type, EV_SYN);
}

TEST(UinputWriter, ClosedOrInvalidDescriptorFails) {
  const EvdevEvent sync{kEvSyn, kSynReport, 0};
  EXPECT_FALSE(WriteInputEvents(-1, {&sync, 1}));
  // A device that went away (a pipe without reader) fails instead of blocking.
  signal(SIGPIPE, SIG_IGN);
  Pipe p;
  p.closeReader();
  EXPECT_FALSE(WriteInputEvents(p.writer(), {&sync, 1}));
}

}  // namespace
}  // namespace kelvo::kv
