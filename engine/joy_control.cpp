// The tick: evaluation of the controller state and the playing of the queue.
#include "engine/joy_control.h"

#include <utility>

#include "engine/output/key_player.h"
#include "engine/slot_table.h"

namespace kelvo {
namespace {

constexpr int kButtonSlot0 = 16;
constexpr int kHatSlot0 = 8;
constexpr std::uint8_t kPressedByte = 0x80;

// Cardinal directions first, then the diagonals.
constexpr std::array<int, 8> kHatOrder{2, 6, 0, 4, 1, 3, 5, 7};

std::int32_t DivideLarge(std::int32_t v) { return (v > 1000 || v < -1000) ? v / 80 : v; }

}  // namespace

TJoyControl::TJoyControl(TOutput& output, TSetsMutex& setsMutex, std::filesystem::path scriptFolder,
                         TJoyControlHost& host)
    : output_(output), setsMutex_(setsMutex), scriptFolder_(std::move(scriptFolder)), host_(host) {
  TSetsLock lock(setsMutex_);
  FRecord1 = std::make_unique<R_Record>();
  FUsedRecord = std::make_unique<R_Record>();
  // A tick queues at most 48 playings plus the remembered releases; reserving
  // keeps the tick free of allocations.
  FProcessControl.reserve(2 * kSlotCount);
  playing_.reserve(2 * kSlotCount);
  FBeforceRecord.reserve(kSlotCount);
}

TJoyControl::~TJoyControl() = default;

THResult TJoyControl::UpdateJoyInputStatus() {
  TJoyState js{};
  // The device read and the posts happen outside the lock: the editor never
  // waits for the controller.
  const THResult r = host_.OnGetJoyState(js);

  std::int32_t moveX = 0;
  std::int32_t moveY = 0;
  std::uint16_t mouseDistance = 0;
  bool moves = false;
  bool vibrates = false;
  {
    TSetsLock lock(setsMutex_);
    ClearBeforePress();
    if (r != 0) {
      // A pad that cannot be read stops vibrating; the queue waits for the
      // next successful tick.
      Vibrate(false);
      return r;
    }

    EvaluateAxis(js.lX, 2, 3);
    EvaluateAxis(js.lY, 0, 1);
    EvaluateAxis(js.lZ, 4, 5);
    EvaluateAxis(js.lRz, 6, 7);
    EvaluateHat(js.rgdwPOV[0], FisArrow);
    for (int n = 0; n < 32; ++n) {
      EvaluateControl(FUsedRecord->slot(kButtonSlot0 + n), js.rgbButtons[n] == kPressedByte, -FRange);
    }

    // Movement is taken out of the accumulators under the lock and sent
    // after it is released.
    R_Virtual& horizontal = FMouseControl[0];
    R_Virtual& vertical = FMouseControl[1];
    if (horizontal.rf_Value != 0 || vertical.rf_Value != 0) {
      moves = true;
      moveX = DivideLarge(horizontal.rf_Value);
      moveY = DivideLarge(vertical.rf_Value);
      horizontal.rf_Value = 0;
      vertical.rf_Value = 0;
      mouseDistance = FMouseDisten;
    }
    vibrates = HeldControlVibrates();
    playing_.swap(FProcessControl);
    FProcessControl.clear();
  }

  // Once a tick, before the playing: the pad rumbles from the press on (a
  // sequence's pauses renew it) for as long as a vibrating control is held,
  // and stops in the first tick without one.
  Vibrate(vibrates);
  // PlayQueue: movement, then the queued playings, without the lock so the
  // editor never waits for a pause.
  if (moves) {
    // The script's mouse distance scales the pointer units; at the neutral
    // distance they are exactly the unscaled ones.
    TMouseControl::MouseMove(output_, mouseScale_[0].Scale(moveX / 100, mouseDistance),
                             mouseScale_[1].Scale(moveY / 100, mouseDistance));
    host_.OnPause(2, TPauseKind::AfterMove);
  }
  Play(playing_);
  playing_.clear();
  return 0;
}

bool TJoyControl::HeldControlVibrates() const {
  for (int i = 0; i < kSlotCount; ++i) {
    const R_Virtual& s = FUsedRecord->slot(i);
    if (s.rf_FBB && s.rf_State && ActionCount(s) > 0) return true;
  }
  return false;
}

void TJoyControl::EvaluateAxis(std::int32_t v, int negativeSlot, int positiveSlot) {
  R_Virtual& negative = FUsedRecord->slot(negativeSlot);
  R_Virtual& positive = FUsedRecord->slot(positiveSlot);
  // The released side first, so that a swing from one side to the other
  // plays the old side's release before the new side's press.
  if (v < -kAxisThreshold) {
    EvaluateControl(positive, false, v);
    EvaluateControl(negative, true, v);
  } else if (v > kAxisThreshold) {
    EvaluateControl(negative, false, v);
    EvaluateControl(positive, true, v);
  } else {
    EvaluateControl(negative, false, v);
    EvaluateControl(positive, false, v);
  }
}

void TJoyControl::EvaluateHat(std::uint32_t h, bool arrow) {
  const unsigned pressed = HatDirections(h, arrow);
  for (int d : kHatOrder) {
    EvaluateControl(FUsedRecord->slot(kHatSlot0 + d), (pressed & (1u << d)) != 0, -FRange);
  }
}

void TJoyControl::EvaluateControl(R_Virtual& s, bool pressed, std::int32_t value) {
  if (!pressed && !s.rf_State) return;

  TControlType type = TControlType::ctOnce;
  if (s.rf_AutoClick) {
    if (!pressed) {
      s.rf_State = false;  // a repeating control plays nothing on release
      return;
    }
    s.rf_State = true;
    type = TControlType::ctOnce;
  } else {
    if (pressed && s.rf_State) return;  // still held
    s.rf_State = pressed;
    type = pressed ? TControlType::ctDown : TControlType::ctUp;
  }

  QueueActions(s, type, value);
}

void TJoyControl::QueueActions(const R_Virtual& s, TControlType type, std::int32_t value) {
  bool needsPlaying = false;
  const int len = ActionCount(s);
  for (int k = 0; k < len; ++k) {
    const R_Action& action = s.rf_List[k];
    if (action.rf_Kind != static_cast<std::uint8_t>(TActionKind::akMouseMove)) {
      needsPlaying = true;
      continue;
    }
    // Up and left move by the value as it is, down and right by its size. A
    // later entry or slot overwrites an earlier one in the same tick.
    const std::int32_t magnitude = value < 0 ? -value : value;
    R_Virtual* accumulator = nullptr;
    std::int32_t amount = 0;
    switch (action.rf_Param) {
      case mdUp:
        accumulator = &FMouseControl[1], amount = value;
        break;
      case mdDown:
        accumulator = &FMouseControl[1], amount = magnitude;
        break;
      case mdLeft:
        accumulator = &FMouseControl[0], amount = value;
        break;
      case mdRight:
        accumulator = &FMouseControl[0], amount = magnitude;
        break;
      default:
        break;
    }
    if (accumulator != nullptr) {
      *accumulator = s;
      accumulator->rf_Value = amount;
    }
  }
  if (needsPlaying) FProcessControl.push_back(R_ProcessVirtual{type, s});
}

void TJoyControl::Vibrate(bool start) {
  if (start) {
    const std::int32_t strength[2] = {FRange, FRange};
    host_.OnFBB(true, strength);
  } else {
    host_.OnFBB(false, nullptr);
  }
}

void TJoyControl::Play(const std::vector<R_ProcessVirtual>& queue) {
  for (const R_ProcessVirtual& p : queue) {
    const R_Virtual& v = p.rf_Virtual;
    const int len = ActionCount(v);
    for (int k = 0; k < len; ++k) {
      const R_Action& action = v.rf_List[k];
      switch (static_cast<TActionKind>(action.rf_Kind)) {
        case TActionKind::akKey:
          PlayKey(output_, action.rf_Param, p.rf_ControlType);
          break;
        case TActionKind::akMouseButton:
          TMouseControl::MouseClick(output_, action.rf_Param, p.rf_ControlType);
          break;
        case TActionKind::akDelay:
          host_.OnPause(action.rf_Param, TPauseKind::Delay);
          break;
        case TActionKind::akLoadScript:
          if (p.rf_ControlType != TControlType::ctUp) SwitchScript(action);
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace kelvo
