#include "kvlib/background.h"

#include "kvlib/calls.h"
#include "kvlib/driver_service.h"

namespace kelvo::kv {
namespace {

// The background family releases with the value 1, which every make type
// reads as a release.
constexpr uint32_t kPress = 0;
constexpr uint32_t kRelease = 1;

R_MouseAction ButtonAction(uint16_t buttonType, uint16_t buttonFlags) {
  R_MouseAction action{};
  action.wType = 1;
  action.Button.ButtonType = buttonType;
  action.Button.ButtonFlags = buttonFlags;
  return action;
}

int SendVirtualKey(const KvContext& kv, KV_HANDLE device, uint32_t virtualKey, uint32_t release) {
  return CallVirtualKey(kv, device, virtualKey, release);
}

int SendAction(const KvContext& kv, KV_HANDLE device, const R_MouseAction& action) {
  return CallMouseAction(kv, device, &action);
}

}  // namespace

int BackInit(const KvContext& kv) {
  int keyboard = BackKeyboardInit(kv);
  return keyboard > 0 ? BackMouseInit(kv) : keyboard;
}

int BackEnd(const KvContext& kv) {
  BackMouseEnd(kv);
  BackKeyboardEnd(kv);
  return 0;
}

int BackKeyPress(const KvContext& kv, uint32_t virtualKey, int32_t count) {
  int result = 0;
  for (int32_t i = 0; i < count; ++i) {
    SendVirtualKey(kv, kv.state.backKeyboard.device, virtualKey, kPress);
    result = SendVirtualKey(kv, kv.state.backKeyboard.device, virtualKey, kRelease);
  }
  return result;
}

int BackKeyDown(const KvContext& kv, uint32_t virtualKey, int32_t count) {
  for (int32_t i = 0; i < count; ++i) SendVirtualKey(kv, kv.state.backKeyboard.device, virtualKey, kPress);
  return 0;
}

int BackKeyUp(const KvContext& kv, uint32_t virtualKey, int32_t count) {
  int result = 0;
  for (int32_t i = 0; i < count; ++i) result = SendVirtualKey(kv, kv.state.backKeyboard.device, virtualKey, kRelease);
  return result;
}

int BackClick(const KvContext& kv, uint16_t buttonMask, int32_t count) {
  int result = 0;
  for (int32_t i = 0; i < count; ++i) result = SendAction(kv, kv.state.backMouse.device, ButtonAction(1, buttonMask));
  return result;
}

int BackDoubleClick(const KvContext& kv, int32_t count) {
  int result = 0;
  for (int32_t i = 0; i < count; ++i) {
    result = SendAction(kv, kv.state.backMouse.device, ButtonAction(1, 1));
    SendAction(kv, kv.state.backMouse.device, ButtonAction(1, 1));
  }
  return result;
}

int BackButton(const KvContext& kv, uint16_t buttonFlags, int32_t count) {
  int result = 0;
  for (int32_t i = 0; i < count; ++i) result = SendAction(kv, kv.state.backMouse.device, ButtonAction(0, buttonFlags));
  return result;
}

int BackMove(const KvContext& kv, int32_t x, int32_t y, bool absolute) {
  R_MouseAction action{};
  action.wType = 0;
  action.Move.SimulateType = 2;
  action.Move.AxisFlag = absolute ? 1 : 0;
  action.Move.x = x;
  action.Move.y = y;
  return SendAction(kv, kv.state.backMouse.device, action);
}

int BackWheel(const KvContext& kv, int32_t clicks) {
  R_MouseAction action{};
  action.wType = 2;
  action.Wheel.WheelCount = static_cast<int16_t>(clicks & 0xFFFF);
  return SendAction(kv, kv.state.backMouse.device, action);
}

}  // namespace kelvo::kv
