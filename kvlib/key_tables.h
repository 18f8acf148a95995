#pragma once
// The key table (256 key indexes) and the make-code table (256 rows addressed
// by internal make codes 0x000..0x17F) of the keyboard half of KV.
//
// An internal make code is a scan code set 1 make code: 0x000..0x0FF sent
// without prefix, 0x100 + code sent after E0. Two codes are swapped against
// the raw keyboard: 0x045 is Pause (sent E1 1D 45) and 0x145 is Num Lock
// (sent as the plain 0x45).

#include <cstdint>

#include "kvlib/kv_records.h"

namespace kelvo::kv {

enum class KeyKind : uint8_t {
  none = 0,
  plain = 1,
  shifted = 2,      // the character needs Shift
  releaseOnly = 3,  // nothing on press; the code as a release on release
  keypad = 4,       // the character needs Num Lock on
  e0 = 0xE0,
  e1 = 0xE1,
};

struct KeyEntry {
  KeyKind kind = KeyKind::none;
  uint8_t first = 0;
  uint8_t second = 0;      // 0: none
  uint8_t virtualKey = 0;  // 0: none; 0xFF: no code of its own (still passed on)
};
static_assert(sizeof(KeyEntry) == 4);

enum class NameKind : uint8_t {
  single = 0,
  letter = 1,  // name upper case, alternate lower case
  symbol = 2,  // name unshifted, alternate shifted
  keypad = 3,  // name with Num Lock on, alternate with it off
};

struct MakeCodeRow {
  uint8_t keyIndex = 0;
  char name[16] = {};
  NameKind nameKind = NameKind::single;
  char alternate[11] = {};
};

const KeyEntry& KeyAt(uint8_t keyIndex);
const MakeCodeRow& MakeCodeRowOf(uint16_t makeCode);

// 0 and 0xFF give 0; 0x10/0x11/0x12 stand for the left Shift/Ctrl/Alt; the
// lowest key index with that virtual key wins; none gives 0.
uint8_t KeyIndexFromVirtualKey(uint8_t virtualKey);
inline uint8_t KeyIndexFromMakeCode(uint16_t makeCode) { return MakeCodeRowOf(makeCode).keyIndex; }

// The internal make code of a driver-style key record.
uint16_t InternalMakeCode(const R_KBKEY& key);

// Key code of a key-table entry for make types 1 to 3: E0 kinds give 0x100 +
// second (or first) code, E1 gives 0x045, others the first code with 0x45
// turned into 0x145.
uint16_t KeyCodeOf(const KeyEntry& entry);

// The scan code (without prefix) that the key of a virtual key sends; 0 when
// no key has it. What MapVirtualKey answers where the OS has no keyboard
// layout of its own to ask.
uint8_t ScanCodeOfVirtualKey(uint8_t virtualKey);

}  // namespace kelvo::kv
