#include "kvlib/key_tables.h"

#include <array>

namespace kelvo::kv {
namespace {

struct Special {
  uint8_t keyIndex;
  KeyKind kind;
  uint8_t first;
  uint8_t second;
  uint8_t virtualKey;
  uint16_t makeCode;  // 0xFFFF: no make-code row
  const char* name;
};

constexpr uint16_t kNoRow = 0xFFFF;

// Keys other than the printable characters, in key-index order.
constexpr Special kSpecials[] = {
    {0x09, KeyKind::plain, 0x0F, 0, 0x09, 0x00F, "Tab"},
    {0x0D, KeyKind::plain, 0x1C, 0, 0x0D, 0x01C, "Enter"},
    {0x1B, KeyKind::plain, 0x01, 0, 0x1B, 0x001, "Esc"},
    {0x81, KeyKind::plain, 0x3B, 0, 0x70, 0x03B, "F1"},
    {0x82, KeyKind::plain, 0x3C, 0, 0x71, 0x03C, "F2"},
    {0x83, KeyKind::plain, 0x3D, 0, 0x72, 0x03D, "F3"},
    {0x84, KeyKind::plain, 0x3E, 0, 0x73, 0x03E, "F4"},
    {0x85, KeyKind::plain, 0x3F, 0, 0x74, 0x03F, "F5"},
    {0x86, KeyKind::plain, 0x40, 0, 0x75, 0x040, "F6"},
    {0x87, KeyKind::plain, 0x41, 0, 0x76, 0x041, "F7"},
    {0x88, KeyKind::plain, 0x42, 0, 0x77, 0x042, "F8"},
    {0x89, KeyKind::plain, 0x43, 0, 0x78, 0x043, "F9"},
    {0x8A, KeyKind::plain, 0x44, 0, 0x79, 0x044, "F10"},
    {0x8B, KeyKind::plain, 0x57, 0, 0x7A, 0x057, "F11"},
    {0x8C, KeyKind::plain, 0x58, 0, 0x7B, 0x058, "F12"},
    {0x8D, KeyKind::plain, 0x45, 0, 0x90, 0x145, "Num Lock"},
    {0x8E, KeyKind::plain, 0x3A, 0, 0x14, 0x03A, "Caps Lock"},
    {0x8F, KeyKind::plain, 0x46, 0, 0x91, 0x046, "Scroll Lock"},
    {0x90, KeyKind::plain, 0x0E, 0, 0x08, 0x00E, "BackSpace"},
    {0x91, KeyKind::plain, 0x2A, 0, 0xA0, 0x02A, "Shift"},
    {0x92, KeyKind::plain, 0x1D, 0, 0xA2, 0x01D, "Ctrl"},
    {0x93, KeyKind::plain, 0x38, 0, 0xA4, 0x038, "Alt"},
    {0x94, KeyKind::e0, 0x5B, 0, 0x5B, 0x15B, "Windows"},
    {0x95, KeyKind::e0, 0x5D, 0, 0x5D, 0x15D, "Application"},
    {0x96, KeyKind::e0, 0x52, 0, 0x2D, 0x152, "Insert"},
    {0x97, KeyKind::e0, 0x53, 0, 0x2E, 0x153, "Delete"},
    {0x98, KeyKind::e0, 0x47, 0, 0x24, 0x147, "Home"},
    {0x99, KeyKind::e0, 0x4F, 0, 0x23, 0x14F, "End"},
    {0x9A, KeyKind::e0, 0x49, 0, 0x21, 0x149, "Page Up"},
    {0x9B, KeyKind::e0, 0x51, 0, 0x22, 0x151, "Page Down"},
    {0x9C, KeyKind::e0, 0x48, 0, 0x26, 0x148, "Up"},
    {0x9D, KeyKind::e0, 0x50, 0, 0x28, 0x150, "Down"},
    {0x9E, KeyKind::e0, 0x4B, 0, 0x25, 0x14B, "Left"},
    {0x9F, KeyKind::e0, 0x4D, 0, 0x27, 0x14D, "Right"},
    {0xA0, KeyKind::e0, 0x2A, 0x37, 0x2C, 0x137, "Print Screen"},
    {0xA1, KeyKind::e1, 0x1D, 0x45, 0x13, 0x045, "Pause"},
    {0xA2, KeyKind::e0, 0x5E, 0, 0xFF, 0x15E, "Power"},
    {0xA3, KeyKind::e0, 0x5F, 0, 0x5F, 0x15F, "Sleep"},
    {0xA4, KeyKind::e0, 0x63, 0, 0xFF, 0x163, "Wake"},
    {0xA5, KeyKind::plain, 0x2B, 0, 0xDC, kNoRow, ""},
    {0xA6, KeyKind::plain, 0x56, 0, 0xE2, 0x056, "K45"},
    {0xA7, KeyKind::plain, 0x7B, 0, 0xEB, 0x07B, "N-CHG (131)"},
    {0xA8, KeyKind::plain, 0x79, 0, 0xFF, 0x079, "CHG (132)"},
    {0xA9, KeyKind::plain, 0x70, 0, 0xFF, 0x070, "ROMA (133)"},
    {0xAA, KeyKind::plain, 0x7D, 0, 0xFF, 0x07D, "K14"},
    {0xAB, KeyKind::plain, 0x73, 0, 0xC1, 0x073, "K56"},
    {0xAC, KeyKind::plain, 0x7E, 0, 0xC2, 0x07E, "K107"},
    {0xAD, KeyKind::releaseOnly, 0x71, 0, 0xE9, 0x071, "KL"},
    {0xAE, KeyKind::releaseOnly, 0x72, 0, 0xFF, 0x072, "KR"},
    {0xAF, KeyKind::plain, 0x54, 0, 0x2C, 0x054, "Print Screen"},
    {0xB0, KeyKind::e0, 0x46, 0, 0x03, 0x146, "Pause"},
    {0xB1, KeyKind::e0, 0x19, 0, 0xB0, 0x119, "Next Track"},
    {0xB2, KeyKind::e0, 0x10, 0, 0xB1, 0x110, "Previous Track"},
    {0xB3, KeyKind::e0, 0x24, 0, 0xB2, 0x124, "Stop"},
    {0xB4, KeyKind::e0, 0x22, 0, 0xB3, 0x122, "Play/Pause"},
    {0xB5, KeyKind::e0, 0x20, 0, 0xAD, 0x120, "Mute"},
    {0xB6, KeyKind::e0, 0x30, 0, 0xAF, 0x130, "Volume +"},
    {0xB7, KeyKind::e0, 0x2E, 0, 0xAE, 0x12E, "Volume -"},
    {0xB8, KeyKind::e0, 0x6D, 0, 0xB5, 0x16D, "Media"},
    {0xB9, KeyKind::e0, 0x6C, 0, 0xB4, 0x16C, "Mail"},
    {0xBA, KeyKind::e0, 0x21, 0, 0xB7, 0x121, "Calculator"},
    {0xBB, KeyKind::e0, 0x6B, 0, 0xB6, 0x16B, "My Computer"},
    {0xBC, KeyKind::e0, 0x65, 0, 0xAA, 0x165, "WWW Search"},
    {0xBD, KeyKind::e0, 0x32, 0, 0xAC, 0x132, "WWW Home"},
    {0xBE, KeyKind::e0, 0x6A, 0, 0xA6, 0x16A, "WWW Back"},
    {0xBF, KeyKind::e0, 0x69, 0, 0xA7, 0x169, "WWW Forward"},
    {0xC0, KeyKind::e0, 0x68, 0, 0xA9, 0x168, "WWW Stop"},
    {0xC1, KeyKind::e0, 0x67, 0, 0xA8, 0x167, "WWW Refresh"},
    {0xC2, KeyKind::e0, 0x66, 0, 0xAB, 0x166, "WWW Favorites"},
    {0xDA, KeyKind::plain, 0x37, 0, 0x6A, 0x037, "Num *"},
    {0xDB, KeyKind::plain, 0x4E, 0, 0x6B, 0x04E, "Num +"},
    {0xDC, KeyKind::plain, 0x4A, 0, 0x6D, 0x04A, "Num -"},
    {0xDD, KeyKind::e0, 0x1C, 0, 0x0D, 0x11C, "Num Enter"},
    {0xDF, KeyKind::e0, 0x35, 0, 0x6F, 0x135, "Num /"},
    {0xE1, KeyKind::plain, 0x36, 0, 0xA1, 0x036, "Right Shift"},
    {0xE2, KeyKind::e0, 0x1D, 0, 0xA3, 0x11D, "Right Ctrl"},
    {0xE3, KeyKind::e0, 0x38, 0, 0xA5, 0x138, "Right Alt"},
    {0xE4, KeyKind::e0, 0x5C, 0, 0x5C, 0x15C, "Right Windows"},
};

// The keypad keys whose name follows Num Lock: key index, code, names.
struct KeypadKey {
  uint8_t keyIndex;
  uint8_t code;
  const char* name;
  const char* alternate;
};
constexpr KeypadKey kKeypad[] = {
    {0xD0, 0x52, "Num 0", "Num Insert"}, {0xD1, 0x4F, "Num 1", "Num End"},  {0xD2, 0x50, "Num 2", "Num Down"},
    {0xD3, 0x51, "Num 3", "Num PageDn"}, {0xD4, 0x4B, "Num 4", "Num Left"}, {0xD5, 0x4C, "Num 5", "Num 5"},
    {0xD6, 0x4D, "Num 6", "Num Right"},  {0xD7, 0x47, "Num 7", "Num Home"}, {0xD8, 0x48, "Num 8", "Num Up"},
    {0xD9, 0x49, "Num 9", "Num PageUp"}, {0xDE, 0x53, "Num .", "Num Del"},
};

// The 47 character keys of the US layout: unshifted, shifted, set 1 code,
// virtual key.
struct CharacterKey {
  char plain;
  char shifted;
  uint8_t code;
  uint8_t virtualKey;
};
constexpr CharacterKey kCharacterKeys[] = {
    {'1', '!', 0x02, 0x31},  {'2', '@', 0x03, 0x32}, {'3', '#', 0x04, 0x33},  {'4', '$', 0x05, 0x34},
    {'5', '%', 0x06, 0x35},  {'6', '^', 0x07, 0x36}, {'7', '&', 0x08, 0x37},  {'8', '*', 0x09, 0x38},
    {'9', '(', 0x0A, 0x39},  {'0', ')', 0x0B, 0x30}, {'-', '_', 0x0C, 0xBD},  {'=', '+', 0x0D, 0xBB},
    {'q', 'Q', 0x10, 0x51},  {'w', 'W', 0x11, 0x57}, {'e', 'E', 0x12, 0x45},  {'r', 'R', 0x13, 0x52},
    {'t', 'T', 0x14, 0x54},  {'y', 'Y', 0x15, 0x59}, {'u', 'U', 0x16, 0x55},  {'i', 'I', 0x17, 0x49},
    {'o', 'O', 0x18, 0x4F},  {'p', 'P', 0x19, 0x50}, {'[', '{', 0x1A, 0xDB},  {']', '}', 0x1B, 0xDD},
    {'a', 'A', 0x1E, 0x41},  {'s', 'S', 0x1F, 0x53}, {'d', 'D', 0x20, 0x44},  {'f', 'F', 0x21, 0x46},
    {'g', 'G', 0x22, 0x47},  {'h', 'H', 0x23, 0x48}, {'j', 'J', 0x24, 0x4A},  {'k', 'K', 0x25, 0x4B},
    {'l', 'L', 0x26, 0x4C},  {';', ':', 0x27, 0xBA}, {'\'', '"', 0x28, 0xDE}, {'`', '~', 0x29, 0xC0},
    {'\\', '|', 0x2B, 0xDC}, {'z', 'Z', 0x2C, 0x5A}, {'x', 'X', 0x2D, 0x58},  {'c', 'C', 0x2E, 0x43},
    {'v', 'V', 0x2F, 0x56},  {'b', 'B', 0x30, 0x42}, {'n', 'N', 0x31, 0x4E},  {'m', 'M', 0x32, 0x4D},
    {',', '<', 0x33, 0xBC},  {'.', '>', 0x34, 0xBE}, {'/', '?', 0x35, 0xBF},
};
static_assert(std::size(kCharacterKeys) == 47);

constexpr uint8_t Row(uint16_t makeCode) {
  return static_cast<uint8_t>(makeCode < 0x100 ? makeCode : (makeCode - 0x80) & 0xFF);
}

template <size_t N>
constexpr void CopyText(char (&to)[N], const char* from) {
  size_t i = 0;
  for (; from[i] != 0 && i + 1 < N; ++i) to[i] = from[i];
  to[i] = 0;
}

constexpr std::array<KeyEntry, 256> BuildKeyTable() {
  std::array<KeyEntry, 256> table{};
  table[0x20] = {KeyKind::plain, 0x39, 0, 0x20};
  for (const CharacterKey& c : kCharacterKeys) {
    table[static_cast<uint8_t>(c.plain)] = {KeyKind::plain, c.code, 0, c.virtualKey};
    table[static_cast<uint8_t>(c.shifted)] = {KeyKind::shifted, c.code, 0, c.virtualKey};
  }
  for (const Special& s : kSpecials) table[s.keyIndex] = {s.kind, s.first, s.second, s.virtualKey};
  for (const KeypadKey& k : kKeypad) {
    uint8_t vk = k.keyIndex == 0xDE ? 0x6E : static_cast<uint8_t>(0x60 + (k.keyIndex - 0xD0));
    table[k.keyIndex] = {KeyKind::keypad, k.code, 0, vk};
  }
  return table;
}

constexpr std::array<MakeCodeRow, 256> BuildMakeCodeTable() {
  std::array<MakeCodeRow, 256> rows{};
  for (const Special& s : kSpecials) {
    if (s.makeCode == kNoRow) continue;
    MakeCodeRow& row = rows[Row(s.makeCode)];
    row.keyIndex = s.keyIndex;
    CopyText(row.name, s.name);
  }
  for (const KeypadKey& k : kKeypad) {
    MakeCodeRow& row = rows[k.code];
    row.keyIndex = k.keyIndex;
    row.nameKind = NameKind::keypad;
    CopyText(row.name, k.name);
    CopyText(row.alternate, k.alternate);
  }
  for (const CharacterKey& c : kCharacterKeys) {
    MakeCodeRow& row = rows[c.code];
    bool letter = c.plain >= 'a' && c.plain <= 'z';
    row.keyIndex = static_cast<uint8_t>(c.plain);
    row.nameKind = letter ? NameKind::letter : NameKind::symbol;
    const char name[2] = {letter ? c.shifted : c.plain, 0};
    const char alternate[2] = {letter ? c.plain : c.shifted, 0};
    CopyText(row.name, name);
    CopyText(row.alternate, alternate);
  }
  rows[0x39].keyIndex = 0x20;
  CopyText(rows[0x39].name, "Space");
  return rows;
}

constexpr std::array<uint8_t, 256> BuildVirtualKeyIndex() {
  std::array<uint8_t, 256> index{};
  std::array<KeyEntry, 256> keys = BuildKeyTable();
  for (int k = 255; k >= 0; --k) {
    uint8_t vk = keys[static_cast<size_t>(k)].virtualKey;
    if (vk != 0) index[vk] = static_cast<uint8_t>(k);  // lowest index wins
  }
  index[0] = 0;
  index[0xFF] = 0;
  return index;
}

constexpr std::array<KeyEntry, 256> kKeys = BuildKeyTable();
constexpr std::array<MakeCodeRow, 256> kRows = BuildMakeCodeTable();
constexpr std::array<uint8_t, 256> kByVirtualKey = BuildVirtualKeyIndex();

static_assert(kKeys['A'].kind == KeyKind::shifted && kKeys['A'].first == 0x1E);
static_assert(kByVirtualKey[0x31] == 0x21 && kByVirtualKey[0x0D] == 0x0D && kByVirtualKey[0x2C] == 0xA0);

}  // namespace

const KeyEntry& KeyAt(uint8_t keyIndex) { return kKeys[keyIndex]; }

const MakeCodeRow& MakeCodeRowOf(uint16_t makeCode) { return kRows[Row(makeCode)]; }

uint8_t KeyIndexFromVirtualKey(uint8_t virtualKey) {
  switch (virtualKey) {
    case 0x10:
      virtualKey = 0xA0;
      break;
    case 0x11:
      virtualKey = 0xA2;
      break;
    case 0x12:
      virtualKey = 0xA4;
      break;
    default:
      break;
  }
  return kByVirtualKey[virtualKey];
}

uint16_t InternalMakeCode(const R_KBKEY& key) {
  if (key.Flags & 0x2) return static_cast<uint16_t>(key.MakeCode + 0x100);
  if (key.Flags & 0x4) return 0x045;
  if (key.MakeCode == 0x45) return 0x145;
  return key.MakeCode;
}

uint16_t KeyCodeOf(const KeyEntry& entry) {
  switch (entry.kind) {
    case KeyKind::e0:
      return static_cast<uint16_t>(0x100 + (entry.second != 0 ? entry.second : entry.first));
    case KeyKind::e1:
      return 0x045;
    default:
      return entry.first == 0x45 ? 0x145 : entry.first;
  }
}

uint8_t ScanCodeOfVirtualKey(uint8_t virtualKey) {
  return static_cast<uint8_t>(KeyCodeOf(kKeys[KeyIndexFromVirtualKey(virtualKey)]) & 0xFF);
}

}  // namespace kelvo::kv
