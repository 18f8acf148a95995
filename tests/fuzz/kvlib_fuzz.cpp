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
#include "tests/kvlib/null_os.h"

namespace {

using namespace kelvo::kv;

// Caps Lock and Num Lock follow the low bit of the key code, so that both
// states of the shifted keys are reached.
class QuietOs final : public kelvo::kv::testing::NullOs {
 public:
  bool keyToggled(uint8_t vk) override { return (vk & 1) != 0; }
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
  os.cursor = {Read32(data + 4) % 100000, Read32(data + 8) % 100000};
  os.screen = {static_cast<int32_t>(static_cast<uint32_t>(Read32(data + 12)) % 20000),
               static_cast<int32_t>(data[2]) * 40 + data[3]};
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
