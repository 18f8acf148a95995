#include "x360/x360_map.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/slot_table.h"

namespace kelvo {
namespace {

struct TKeyControl {
  std::string_view key;
  TPadControl control;
};

// Keys of section "360" and what they drive; "Pov左"/"Pov右" crosswise, as
// the page stores them.
constexpr std::array<TKeyControl, k360MapControls> kKeyControls{{
    {"A", TPadControl::A},
    {"B", TPadControl::B},
    {"X", TPadControl::X},
    {"Y", TPadControl::Y},
    {"LB", TPadControl::LB},
    {"RB", TPadControl::RB},
    {"7", TPadControl::Back},
    {"8", TPadControl::Start},
    {"9", TPadControl::LeftThumb},
    {"10", TPadControl::RightThumb},
    {"Pov上", TPadControl::DpadUp},
    {"Pov下", TPadControl::DpadDown},
    {"Pov右", TPadControl::DpadLeft},
    {"Pov左", TPadControl::DpadRight},
    {"l up", TPadControl::LUp},
    {"l down", TPadControl::LDown},
    {"l left", TPadControl::LLeft},
    {"l right", TPadControl::LRight},
    {"L", TPadControl::LTrigger},
    {"r up", TPadControl::RUp},
    {"r down", TPadControl::RDown},
    {"r left", TPadControl::RLeft},
    {"r right", TPadControl::RRight},
    {"R", TPadControl::RTrigger},
}};

constexpr std::int32_t kFull = 32767;
// A trigger driven by a stick direction is fully pulled from 98 % of the
// stick's travel on: a stick pushed to its end reads a little short of it
// where the system rescales the pad's own range (a full stick read 253), and
// a trigger a game never sees fully pulled is one it may never act on.
constexpr std::int32_t kTriggerSaturation = kFull * 98 / 100;
constexpr int kFirstHat = isPov0;
constexpr int kFirstButton = isButton1;

// The axis behind a stick-direction input (1..8) and the sign of its
// direction. The right stick's vertical is read as the engine reads it
// (RightStickVertical).
std::int32_t AxisOf(int input, const TJoyState& js, int& sign) {
  sign = input % 2 == 1 ? -1 : +1;  // up/left first, down/right second
  switch (input) {
    case isUp:
    case isDown:
      return js.lY;
    case isLeft:
    case isRight:
      return js.lX;
    case isZLeft:
    case isZRight:
      return js.lZ;
    default:
      return RightStickVertical(js.lRy, js.lRz);
  }
}

// The read arrow rule of the engine: without a mapped diagonal a diagonal of
// the hat presses its two neighbours, which is what a d-pad wants.
bool ArrowReading(const T360Map& map) {
  for (std::uint8_t n : map.input) {
    if (n >= kFirstHat && n < kFirstButton && (n - kFirstHat) % 2 == 1) return false;
  }
  return true;
}

struct TEval {
  const TJoyState& js;
  unsigned hat;  // pressed hat directions, bit d

  // 0..32767: how far the input is pressed. Stick directions give their
  // deflection in their direction; everything else is all or nothing.
  std::int32_t Amount(int input) const {
    if (input >= isUp && input <= isRzDown) {
      int sign = 0;
      const std::int64_t v = static_cast<std::int64_t>(AxisOf(input, js, sign)) * sign;
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kFull));
    }
    if (input >= kFirstHat && input < kFirstButton) {
      return (hat & (1u << (input - kFirstHat))) != 0 ? kFull : 0;
    }
    if (input >= kFirstButton && input <= k360MaxInput) {
      return (js.rgbButtons[input - kFirstButton] & 0x80) != 0 ? kFull : 0;
    }
    return 0;
  }

  // The slot rule: a stick direction counts as pressed past the threshold.
  bool Pressed(int input) const {
    if (input >= isUp && input <= isRzDown) return Amount(input) > kAxisThreshold;
    return Amount(input) != 0;
  }

  std::uint8_t Trigger(int input) const {
    if (input >= isUp && input <= isRzDown) {
      return static_cast<std::uint8_t>(std::min<std::int32_t>(255, Amount(input) * 255 / kTriggerSaturation));
    }
    return Pressed(input) ? 255 : 0;
  }

  std::int16_t Stick(int negative, int positive) const {
    const std::int32_t v = Amount(positive) - Amount(negative);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, kFull));
  }
};

}  // namespace

bool ControlOfKey(std::string_view key, TPadControl& control) {
  for (const auto& kc : kKeyControls) {
    if (kc.key == key) {
      control = kc.control;
      return true;
    }
  }
  return false;
}

T360Map From360Mapping(const T360Mapping& mapping) {
  T360Map map;
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    TPadControl control{};
    const int value = mapping[i];
    if (ControlOfKey(k360Controls[i].key, control) && value >= 0 && value <= k360MaxInput) {
      map[control] = static_cast<std::uint8_t>(value);
    }
  }
  return map;
}

TXInputGamepad Map360(const T360Map& map, const TJoyState& js) {
  const TEval e{js, HatDirections(js.rgdwPOV[0], ArrowReading(map))};
  TXInputGamepad r;
  constexpr std::array<std::pair<TPadControl, std::uint16_t>, 14> kButtons{{
      {TPadControl::DpadUp, kXButtonDpadUp},
      {TPadControl::DpadDown, kXButtonDpadDown},
      {TPadControl::DpadLeft, kXButtonDpadLeft},
      {TPadControl::DpadRight, kXButtonDpadRight},
      {TPadControl::Start, kXButtonStart},
      {TPadControl::Back, kXButtonBack},
      {TPadControl::LeftThumb, kXButtonLeftThumb},
      {TPadControl::RightThumb, kXButtonRightThumb},
      {TPadControl::LB, kXButtonLeftShoulder},
      {TPadControl::RB, kXButtonRightShoulder},
      {TPadControl::A, kXButtonA},
      {TPadControl::B, kXButtonB},
      {TPadControl::X, kXButtonX},
      {TPadControl::Y, kXButtonY},
  }};
  for (const auto& [control, bit] : kButtons) {
    if (e.Pressed(map[control])) r.wButtons |= bit;
  }
  r.bLeftTrigger = e.Trigger(map[TPadControl::LTrigger]);
  r.bRightTrigger = e.Trigger(map[TPadControl::RTrigger]);
  r.sThumbLX = e.Stick(map[TPadControl::LLeft], map[TPadControl::LRight]);
  r.sThumbLY = e.Stick(map[TPadControl::LDown], map[TPadControl::LUp]);  // XInput: up is positive
  r.sThumbRX = e.Stick(map[TPadControl::RLeft], map[TPadControl::RRight]);
  r.sThumbRY = e.Stick(map[TPadControl::RDown], map[TPadControl::RUp]);
  return r;
}

}  // namespace kelvo
