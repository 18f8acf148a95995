#pragma once
// The virtual 360 controller's mapping: which input of the user's controller
// drives which control of the 360 pad, and the pure step from one controller
// state to the report a game reads. Shared by our XInput module on Windows
// and the uinput pad on Linux, so both systems map the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/device/joystick.h"
#include "x360/kv360_store.h"

namespace kelvo {

// The controls of the 360 pad that the file can map.
enum class TPadControl : std::uint8_t {
  A,
  B,
  X,
  Y,
  LB,
  RB,
  Back,
  Start,
  LeftThumb,
  RightThumb,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LUp,
  LDown,
  LLeft,
  LRight,
  LTrigger,
  RUp,
  RDown,
  RLeft,
  RRight,
  RTrigger,
};
inline constexpr std::size_t k360MapControls = 24;

// One input number (0 none, 1..8 stick directions, 9..16 hat directions,
// 17..48 buttons 1..32) per 360 control.
struct T360Map {
  std::array<std::uint8_t, k360MapControls> input{};

  std::uint8_t operator[](TPadControl c) const { return input[static_cast<std::size_t>(c)]; }
  std::uint8_t& operator[](TPadControl c) { return input[static_cast<std::size_t>(c)]; }
  bool operator==(const T360Map&) const = default;
};

// The control that a key of section "360" drives. The hat keys for left and
// right are the page's crosswise ones: "Pov左" holds what the picker labelled
// right chose, so it drives the d-pad's right.
bool ControlOfKey(std::string_view key, TPadControl& control);

// From the store's values (in the order of k360Controls); values outside
// 0..48 are none.
T360Map From360Mapping(const T360Mapping& mapping);

// Reads kv360.ini; a missing or damaged file gives a pad with nothing mapped.
T360Map Load360Map(const std::filesystem::path& file);

// Byte for byte XINPUT_GAMEPAD, so the XInput module hands it out as it is.
struct TXInputGamepad {
  std::uint16_t wButtons = 0;
  std::uint8_t bLeftTrigger = 0;
  std::uint8_t bRightTrigger = 0;
  std::int16_t sThumbLX = 0;
  std::int16_t sThumbLY = 0;
  std::int16_t sThumbRX = 0;
  std::int16_t sThumbRY = 0;
  bool operator==(const TXInputGamepad&) const = default;
};
static_assert(sizeof(TXInputGamepad) == 12);
static_assert(offsetof(TXInputGamepad, wButtons) == 0);
static_assert(offsetof(TXInputGamepad, bLeftTrigger) == 2);
static_assert(offsetof(TXInputGamepad, bRightTrigger) == 3);
static_assert(offsetof(TXInputGamepad, sThumbLX) == 4);
static_assert(offsetof(TXInputGamepad, sThumbLY) == 6);
static_assert(offsetof(TXInputGamepad, sThumbRX) == 8);
static_assert(offsetof(TXInputGamepad, sThumbRY) == 10);

// wButtons bits of the XInput headers.
inline constexpr std::uint16_t kXButtonDpadUp = 0x0001;
inline constexpr std::uint16_t kXButtonDpadDown = 0x0002;
inline constexpr std::uint16_t kXButtonDpadLeft = 0x0004;
inline constexpr std::uint16_t kXButtonDpadRight = 0x0008;
inline constexpr std::uint16_t kXButtonStart = 0x0010;
inline constexpr std::uint16_t kXButtonBack = 0x0020;
inline constexpr std::uint16_t kXButtonLeftThumb = 0x0040;
inline constexpr std::uint16_t kXButtonRightThumb = 0x0080;
inline constexpr std::uint16_t kXButtonLeftShoulder = 0x0100;
inline constexpr std::uint16_t kXButtonRightShoulder = 0x0200;
inline constexpr std::uint16_t kXButtonA = 0x1000;
inline constexpr std::uint16_t kXButtonB = 0x2000;
inline constexpr std::uint16_t kXButtonX = 0x4000;
inline constexpr std::uint16_t kXButtonY = 0x8000;

// The 360 report for one controller state (range -32768..32767, dead zone
// already applied by the device), with the engine's slot rules for what is
// pressed: an axis past 3276 (the right stick's vertical read through lRy
// when lRy is past it), a button byte with 0x80, the hat read with the
// engine's arrow rule (a diagonal presses its two neighbours unless the map
// names a diagonal itself).
//  - Buttons and d-pad: set while the named input is pressed.
//  - Triggers: 255 while a named hat direction or button is pressed; the
//    deflection (0..255) when a stick direction is named.
//  - Thumbsticks: a named stick direction follows that axis's deflection in
//    that direction proportionally; a hat direction or button gives full
//    deflection while pressed; opposite directions add up and so cancel.
TXInputGamepad Map360(const T360Map& map, const TJoyState& js);

}  // namespace kelvo
