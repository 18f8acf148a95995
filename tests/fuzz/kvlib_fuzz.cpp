// Hostile records and strings through the KV export bodies: every make type,
// every action view, key strings with and without terminator, key naming into
// short buffers. Nothing may crash, read out of bounds or loop without end.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvlib/calls.h"
#include "kvlib/key_tables.h"
#include "kvlib/keyboard.h"

namespace {

using namespace kelvo::kv;

class QuietOs final : public KvOs {
 public:
  int32_t cursorX = 0, cursorY = 0, width = 0, height = 0;
  int deviceControl(KV_HANDLE, const uint8_t (&)[16]) override { return 1; }
  void sleep(uint32_t) override {}
  void keyEvent(uint8_t, uint8_t, uint32_t) override {}
  void mouseEvent(uint32_t, int32_t, int32_t, int32_t) override {}
  void keyMessage(void*, bool, uint32_t, uint32_t, uint32_t) override {}
  void messageBox(const char*, const char*) override {}
  bool keyToggled(uint8_t vk) override { return (vk & 1) != 0; }
  Point cursorPosition() override { return {cursorX, cursorY}; }
  ScreenSize screenSize() override { return {width, height}; }
  uint32_t mapVirtualKey(uint8_t vk) override { return ScanCodeOfVirtualKey(vk); }
  KV_HANDLE openServiceManager() override { return nullptr; }
  CreateResult createService(KV_HANDLE, const char*, const char*, KV_HANDLE*) override { return CreateResult::failed; }
  KV_HANDLE openService(KV_HANDLE, const char*) override { return nullptr; }
  StartResult startService(KV_HANDLE) override { return StartResult::failed; }
  void stopService(KV_HANDLE) override {}
  void deleteService(KV_HANDLE) override {}
  void closeServiceHandle(KV_HANDLE) override {}
  KV_HANDLE openDevice(const char*) override { return nullptr; }
  void closeDevice(KV_HANDLE) override {}
  bool hostProgramFolder(char*, uint32_t) override { return false; }
};

int32_t Read32(const uint8_t* data) {
  int32_t v;
  std::memcpy(&v, data, 4);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Layout: 16-byte header (make types, cursor, screen), 16-byte record,
  // then the rest as a key string.
  if (size < 32) return 0;
  QuietOs os;
  KvState state;
  state.keyboardMakeType = data[0] & 7;
  state.mouseMakeType = data[1] & 7;
  os.cursorX = Read32(data + 4) % 100000;
  os.cursorY = Read32(data + 8) % 100000;
  os.width = static_cast<int32_t>(static_cast<uint32_t>(Read32(data + 12)) % 20000);
  os.height = static_cast<int32_t>(data[2]) * 40 + data[3];
  KvContext kv{os, state};

  R_MouseAction action;
  VK_SENDKEY report;
  R_KBKEY key;
  std::memcpy(&action, data + 16, sizeof action);
  std::memcpy(&report, data + 16, sizeof report);
  std::memcpy(&key, data + 16, sizeof key);
  CallMouseAction(kv, nullptr, &action);
  CallMouseReport(kv, nullptr, &report);
  CallKeyEx(kv, nullptr, &key);

  // A nonzero count is the caller's promise of that many elements; with
  // count 0 the terminator ends the string. Buffers hold at least 31
  // elements so that every count the input can give is kept.
  const uint32_t count = data[0] >> 3;
  std::vector<unsigned char> text(data + 32, data + size);
  text.push_back(0);
  if (text.size() < 32) text.resize(32, 0);
  CallKeyIndexes(kv, nullptr, text.data(), count, StringMode::chord);
  CallVirtualKeys(kv, nullptr, text.data(), count, StringMode::each);
  CallTypeSequence(kv, nullptr, text.data(), count);
  std::vector<uint16_t> codes(text.size() / 2 + 32, 0);
  std::memcpy(codes.data(), text.data(), text.size() & ~size_t{1});
  CallMakeCodes(kv, nullptr, codes.data(), count, StringMode::each);

  char name[24];
  NameKey(static_cast<uint16_t>(Read32(data + 16)), static_cast<uint32_t>(Read32(data + 20)), name,
          static_cast<uint32_t>(data[24] % (sizeof name + 1)));
  return 0;
}
