#include "kvlib/evdev_map.h"

#include <array>

namespace kelvo::kv {
namespace {

constexpr std::array<uint8_t, 128> BuildPlain() {
  std::array<uint8_t, 128> table{};
  // Set 1 codes 0x01..0x53 are the kernel's key codes themselves.
  for (uint8_t c = 0x01; c <= 0x53; ++c) table[c] = c;
  table[0x54] = 99;   // Alt+Print Screen: KEY_SYSRQ
  table[0x56] = 86;   // KEY_102ND
  table[0x57] = 87;   // KEY_F11
  table[0x58] = 88;   // KEY_F12
  table[0x70] = 93;   // KEY_KATAKANAHIRAGANA
  table[0x71] = 122;  // KEY_HANGEUL
  table[0x72] = 123;  // KEY_HANJA
  table[0x73] = 89;   // KEY_RO
  table[0x79] = 92;   // KEY_HENKAN
  table[0x7B] = 94;   // KEY_MUHENKAN
  table[0x7D] = 124;  // KEY_YEN
  table[0x7E] = 121;  // KEY_KPCOMMA
  return table;
}

constexpr std::array<uint16_t, 128> BuildE0() {
  std::array<uint16_t, 128> table{};
  table[0x10] = 165;  // KEY_PREVIOUSSONG
  table[0x19] = 163;  // KEY_NEXTSONG
  table[0x1C] = 96;   // KEY_KPENTER
  table[0x1D] = 97;   // KEY_RIGHTCTRL
  table[0x20] = 113;  // KEY_MUTE
  table[0x21] = 140;  // KEY_CALC
  table[0x22] = 164;  // KEY_PLAYPAUSE
  table[0x24] = 166;  // KEY_STOPCD
  table[0x2E] = 114;  // KEY_VOLUMEDOWN
  table[0x30] = 115;  // KEY_VOLUMEUP
  table[0x32] = 172;  // KEY_HOMEPAGE
  table[0x35] = 98;   // KEY_KPSLASH
  table[0x36] = 54;   // KEY_RIGHTSHIFT (keybd_event marks it extended)
  table[0x37] = 99;   // KEY_SYSRQ (Print Screen)
  table[0x38] = 100;  // KEY_RIGHTALT
  table[0x46] = 119;  // KEY_PAUSE (Ctrl+Break)
  table[0x47] = 102;  // KEY_HOME
  table[0x48] = 103;  // KEY_UP
  table[0x49] = 104;  // KEY_PAGEUP
  table[0x4B] = 105;  // KEY_LEFT
  table[0x4D] = 106;  // KEY_RIGHT
  table[0x4F] = 107;  // KEY_END
  table[0x50] = 108;  // KEY_DOWN
  table[0x51] = 109;  // KEY_PAGEDOWN
  table[0x52] = 110;  // KEY_INSERT
  table[0x53] = 111;  // KEY_DELETE
  table[0x5B] = 125;  // KEY_LEFTMETA
  table[0x5C] = 126;  // KEY_RIGHTMETA
  table[0x5D] = 127;  // KEY_COMPOSE
  table[0x5E] = 116;  // KEY_POWER
  table[0x5F] = 142;  // KEY_SLEEP
  table[0x63] = 143;  // KEY_WAKEUP
  table[0x65] = 217;  // KEY_SEARCH
  table[0x66] = 156;  // KEY_BOOKMARKS
  table[0x67] = 173;  // KEY_REFRESH
  table[0x68] = 128;  // KEY_STOP
  table[0x69] = 159;  // KEY_FORWARD
  table[0x6A] = 158;  // KEY_BACK
  table[0x6B] = 157;  // KEY_COMPUTER
  table[0x6C] = 155;  // KEY_MAIL
  table[0x6D] = 226;  // KEY_MEDIA
  return table;
}

constexpr std::array<uint8_t, 128> kPlain = BuildPlain();
constexpr std::array<uint16_t, 128> kE0 = BuildE0();

uint16_t Read16(const uint8_t (&r)[16], size_t at) { return static_cast<uint16_t>(r[at] | (r[at + 1] << 8)); }

int32_t Read32(const uint8_t (&r)[16], size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(r[at]) | (static_cast<uint32_t>(r[at + 1]) << 8) |
                              (static_cast<uint32_t>(r[at + 2]) << 16) | (static_cast<uint32_t>(r[at + 3]) << 24));
}

int32_t ClampAbs(int32_t v) { return v < 0 ? 0 : (v > kAbsMax ? kAbsMax : v); }

}  // namespace

uint16_t LinuxKeyOfScanCode(uint8_t code, bool e0) {
  if (code >= 0x80) return 0;
  return e0 ? kE0[code] : kPlain[code];
}

uint16_t LinuxKeyOfInternalCode(uint16_t makeCode) {
  if (makeCode == 0x045) return kKeyPause;
  if (makeCode == 0x145) return kKeyNumLock;
  if (makeCode > 0x1FF) return 0;
  return LinuxKeyOfScanCode(static_cast<uint8_t>(makeCode & 0xFF), makeCode >= 0x100);
}

size_t KeyboardReportTranslator::translate(const uint8_t (&report)[16], EvdevEvent (&out)[2]) {
  const uint16_t code16 = Read16(report, 0);
  const uint16_t flags = Read16(report, 2);
  const int32_t value = (flags & 1) ? 0 : 1;
  uint16_t key = 0;
  if (flags & 4) {
    key = (code16 & 0x7F) == 0x1D ? kKeyPause : 0;
    pauseTail_ = key != 0;
  } else if (pauseTail_ && (code16 & 0x7F) == 0x45 && !(flags & 2)) {
    pauseTail_ = false;  // the second half of E1 1D 45
    return 0;
  } else {
    pauseTail_ = false;
    key = code16 < 0x80 ? LinuxKeyOfScanCode(static_cast<uint8_t>(code16), (flags & 2) != 0) : 0;
  }
  if (key == 0) return 0;
  out[0] = {kEvKey, key, value};
  out[1] = {kEvSyn, kSynReport, 0};
  return 2;
}

MouseEvents TranslateMouseReport(const uint8_t (&report)[16]) {
  MouseEvents m;
  auto add = [&m](uint16_t type, uint16_t code, int32_t value) { m.events[m.count++] = {type, code, value}; };
  const uint16_t flagsx = Read16(report, 2);
  const uint16_t buttons = Read16(report, 4);
  const int16_t data = static_cast<int16_t>(Read16(report, 6));
  const int32_t x = Read32(report, 8);
  const int32_t y = Read32(report, 12);
  m.absolute = (flagsx & 1) != 0;
  if (m.absolute) {
    add(kEvAbs, kAbsX, ClampAbs(x));
    add(kEvAbs, kAbsY, ClampAbs(y));
  } else {
    if (x != 0) add(kEvRel, kRelX, x);
    if (y != 0) add(kEvRel, kRelY, y);
  }
  static constexpr uint16_t kButtons[] = {kBtnLeft, kBtnRight, kBtnMiddle, kBtnSide, kBtnExtra};
  for (unsigned i = 0; i < 5; ++i) {
    if (buttons & (1u << (2 * i))) add(kEvKey, kButtons[i], 1);
    if (buttons & (1u << (2 * i + 1))) add(kEvKey, kButtons[i], 0);
  }
  if ((buttons & 0x0400) && data != 0) {
    if (data / 120 != 0) add(kEvRel, kRelWheel, data / 120);
    add(kEvRel, kRelWheelHiRes, data);
  }
  if (m.count == 0) return m;
  add(kEvSyn, kSynReport, 0);
  return m;
}

}  // namespace kelvo::kv
