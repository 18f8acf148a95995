#pragma once
// How the driver's 16-byte reports become Linux input events (the uinput
// route of make type 0) and how internal make codes become Linux key codes
// (the XTest route of make type 1, whose X key code is the Linux code + 8).
// Portable: the event numbers are the kernel's, spelled out here.

#include <cstddef>
#include <cstdint>

namespace kelvo::kv {

struct EvdevEvent {
  uint16_t type = 0;
  uint16_t code = 0;
  int32_t value = 0;
};

inline constexpr uint16_t kEvSyn = 0x00;
inline constexpr uint16_t kEvKey = 0x01;
inline constexpr uint16_t kEvRel = 0x02;
inline constexpr uint16_t kEvAbs = 0x03;
inline constexpr uint16_t kSynReport = 0;
inline constexpr uint16_t kRelX = 0x00;
inline constexpr uint16_t kRelY = 0x01;
inline constexpr uint16_t kRelWheel = 0x08;
inline constexpr uint16_t kRelWheelHiRes = 0x0B;
inline constexpr uint16_t kAbsX = 0x00;
inline constexpr uint16_t kAbsY = 0x01;
inline constexpr uint16_t kBtnLeft = 0x110;
inline constexpr uint16_t kBtnRight = 0x111;
inline constexpr uint16_t kBtnMiddle = 0x112;
inline constexpr uint16_t kBtnSide = 0x113;
inline constexpr uint16_t kBtnExtra = 0x114;
inline constexpr uint16_t kKeyPause = 119;
inline constexpr uint16_t kKeyNumLock = 69;
inline constexpr int32_t kAbsMax = 65535;

// Linux key code of a scan code set 1 make code, plain or after E0; 0 for
// codes that carry no key (the E0 2A / E0 AA fake shifts among them).
uint16_t LinuxKeyOfScanCode(uint8_t code, bool e0);
// Linux key code of an internal make code (0x045 Pause, 0x145 Num Lock).
uint16_t LinuxKeyOfInternalCode(uint16_t makeCode);

// Keyboard reports, one at a time. Pause arrives as two reports (E1 1D, then
// a plain 45): the first gives the key, the second is swallowed.
class KeyboardReportTranslator {
 public:
  // Writes at most 2 events (the key and a sync) to out; returns the count.
  size_t translate(const uint8_t (&report)[16], EvdevEvent (&out)[2]);

 private:
  bool pauseTail_ = false;
};

struct MouseEvents {
  bool absolute = false;  // the events belong to the absolute pointer
  size_t count = 0;
  EvdevEvent events[16];
};

// One mouse report: motion (relative, or absolute for Flagsx bit 0, clamped
// to 0..65535), every button bit of ButtonFlags, the wheel, then a sync.
MouseEvents TranslateMouseReport(const uint8_t (&report)[16]);

}  // namespace kelvo::kv
