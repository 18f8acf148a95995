#pragma once
// The library-wide state: one instance per process, all zero at load. No
// locks: the library's callers make all calls from one thread at a time.

#include <cstdint>

#include "kvlib/kv_api.h"
#include "kvlib/kv_os.h"

namespace kelvo::kv {

struct BackgroundKeyboard {
  int32_t state = 0;  // 0 idle, 1 ready, negative: the code of the failed init
  KV_HANDLE manager = nullptr;
  KV_HANDLE service = nullptr;
  KV_HANDLE device = nullptr;
};

struct BackgroundMouse {
  int32_t state = 0;  // 0 idle, 1 ready, -9 the mouse device did not open
  KV_HANDLE device = nullptr;
};

struct KvState {
  char driverName[8] = {'K', 'V', 0, 0, 0, 0, 0, 0};  // "KV" or "KV64"
  int32_t keyboardMakeType = 0;
  int32_t mouseMakeType = 0;
  KV_HANDLE keyboard = nullptr;  // current keyboard device
  KV_HANDLE mouse = nullptr;     // current mouse device
  // Target of keyboard make types 2 and 3. No export sets it; null lets the
  // OS layer pick (the foreground window on Windows, nothing on Linux).
  void* keyboardMessageTarget = nullptr;
  BackgroundKeyboard backKeyboard;
  BackgroundMouse backMouse;
};

// What every core operation works on.
struct KvContext {
  KvOs& os;
  KvState& state;
};

// Sets the driver name of the background route by the native processor.
void ChooseDriverName(KvState& state, bool native64Bit);

}  // namespace kelvo::kv
