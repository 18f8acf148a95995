// The exported C functions: each forwards to the core with the one
// library-wide state and the platform's OS layer. No export throws.

#include "kvlib/background.h"
#include "kvlib/calls.h"
#include "kvlib/driver_service.h"
#include "kvlib/key_tables.h"
#include "kvlib/kv_api.h"

namespace kelvo::kv {
namespace {

constinit KvState g_state;

KvContext Context() { return {SystemOs(), g_state}; }

}  // namespace

void OnLibraryLoad() { ChooseDriverName(g_state, NativeProcessorIs64Bit()); }

}  // namespace kelvo::kv

using namespace kelvo::kv;

extern "C" {

int KV_CALL KmdDriverSetup(const char* driverPath, KV_HANDLE* service) {
  return DriverSetup(SystemOs(), driverPath, service);
}
int KV_CALL KmdDriverRemove(KV_HANDLE service) { return DriverRemove(SystemOs(), service); }
int KV_CALL DriverDeviceOpen(const char* deviceName, KV_HANDLE* device) {
  return DeviceOpen(SystemOs(), deviceName, device);
}
int KV_CALL DriverDeviceClose(KV_HANDLE device) { return DeviceClose(SystemOs(), device); }

int KV_CALL VKSendKeyEx_KB(KV_HANDLE keyboard, const R_KBKEY* key) { return CallKeyEx(Context(), keyboard, key); }
int KV_CALL VKSendAkeysSingle_KB(KV_HANDLE keyboard, uint32_t keyIndex, uint32_t releaseFlag) {
  return CallKeyIndex(Context(), keyboard, keyIndex, releaseFlag);
}
int KV_CALL VKSendAkeysAsync_KB(KV_HANDLE keyboard, const unsigned char* keyIndexes, uint32_t count) {
  return CallKeyIndexes(Context(), keyboard, keyIndexes, count, StringMode::each);
}
int KV_CALL VKSendAkeysSync_KB(KV_HANDLE keyboard, const unsigned char* keyIndexes, uint32_t count) {
  return CallKeyIndexes(Context(), keyboard, keyIndexes, count, StringMode::chord);
}
int KV_CALL VKSendAkeysSeq_KB(KV_HANDLE keyboard, const unsigned char* text, uint32_t count) {
  return CallTypeSequence(Context(), keyboard, text, count);
}
int KV_CALL VKSendWinMakeCodeSingle_KB(KV_HANDLE keyboard, uint32_t makeCode, uint32_t releaseFlag) {
  return CallMakeCode(Context(), keyboard, makeCode, releaseFlag);
}
int KV_CALL VKSendWinMakeCodeAsync_KB(KV_HANDLE keyboard, const uint16_t* makeCodes, uint32_t count) {
  return CallMakeCodes(Context(), keyboard, makeCodes, count, StringMode::each);
}
int KV_CALL VKSendWinMakeCodeSync_KB(KV_HANDLE keyboard, const uint16_t* makeCodes, uint32_t count) {
  return CallMakeCodes(Context(), keyboard, makeCodes, count, StringMode::chord);
}
int KV_CALL VKSendMsVirtualKeySingle_KB(KV_HANDLE keyboard, uint32_t virtualKey, uint32_t releaseFlag) {
  return CallVirtualKey(Context(), keyboard, virtualKey, releaseFlag);
}
int KV_CALL VKSendMsVirtualKeyAsync_KB(KV_HANDLE keyboard, const unsigned char* virtualKeys, uint32_t count) {
  return CallVirtualKeys(Context(), keyboard, virtualKeys, count, StringMode::each);
}
int KV_CALL VKSendMsVirtualKeySync_KB(KV_HANDLE keyboard, const unsigned char* virtualKeys, uint32_t count) {
  return CallVirtualKeys(Context(), keyboard, virtualKeys, count, StringMode::chord);
}
int KV_CALL AppKbVkSendKeyAndStatus2String(const R_KBKEY* key, uint32_t status, char* buffer, uint32_t bufferLength) {
  if (key != nullptr) NameKey(InternalMakeCode(*key), status, buffer, bufferLength);
  return 1;
}
int KV_CALL AppKbWinMakeCodeAndStatus22String(uint32_t makeCode, uint32_t status, char* buffer, uint32_t bufferLength) {
  NameKey(static_cast<uint16_t>(makeCode), status, buffer, bufferLength);
  return 1;
}
int KV_CALL SetKbMakeType(int32_t makeType) {
  g_state.keyboardMakeType = makeType;
  return 1;
}

int KV_CALL VKSendKeyAction_MU(KV_HANDLE mouse, const R_MouseAction* action) {
  return CallMouseAction(Context(), mouse, action);
}
int KV_CALL VKSendKeyEx_MU(KV_HANDLE mouse, const VK_SENDKEY* report) {
  return CallMouseReport(Context(), mouse, report);
}
int KV_CALL SetMuMakeType(int32_t makeType) {
  g_state.mouseMakeType = makeType;
  return 1;
}

int KV_CALL BackInKbInit(void) { return BackKeyboardInit(Context()); }
int KV_CALL BackInMuInit(void) { return BackMouseInit(Context()); }
int KV_CALL BackInKbEnd(void) { return BackKeyboardEnd(Context()); }
int KV_CALL BackInMuEnd(void) { return BackMouseEnd(Context()); }
int KV_CALL BackInKbKeyPress(uint32_t virtualKey, int32_t count) { return BackKeyPress(Context(), virtualKey, count); }
int KV_CALL BackInKbKeyDown(uint32_t virtualKey, int32_t count) { return BackKeyDown(Context(), virtualKey, count); }
int KV_CALL BackInKbKeyUp(uint32_t virtualKey, int32_t count) { return BackKeyUp(Context(), virtualKey, count); }
int KV_CALL BackInMuLeftClick(int32_t count) { return BackClick(Context(), 1, count); }
int KV_CALL BackInMuRightClick(int32_t count) { return BackClick(Context(), 2, count); }
int KV_CALL BackInMuMiddleClick(int32_t count) { return BackClick(Context(), 4, count); }
int KV_CALL BackInMuLeftDoubleClick(int32_t count) { return BackDoubleClick(Context(), count); }
int KV_CALL BackInMuLeftDown(int32_t count) { return BackButton(Context(), 0x0001, count); }
int KV_CALL BackInMuLeftUp(int32_t count) { return BackButton(Context(), 0x0002, count); }
int KV_CALL BackInMuRightDown(int32_t count) { return BackButton(Context(), 0x0004, count); }
int KV_CALL BackInMuRightUp(int32_t count) { return BackButton(Context(), 0x0008, count); }
int KV_CALL BackInMuMoveTo(int32_t x, int32_t y) { return BackMove(Context(), x, y, true); }
int KV_CALL BackInMuMoveR(int32_t dx, int32_t dy) { return BackMove(Context(), dx, dy, false); }
int KV_CALL BackInMuMouseWheel(int32_t clicks) { return BackWheel(Context(), clicks); }
int KV_CALL BackInKbGetHandle(KV_HANDLE* device) {
  if (device != nullptr) *device = g_state.backKeyboard.device;
  return 1;
}
int KV_CALL BackInMuGetHandle(KV_HANDLE* device) {
  if (device != nullptr) *device = g_state.backMouse.device;
  return 1;
}

// The plain names forward exactly to the background functions.
int KV_CALL Init(int32_t /*reserved*/) { return BackInit(Context()); }
int KV_CALL End(void) { return BackEnd(Context()); }
int KV_CALL KeyPress(uint32_t virtualKey, int32_t count) { return BackInKbKeyPress(virtualKey, count); }
int KV_CALL KeyDown(uint32_t virtualKey, int32_t count) { return BackInKbKeyDown(virtualKey, count); }
int KV_CALL KeyUp(uint32_t virtualKey, int32_t count) { return BackInKbKeyUp(virtualKey, count); }
int KV_CALL LeftClick(int32_t count) { return BackInMuLeftClick(count); }
int KV_CALL RightClick(int32_t count) { return BackInMuRightClick(count); }
int KV_CALL MiddleClick(int32_t count) { return BackInMuMiddleClick(count); }
int KV_CALL LeftDoubleClick(int32_t count) { return BackInMuLeftDoubleClick(count); }
int KV_CALL LeftDown(int32_t count) { return BackInMuLeftDown(count); }
int KV_CALL LeftUp(int32_t count) { return BackInMuLeftUp(count); }
int KV_CALL RightDown(int32_t count) { return BackInMuRightDown(count); }
int KV_CALL RightUp(int32_t count) { return BackInMuRightUp(count); }
int KV_CALL MoveTo(int32_t x, int32_t y) { return BackInMuMoveTo(x, y); }
int KV_CALL MoveR(int32_t dx, int32_t dy) { return BackInMuMoveR(dx, dy); }
int KV_CALL MouseWheel(int32_t clicks) { return BackInMuMouseWheel(clicks); }

}  // extern "C"
