// The keyboard half of KV through the export bodies, on a recording OS.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvlib/calls.h"
#include "kvlib/key_tables.h"
#include "kvlib/keyboard.h"
#include "recording_os.h"

namespace kelvo::kv {
namespace {

using testing::Fixture;
using testing::kKeyboard;
using Lines = std::vector<std::string>;

constexpr uint32_t kProgramRelease = 0xFFFFFFFF;  // the program's 32-bit "true"

struct VirtualKeyCase {
  uint32_t virtualKey;
  uint32_t release;
  Lines expected;
};

TEST(KeyboardDriverRoute, VirtualKeysSendTheirReportsWithPacing) {
  const VirtualKeyCase cases[] = {
      {0x10, 0, {"kb 2A/0", "sleep 15"}},  // Shift means the left Shift
      {0x11, 0, {"kb 1D/0", "sleep 15"}},  // Ctrl means the left Ctrl
      {0x12, kProgramRelease, {"kb 38/1", "sleep 3"}},
      {0x31, 0, {"kb 02/0", "sleep 15"}},  // lowest index "!" sends the code of "1"
      {0x2C, 0, {"kb 2A/2", "sleep 15", "kb 37/2", "sleep 15"}},
      {0x2C, 1, {"kb 37/3", "sleep 3", "kb 2A/3", "sleep 3"}},
      {0x13, 0, {"kb 1D/4", "sleep 15", "kb 45/0", "sleep 15"}},
      {0x13, 1, {"kb 1D/5", "sleep 3", "kb 45/1", "sleep 3"}},
      {0x0D, 0, {"kb 1C/0", "sleep 15"}},  // Enter, not Num Enter
      {0x00, 0, {}},
      {0xFF, 0, {}},
      {0x07, 0, {}},
  };
  for (const VirtualKeyCase& c : cases) {
    Fixture f;
    int result = CallVirtualKey(f.kv, kKeyboard, c.virtualKey, c.release);
    EXPECT_EQ(f.os.calls, c.expected) << "vk " << c.virtualKey;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(f.state.keyboard, kKeyboard);
  }
}

struct KeyRecordCase {
  uint16_t makeCode;
  uint16_t flags;
  Lines expected;
};

TEST(KeyboardDriverRoute, KeyRecordsBecomeKeyboardSequences) {
  const KeyRecordCase cases[] = {
      {0x45, 0, {"kb 45/0", "sleep 15"}},                         // Num Lock, no prefix
      {0x45, 4, {"kb 1D/4", "sleep 15", "kb 45/0", "sleep 15"}},  // Pause
      {0x37, 2, {"kb 2A/2", "sleep 15", "kb 37/2", "sleep 15"}},  // the whole Print Screen pair
      {0x4B, 3, {"kb 4B/3", "sleep 3"}},                          // E0 Left released
      {0x1E, 1, {"kb 1E/1", "sleep 3"}},
      {0x71, 0, {}},                      // release-only key: nothing on press
      {0x71, 1, {"kb 71/1", "sleep 3"}},  // ... its code as a release
      {0x5A, 0, {}},                      // empty make-code row
  };
  for (const KeyRecordCase& c : cases) {
    Fixture f;
    R_KBKEY key{c.makeCode, c.flags};
    EXPECT_EQ(CallKeyEx(f.kv, kKeyboard, &key), 1);
    EXPECT_EQ(f.os.calls, c.expected) << std::hex << c.makeCode << "/" << c.flags;
  }
}

TEST(KeyboardDriverRoute, FailedControlCallIsTheResultAndStringsGoOn) {
  Fixture f;
  f.os.deviceResult = 0;
  EXPECT_EQ(CallVirtualKey(f.kv, kKeyboard, 'A', 0), 0);
  f.os.calls.clear();
  const unsigned char keys[] = "ab";
  EXPECT_EQ(CallKeyIndexes(f.kv, kKeyboard, keys, 0, StringMode::each), 0);
  EXPECT_EQ(f.os.only("kb").size(), 4u);
}

TEST(KeyboardStrings, ChordOfSixPressesInOrderAndReleasesInReverse) {
  Fixture f;
  const unsigned char keys[] = "abcdef";
  EXPECT_EQ(CallKeyIndexes(f.kv, kKeyboard, keys, 6, StringMode::chord), 1);
  Lines expected = {"kb 1E/0", "kb 30/0", "kb 2E/0", "kb 20/0", "kb 12/0", "kb 21/0",
                    "kb 21/1", "kb 12/1", "kb 20/1", "kb 2E/1", "kb 30/1", "kb 1E/1"};
  EXPECT_EQ(f.os.only("kb"), expected);
  // 6 x 15 + 6 x 3 = 108 ms of pacing.
  int slept = 0;
  for (const std::string& s : f.os.only("sleep ")) slept += std::stoi(s.substr(6));
  EXPECT_EQ(slept, 108);
}

TEST(KeyboardStrings, CountsAndLimits) {
  const std::string twoFiftySix(256, 'a');
  const std::string seven = "abcdefg";
  const uint16_t codes[] = {0x1E, 0x30, 0};
  struct Case {
    const char* what;
    int (*send)(const KvContext&, const std::string&, uint32_t);
    const std::string* text;
    uint32_t count;
    int result;
    size_t reports;
  };
  auto each = [](const KvContext& kv, const std::string& t, uint32_t n) {
    return CallKeyIndexes(kv, kKeyboard, reinterpret_cast<const unsigned char*>(t.c_str()), n, StringMode::each);
  };
  auto chord = [](const KvContext& kv, const std::string& t, uint32_t n) {
    return CallKeyIndexes(kv, kKeyboard, reinterpret_cast<const unsigned char*>(t.c_str()), n, StringMode::chord);
  };
  auto typed = [](const KvContext& kv, const std::string& t, uint32_t n) {
    return CallTypeSequence(kv, kKeyboard, reinterpret_cast<const unsigned char*>(t.c_str()), n);
  };
  const Case cases[] = {
      {"256 characters count as 0", each, &twoFiftySix, 0, 0, 0},
      {"256 characters, typed", typed, &twoFiftySix, 0, 0, 0},
      {"only the low byte of the count", each, &twoFiftySix, 0x103, 1, 6},
      {"chord of 7", chord, &seven, 7, 0, 0},
      {"chord of 7 by length", chord, &seven, 0, 0, 0},
      {"chord of 6 of the 7", chord, &seven, 6, 1, 12},
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(c.send(f.kv, *c.text, c.count), c.result) << c.what;
    EXPECT_EQ(f.os.only("kb").size(), c.reports) << c.what;
  }
  Fixture f;
  EXPECT_EQ(CallMakeCodes(f.kv, kKeyboard, codes, 0, StringMode::each), 1);
  EXPECT_EQ(f.os.only("kb"), (Lines{"kb 1E/0", "kb 1E/1", "kb 30/0", "kb 30/1"}));
  EXPECT_EQ(CallKeyIndexes(f.kv, kKeyboard, nullptr, 0, StringMode::each), 0);
}

struct TypingCase {
  const char* text;
  bool capsLock;
  bool numLock;
  Lines expected;
};

TEST(KeyboardTyping, ShiftAndNumLockFollowTheToggles) {
  const TypingCase cases[] = {
      {"Aa", false, false, {"kb 2A/0", "kb 1E/0", "kb 1E/1", "kb 2A/1", "kb 1E/0", "kb 1E/1"}},
      {"Aa", true, false, {"kb 1E/0", "kb 1E/1", "kb 2A/0", "kb 1E/0", "kb 1E/1", "kb 2A/1"}},
      {"\xD7", false, false, {"kb 45/0", "kb 45/1", "kb 47/0", "kb 47/1", "kb 45/0", "kb 45/1"}},
      {"\xD7", false, true, {"kb 47/0", "kb 47/1"}},
      {"!", true, false, {"kb 2A/0", "kb 02/0", "kb 02/1", "kb 2A/1"}},  // symbols ignore Caps Lock
  };
  for (const TypingCase& c : cases) {
    Fixture f;
    f.os.capsLock = c.capsLock;
    f.os.numLock = c.numLock;
    EXPECT_EQ(CallTypeSequence(f.kv, kKeyboard, reinterpret_cast<const unsigned char*>(c.text), 0), 1);
    EXPECT_EQ(f.os.only("kb"), c.expected) << c.text << " caps " << c.capsLock << " num " << c.numLock;
  }
}

struct SystemRouteCase {
  uint8_t keyIndex;
  uint32_t release;
  Lines expected;
  int result;
};

TEST(KeyboardSystemRoute, KeyEventsCarryScanCodeAndExtendedFlag) {
  const SystemRouteCase cases[] = {
      {'a', 0, {"keybd vk=41 sc=1E f=0", "sleep 15"}, 0},
      {'a', 1, {"keybd vk=41 sc=1E f=2", "sleep 3"}, 1},
      // The program's release (all bits set) is a release here too.
      {'a', kProgramRelease, {"keybd vk=41 sc=1E f=2", "sleep 3"}, -1},
      {0x9E, 0, {"keybd vk=25 sc=4B f=1", "sleep 15"}, 0},  // Left: E0 key
      {0xE1, 0, {"keybd vk=A1 sc=36 f=1", "sleep 15"}, 0},  // Right Shift is marked extended
      {0x8D, 0, {"keybd vk=90 sc=45 f=1", "sleep 15"}, 0},  // Num Lock (0x145)
      {0xA2, 0, {"keybd vk=FF sc=00 f=1", "sleep 15"}, 0},  // Power: 0xFF is passed on
      {0x01, 0, {}, 1},                                     // no virtual key: nothing
  };
  for (const SystemRouteCase& c : cases) {
    Fixture f;
    f.state.keyboardMakeType = 1;
    EXPECT_EQ(CallKeyIndex(f.kv, kKeyboard, c.keyIndex, c.release), c.result) << int(c.keyIndex);
    EXPECT_EQ(f.os.calls, c.expected) << int(c.keyIndex);
  }
}

TEST(KeyboardMessageRoute, MessagesCarryKeyCodeAndNoPacing) {
  struct Case {
    int32_t makeType;
    uint8_t keyIndex;
    uint32_t release;
    Lines expected;
  };
  const Case cases[] = {
      {2, 'A', 0, {"post 0100 w=41 l=001E0001"}},
      {2, 'A', 1, {"post 0101 w=41 l=C01E0001"}},
      {3, 0x8D, 0, {"send 0100 w=90 l=01450001"}},
      {3, 0xA0, 0, {"send 0100 w=2C l=01370001"}},
      {3, 0xA1, 0, {"send 0100 w=13 l=00450001"}},
      {2, 0x01, 0, {}},
      {7, 'A', 0, {}},  // unknown make type: nothing at all
  };
  for (const Case& c : cases) {
    Fixture f;
    f.state.keyboardMakeType = c.makeType;
    EXPECT_EQ(CallKeyIndex(f.kv, kKeyboard, c.keyIndex, c.release), 1);
    EXPECT_EQ(f.os.calls, c.expected) << c.makeType << " " << int(c.keyIndex);
  }
}

struct NameCase {
  uint16_t makeCode;
  uint32_t status;
  const char* expected;
};

TEST(KeyNaming, TextFollowsNameKindAndStatus) {
  const NameCase cases[] = {
      {0x047, 0x100, "Num 7"},
      {0x047, 0x102, "Num Home"},
      {0x047, 0, "Num Home"},
      {0x04C, 0, "Num 5"},
      {0x01E, 0x200, "A"},
      {0x01E, 0x202, "a"},
      {0x01E, 0, "a"},
      {0x01E, 0x20, "A"},
      {0x002, 0, "1"},
      {0x002, 0x02, "!"},
      {0x028, 0x22, "\""},
      {0x02B, 0, "\\"},
      {0x039, 0, "Space"},
      {0x145, 0, "Num Lock"},
      {0x045, 0, "Pause"},
      {0x137, 0, "Print Screen"},
      {0x11C, 0, "Num Enter"},
      {0x05A, 0, "Unknown key: 05a"},
      {0x000, 0, "Unknown key: 000"},
  };
  for (const NameCase& c : cases) {
    char buffer[64] = "untouched";
    NameKey(c.makeCode, c.status, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.expected) << std::hex << c.makeCode << " " << c.status;
  }
}

TEST(KeyNaming, BufferLengthBoundsTheText) {
  char buffer[8] = "xxxxxxx";
  NameKey(0x047, 0x100, buffer, 4);
  EXPECT_STREQ(buffer, "Num");
  NameKey(0x047, 0x100, buffer, 0x10003);  // only the low 16 bits count
  EXPECT_STREQ(buffer, "Nu");
  char untouched[4] = "abc";
  NameKey(0x047, 0x100, untouched, 0);
  EXPECT_STREQ(untouched, "abc");
  NameKey(0x047, 0x100, nullptr, 10);  // no buffer: nothing, no crash
  R_KBKEY home{0x47, 2};
  NameKey(InternalMakeCode(home), 0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Home");
}

TEST(KeyTables, VirtualKeysAndMakeCodesFindTheirKeys) {
  EXPECT_EQ(KeyIndexFromVirtualKey(0x10), 0x91);
  EXPECT_EQ(KeyIndexFromVirtualKey(0x12), 0x93);
  EXPECT_EQ(KeyIndexFromVirtualKey(0x0D), 0x0D);
  EXPECT_EQ(KeyIndexFromVirtualKey(0x2C), 0xA0);
  EXPECT_EQ(KeyIndexFromVirtualKey(0x41), 'A');
  EXPECT_EQ(KeyIndexFromVirtualKey(0x60), 0xD0);
  EXPECT_EQ(KeyIndexFromMakeCode(0x145), 0x8D);
  EXPECT_EQ(KeyIndexFromMakeCode(0x045), 0xA1);
  EXPECT_EQ(KeyIndexFromMakeCode(0x146), 0xB0);
  EXPECT_EQ(KeyIndexFromMakeCode(0x02B), '\\');
  // Every printable character has a key of the right kind.
  for (int c = 0x20; c <= 0x7E; ++c) {
    const KeyEntry& key = KeyAt(static_cast<uint8_t>(c));
    EXPECT_NE(key.first, 0) << c;
    bool needsShift =
        (c >= 'A' && c <= 'Z') || std::string("!\"#$%&()*+:<>?@^_{|}~").find(char(c)) != std::string::npos;
    EXPECT_EQ(key.kind, needsShift ? KeyKind::shifted : KeyKind::plain) << char(c);
  }
}

}  // namespace
}  // namespace kelvo::kv
