#include "kvlib/calls.h"

#include "kvlib/key_tables.h"
#include "kvlib/mouse.h"

namespace kelvo::kv {
namespace {

// The key indexes of a virtual-key or make-code string (at most 255).
struct KeyIndexes {
  uint8_t keys[256];
  uint32_t count = 0;
  std::span<const uint8_t> span() const { return {keys, count}; }
};

}  // namespace

int CallKeyEx(const KvContext& kv, KV_HANDLE device, const R_KBKEY* key) {
  kv.state.keyboard = device;
  if (key == nullptr) return 1;
  return SendKeyEvent(kv, KeyIndexFromMakeCode(InternalMakeCode(*key)), key->Flags & 1);
}

int CallKeyIndex(const KvContext& kv, KV_HANDLE device, uint32_t keyIndex, uint32_t release) {
  kv.state.keyboard = device;
  return SendKeyEvent(kv, static_cast<uint8_t>(keyIndex), release);
}

int CallMakeCode(const KvContext& kv, KV_HANDLE device, uint32_t makeCode, uint32_t release) {
  kv.state.keyboard = device;
  return SendKeyEvent(kv, KeyIndexFromMakeCode(static_cast<uint16_t>(makeCode)), release);
}

int CallVirtualKey(const KvContext& kv, KV_HANDLE device, uint32_t virtualKey, uint32_t release) {
  kv.state.keyboard = device;
  return SendKeyEvent(kv, KeyIndexFromVirtualKey(static_cast<uint8_t>(virtualKey)), release);
}

int CallKeyIndexes(const KvContext& kv, KV_HANDLE device, const unsigned char* keys, uint32_t count, StringMode mode) {
  kv.state.keyboard = device;
  return SendKeyIndexes(kv, {keys, StringCount(keys, count)}, mode);
}

int CallMakeCodes(const KvContext& kv, KV_HANDLE device, const uint16_t* codes, uint32_t count, StringMode mode) {
  kv.state.keyboard = device;
  KeyIndexes indexes;
  indexes.count = StringCount(codes, count);
  for (uint32_t i = 0; i < indexes.count; ++i) indexes.keys[i] = KeyIndexFromMakeCode(codes[i]);
  return SendKeyIndexes(kv, indexes.span(), mode);
}

int CallVirtualKeys(const KvContext& kv, KV_HANDLE device, const unsigned char* keys, uint32_t count, StringMode mode) {
  kv.state.keyboard = device;
  KeyIndexes indexes;
  indexes.count = StringCount(keys, count);
  for (uint32_t i = 0; i < indexes.count; ++i) indexes.keys[i] = KeyIndexFromVirtualKey(keys[i]);
  return SendKeyIndexes(kv, indexes.span(), mode);
}

int CallTypeSequence(const KvContext& kv, KV_HANDLE device, const unsigned char* text, uint32_t count) {
  kv.state.keyboard = device;
  return TypeSequence(kv, {text, StringCount(text, count)});
}

int CallMouseAction(const KvContext& kv, KV_HANDLE device, const R_MouseAction* action) {
  kv.state.mouse = device;
  return action != nullptr ? SendMouseAction(kv, *action) : 0;
}

int CallMouseReport(const KvContext& kv, KV_HANDLE device, const VK_SENDKEY* report) {
  kv.state.mouse = device;
  return report != nullptr ? SendMouseReport(kv, report->MouRecord) : 0;
}

}  // namespace kelvo::kv
