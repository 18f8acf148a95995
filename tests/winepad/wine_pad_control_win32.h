#pragma once
// The Windows side of the controller for programs under Wine
// (tests/support/wine_pad.c): a test program drives the pad and reads what
// the pad was asked to do through the fixture's two files, whose Linux paths
// come in KELVO_WINE_PAD_CONTROL and KELVO_WINE_PAD_STATUS and which Wine
// shows on drive Z:.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace kelvo::test {

// Whether the fixture plays the plain USB pad (KELVO_WINE_PAD_KIND=plain)
// instead of the wired 360 pad.
bool PlainWinePad();

// The pad's controls as Linux's drivers report them: the wired 360 pad as
// xpad does; the plain pad's axes X, Y, Z, Rx, Ry, Rz (the right stick on Z
// and Rz) and buttons 1 to 12 in order.
struct TWinePadInput {
  static constexpr int kLeftX = 0, kLeftY = 1, kLeftTrigger = 2, kRightX = 3, kRightY = 4, kRightTrigger = 5;
  static constexpr int kPlainRightX = 2, kPlainRightY = 5;
  static constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kLB = 4, kRB = 5, kBack = 6, kStart = 7, kGuide = 8,
                       kLeftStick = 9, kRightStick = 10;
  static constexpr std::uint8_t kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8;

  bool attached = true;
  // At rest: sticks centred, the 360 pad's triggers released (the bottom of
  // their range).
  std::array<int, 6> axes = PlainWinePad() ? std::array<int, 6>{} : std::array<int, 6>{0, 0, -32768, 0, 0, -32768};
  std::uint8_t hat = 0;
  std::uint32_t buttons = 0;  // bit n: button n

  TWinePadInput& Button(int n) {
    buttons |= 1u << n;
    return *this;
  }
  TWinePadInput& Axis(int n, int value) {
    axes[static_cast<std::size_t>(n)] = value;
    return *this;
  }
};

struct TWinePadStatus {
  bool ready = false;  // the bus driver holds the pad open
  unsigned rumbles = 0;
  unsigned low = 0, high = 0;
};

class TWinePad final {
 public:
  TWinePad();
  // Whether the fixture's files are named (the test runs under run-with-pad).
  bool Ok() const { return !control_.empty() && !status_.empty(); }

  // Replaces the pad's whole input.
  void Set(const TWinePadInput& input) const;
  void Rest() const { Set(TWinePadInput{}); }
  void Unplug() const {
    TWinePadInput in;
    in.attached = false;
    Set(in);
  }

  TWinePadStatus Status() const;
  // Waits until the bus driver holds the pad open (or no longer does).
  bool WaitReady(bool ready, std::chrono::milliseconds limit) const;

 private:
  std::filesystem::path control_;
  std::filesystem::path status_;
};

}  // namespace kelvo::test
