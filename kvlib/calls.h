#pragma once
// The bodies of the keyboard and mouse exports, on an explicit context so
// that tests run exactly what the exports run. Each send stores its device as
// the current device before it sends anything.

#include <cstdint>

#include "kvlib/keyboard.h"
#include "kvlib/kv_records.h"
#include "kvlib/kv_state.h"

namespace kelvo::kv {

int CallKeyEx(const KvContext& kv, KV_HANDLE device, const R_KBKEY* key);
int CallKeyIndex(const KvContext& kv, KV_HANDLE device, uint32_t keyIndex, uint32_t release);
int CallMakeCode(const KvContext& kv, KV_HANDLE device, uint32_t makeCode, uint32_t release);
int CallVirtualKey(const KvContext& kv, KV_HANDLE device, uint32_t virtualKey, uint32_t release);
int CallKeyIndexes(const KvContext& kv, KV_HANDLE device, const unsigned char* keys, uint32_t count, StringMode mode);
int CallMakeCodes(const KvContext& kv, KV_HANDLE device, const uint16_t* codes, uint32_t count, StringMode mode);
int CallVirtualKeys(const KvContext& kv, KV_HANDLE device, const unsigned char* keys, uint32_t count, StringMode mode);
int CallTypeSequence(const KvContext& kv, KV_HANDLE device, const unsigned char* text, uint32_t count);
int CallMouseAction(const KvContext& kv, KV_HANDLE device, const R_MouseAction* action);
int CallMouseReport(const KvContext& kv, KV_HANDLE device, const VK_SENDKEY* report);

}  // namespace kelvo::kv
