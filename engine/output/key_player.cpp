#include "engine/output/key_player.h"

#include <array>

namespace kelvo {
namespace {

struct TModifier {
  std::uint16_t flag;  // bit of the key word
  bool right;
  std::uint8_t virtualKey;
};

// Order matters: presses go down this table, releases up it.
constexpr std::array<TModifier, 6> kModifiers{{
    {kKeyCtrl, false, 0xA2},
    {kKeyShift, false, 0xA0},
    {kKeyAlt, false, 0xA4},
    {kKeyCtrl, true, 0xA3},
    {kKeyShift, true, 0xA1},
    {kKeyAlt, true, 0xA5},
}};

// Bit `n` of the 16-bit button flags; a button number from a file that
// points past them gives no bit rather than an undefined shift.
std::uint16_t FlagBit(unsigned n) { return n < 16 ? static_cast<std::uint16_t>(1u << n) : 0; }

}  // namespace

void PlayKey(TOutput& output, std::uint16_t word, TControlType type) {
  const auto key = static_cast<std::uint8_t>(word & kKeyVirtualMask);
  const bool right = (word & kKeyRightHand) != 0;
  auto applies = [&](const TModifier& m) { return (word & m.flag) != 0 && m.right == right; };

  if (type == TControlType::ctOnce || type == TControlType::ctDown) {
    for (const auto& m : kModifiers) {
      if (applies(m)) output.SendMsVirtualSingleKey(m.virtualKey, false);
    }
    output.SendMsVirtualSingleKey(key, false);
  }
  if (type == TControlType::ctOnce || type == TControlType::ctUp) {
    output.SendMsVirtualSingleKey(key, true);
    for (auto it = kModifiers.rbegin(); it != kModifiers.rend(); ++it) {
      if (applies(*it)) output.SendMsVirtualSingleKey(it->virtualKey, true);
    }
  }
}

namespace TMouseControl {

void MouseClick(TOutput& output, std::uint16_t pressId, TControlType type) {
  R_MouseAction action{};
  action.wType = 1;
  switch (type) {
    case TControlType::ctOnce:
      action.Button.ButtonType = 1;
      action.Button.ButtonFlags = FlagBit(pressId);
      break;
    case TControlType::ctDown:
      action.Button.ButtonType = 0;
      action.Button.ButtonFlags = FlagBit(2u * pressId);
      break;
    case TControlType::ctUp:
      action.Button.ButtonType = 0;
      action.Button.ButtonFlags = FlagBit(2u * pressId + 1u);
      break;
  }
  output.SendMouseKey(action);
}

void MouseMove(TOutput& output, std::int32_t x, std::int32_t y) {
  VK_SENDKEY move{};
  move.MouRecord.LastX = x;
  move.MouRecord.LastY = y;
  output.SendMouseMove(move);
}

void MouseWheel(TOutput& output, std::int16_t value) {
  R_MouseAction action{};
  action.wType = 2;
  action.Wheel.WheelCount = value;
  output.SendMouseKey(action);
}

}  // namespace TMouseControl
}  // namespace kelvo
