// Driver reports to Linux input events: the translation of the uinput route.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kvlib/evdev_map.h"

namespace kelvo::kv {
namespace {

struct Ev {
  uint16_t type, code;
  int32_t value;
  bool operator==(const Ev&) const = default;
};

void PrintTo(const Ev& e, std::ostream* os) { *os << "{" << e.type << "," << e.code << "," << e.value << "}"; }

const Ev kSync{kEvSyn, kSynReport, 0};

std::vector<Ev> Key(KeyboardReportTranslator& t, uint16_t code, uint16_t flags) {
  uint8_t report[16] = {};
  std::memcpy(report, &code, 2);
  std::memcpy(report + 2, &flags, 2);
  EvdevEvent out[2];
  size_t n = t.translate(report, out);
  std::vector<Ev> events;
  for (size_t i = 0; i < n; ++i) events.push_back({out[i].type, out[i].code, out[i].value});
  return events;
}

TEST(EvdevKeyboard, ReportsBecomeKeyEventsWithSync) {
  struct Case {
    uint16_t code, flags;
    std::vector<Ev> expected;
  };
  const Case cases[] = {
      {0x1E, 0, {{kEvKey, 30, 1}, kSync}},  // A
      {0x1E, 1, {{kEvKey, 30, 0}, kSync}},
      {0x4B, 2, {{kEvKey, 105, 1}, kSync}},  // E0 4B: Left
      {0x1D, 3, {{kEvKey, 97, 0}, kSync}},   // E0 1D: Right Ctrl
      {0x37, 2, {{kEvKey, 99, 1}, kSync}},   // Print Screen
      {0x2A, 2, {}},                         // its fake shift carries no key
      {0x45, 0, {{kEvKey, kKeyNumLock, 1}, kSync}},
      {0x58, 0, {{kEvKey, 88, 1}, kSync}},  // F12
      {0x7F, 0, {}},
      {0xFFFF, 0, {}},
  };
  for (const Case& c : cases) {
    KeyboardReportTranslator t;
    EXPECT_EQ(Key(t, c.code, c.flags), c.expected) << std::hex << c.code << "/" << c.flags;
  }
}

TEST(EvdevKeyboard, PauseIsOneKeyFromTwoReports) {
  KeyboardReportTranslator t;
  EXPECT_EQ(Key(t, 0x1D, 4), (std::vector<Ev>{{kEvKey, kKeyPause, 1}, kSync}));
  EXPECT_TRUE(Key(t, 0x45, 0).empty());
  EXPECT_EQ(Key(t, 0x1D, 5), (std::vector<Ev>{{kEvKey, kKeyPause, 0}, kSync}));
  EXPECT_TRUE(Key(t, 0x45, 1).empty());
  // A plain 45 after that is Num Lock again.
  EXPECT_EQ(Key(t, 0x45, 0), (std::vector<Ev>{{kEvKey, kKeyNumLock, 1}, kSync}));
}

std::vector<Ev> Mouse(uint16_t flagsx, uint16_t buttons, int16_t data, int32_t x, int32_t y, bool* absolute) {
  uint8_t report[16] = {};
  std::memcpy(report + 2, &flagsx, 2);
  std::memcpy(report + 4, &buttons, 2);
  std::memcpy(report + 6, &data, 2);
  std::memcpy(report + 8, &x, 4);
  std::memcpy(report + 12, &y, 4);
  MouseEvents m = TranslateMouseReport(report);
  *absolute = m.absolute;
  std::vector<Ev> events;
  for (size_t i = 0; i < m.count; ++i) events.push_back({m.events[i].type, m.events[i].code, m.events[i].value});
  return events;
}

TEST(EvdevMouse, ReportsBecomeMotionButtonsAndWheel) {
  struct Case {
    uint16_t flagsx, buttons;
    int16_t data;
    int32_t x, y;
    bool absolute;
    std::vector<Ev> expected;
  };
  const Case cases[] = {
      {0, 0, 0, 5, -3, false, {{kEvRel, kRelX, 5}, {kEvRel, kRelY, -3}, kSync}},
      {0, 0, 0, 0, 0, false, {}},
      {0, 0x0001, 0, 0, 0, false, {{kEvKey, kBtnLeft, 1}, kSync}},
      {0, 0x0208, 0, 0, 0, false, {{kEvKey, kBtnRight, 0}, {kEvKey, kBtnExtra, 0}, kSync}},
      {0, 0x0040, 0, 0, 0, false, {{kEvKey, kBtnSide, 1}, kSync}},
      {0, 0x0400, -240, 0, 0, false, {{kEvRel, kRelWheel, -2}, {kEvRel, kRelWheelHiRes, -240}, kSync}},
      {0, 0x0400, 60, 0, 0, false, {{kEvRel, kRelWheelHiRes, 60}, kSync}},
      {1, 0, 0, 1, 65537, true, {{kEvAbs, kAbsX, 1}, {kEvAbs, kAbsY, 65535}, kSync}},
      {1, 0, 0, -7, 100, true, {{kEvAbs, kAbsX, 0}, {kEvAbs, kAbsY, 100}, kSync}},
  };
  for (const Case& c : cases) {
    bool absolute = !c.absolute;
    EXPECT_EQ(Mouse(c.flagsx, c.buttons, c.data, c.x, c.y, &absolute), c.expected) << c.buttons;
    EXPECT_EQ(absolute, c.absolute);
  }
}

TEST(EvdevKeys, InternalMakeCodesForTheSystemRoute) {
  EXPECT_EQ(LinuxKeyOfInternalCode(0x045), kKeyPause);
  EXPECT_EQ(LinuxKeyOfInternalCode(0x145), kKeyNumLock);
  EXPECT_EQ(LinuxKeyOfInternalCode(0x11C), 96);
  EXPECT_EQ(LinuxKeyOfInternalCode(0x136), 54);  // Right Shift marked extended
  EXPECT_EQ(LinuxKeyOfInternalCode(0x036), 54);
  EXPECT_EQ(LinuxKeyOfInternalCode(0x01E), 30);
  EXPECT_EQ(LinuxKeyOfInternalCode(0x0FF), 0);
  EXPECT_EQ(LinuxKeyOfInternalCode(0xFFFF), 0);
}

}  // namespace
}  // namespace kelvo::kv
