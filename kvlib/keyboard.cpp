#include "kvlib/keyboard.h"

#include "kvlib/key_tables.h"

namespace kelvo::kv {
namespace {

constexpr uint32_t kPressSleepMs = 15;
constexpr uint32_t kReleaseSleepMs = 3;
constexpr uint32_t kMaxChord = 6;
constexpr uint16_t kLeftShiftCode = 0x02A;
constexpr uint16_t kNumLockCode = 0x145;
constexpr uint8_t kVkCapsLock = 0x14;
constexpr uint8_t kVkNumLock = 0x90;

// The release-flag contract of kv_api.h.
bool IsRelease(uint32_t release) { return (release & 0xFFFF) != 0; }

int Report(const KvContext& kv, uint8_t code, uint16_t flags) {
  uint8_t report[16] = {};
  report[0] = code;
  report[2] = static_cast<uint8_t>(flags);
  int result = kv.os.deviceControl(kv.state.keyboard, report);
  kv.os.sleep((flags & 1) ? kReleaseSleepMs : kPressSleepMs);
  return result;
}

int SendThroughDriver(const KvContext& kv, const KeyEntry& key, bool release) {
  switch (key.kind) {
    case KeyKind::plain:
    case KeyKind::shifted:
    case KeyKind::keypad:
      return Report(kv, key.first, release ? 1 : 0);
    case KeyKind::releaseOnly:
      return release ? Report(kv, key.first, 1) : 1;
    case KeyKind::e0:
      // Keyboard order: a two-code key (Print Screen) releases its codes in
      // reverse, E0 B7 then E0 AA.
      if (!release) {
        int result = Report(kv, key.first, 2);
        return key.second != 0 ? Report(kv, key.second, 2) : result;
      }
      if (key.second != 0) Report(kv, key.second, 3);
      return Report(kv, key.first, 3);
    case KeyKind::e1:
      if (!release) {
        Report(kv, key.first, 4);
        return Report(kv, key.second, 0);
      }
      Report(kv, key.first, 5);
      return Report(kv, key.second, 1);
    default:
      return 1;
  }
}

int SendThroughKeyEvent(const KvContext& kv, uint8_t keyIndex, const KeyEntry& key, uint32_t release) {
  if (key.virtualKey == 0) return 1;
  bool up = IsRelease(release);
  uint32_t flags = up ? kKeyEventKeyUp : 0;
  if ((KeyCodeOf(key) & 0x100) != 0 || keyIndex == 0xE1) flags |= kKeyEventExtended;
  uint8_t scan = static_cast<uint8_t>(kv.os.mapVirtualKey(key.virtualKey));
  kv.os.keyEvent(key.virtualKey, scan, flags);
  kv.os.sleep(up ? kReleaseSleepMs : kPressSleepMs);
  return static_cast<int>(release);
}

int SendThroughMessage(const KvContext& kv, const KeyEntry& key, uint32_t release, bool post) {
  if (key.virtualKey == 0) return 1;
  bool up = IsRelease(release);
  uint32_t lParam = (static_cast<uint32_t>(KeyCodeOf(key)) << 16) + 1 + (up ? 0xC0000000u : 0);
  kv.os.keyMessage(kv.state.keyboardMessageTarget, post, up ? kWmKeyUp : kWmKeyDown, key.virtualKey, lParam);
  return 1;
}

int PressAndRelease(const KvContext& kv, uint8_t keyIndex) {
  SendKeyEvent(kv, keyIndex, 0);
  return SendKeyEvent(kv, keyIndex, 1);
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

int SendKeyEvent(const KvContext& kv, uint8_t keyIndex, uint32_t release) {
  const KeyEntry& key = KeyAt(keyIndex);
  switch (kv.state.keyboardMakeType) {
    case 0:
      return SendThroughDriver(kv, key, IsRelease(release));
    case 1:
      return SendThroughKeyEvent(kv, keyIndex, key, release);
    case 2:
      return SendThroughMessage(kv, key, release, true);
    case 3:
      return SendThroughMessage(kv, key, release, false);
    default:
      return 1;
  }
}

uint32_t StringCount(const unsigned char* text, uint32_t count) {
  if (text == nullptr) return 0;
  if ((count & 0xFF) != 0) return count & 0xFF;
  uint32_t length = 0;
  while (text[length] != 0) ++length;
  return length & 0xFF;
}

uint32_t StringCount(const uint16_t* codes, uint32_t count) {
  if (codes == nullptr) return 0;
  if ((count & 0xFF) != 0) return count & 0xFF;
  uint32_t length = 0;
  while (codes[length] != 0) ++length;
  return length & 0xFF;
}

int SendKeyIndexes(const KvContext& kv, std::span<const uint8_t> keyIndexes, StringMode mode) {
  if (keyIndexes.empty()) return 0;
  int result = 0;
  if (mode == StringMode::each) {
    for (uint8_t k : keyIndexes) result = PressAndRelease(kv, k);
    return result;
  }
  if (keyIndexes.size() > kMaxChord) return 0;
  for (uint8_t k : keyIndexes) result = SendKeyEvent(kv, k, 0);
  for (size_t i = keyIndexes.size(); i-- > 0;) result = SendKeyEvent(kv, keyIndexes[i], 1);
  return result;
}

int TypeSequence(const KvContext& kv, std::span<const unsigned char> text) {
  const uint8_t shift = KeyIndexFromMakeCode(kLeftShiftCode);
  const uint8_t numLock = KeyIndexFromMakeCode(kNumLockCode);
  int result = 0;
  for (unsigned char c : text) {
    bool capsOn = kv.os.keyToggled(kVkCapsLock);
    bool numOn = kv.os.keyToggled(kVkNumLock);
    bool withShift = false;
    bool toggledNumLock = false;
    KeyKind kind = KeyAt(c).kind;
    if (IsLetter(c)) {
      withShift = (c >= 'A' && c <= 'Z') != capsOn;
    } else if (kind == KeyKind::shifted) {
      withShift = true;
    } else if (kind == KeyKind::keypad && !numOn) {
      toggledNumLock = true;
    }
    if (withShift) SendKeyEvent(kv, shift, 0);
    if (toggledNumLock) PressAndRelease(kv, numLock);
    result = PressAndRelease(kv, c);
    if (withShift) result = SendKeyEvent(kv, shift, 1);
    if (toggledNumLock) result = PressAndRelease(kv, numLock);
  }
  return result;
}

void NameKey(uint16_t makeCode, uint32_t status, char* buffer, uint32_t bufferLength) {
  const MakeCodeRow& row = MakeCodeRowOf(makeCode);
  const bool shift = (status & 0x22) != 0;
  const bool numLock = (status & 0x100) != 0;
  const bool capsLock = (status & 0x200) != 0;
  const char* text = row.name;
  switch (row.nameKind) {
    case NameKind::letter:
      text = shift != capsLock ? row.name : row.alternate;
      break;
    case NameKind::symbol:
      text = shift ? row.alternate : row.name;
      break;
    case NameKind::keypad:
      text = numLock && !shift ? row.name : row.alternate;
      break;
    default:
      break;
  }
  char unknown[24] = "Unknown key: ";
  if (text[0] == 0) {
    // "%03x": lower-case hexadecimal, at least three digits.
    constexpr char kHex[] = "0123456789abcdef";
    char digits[8];
    int n = 0;
    for (uint32_t v = makeCode; v != 0 || n < 3; v >>= 4) digits[n++] = kHex[v & 0xF];
    int at = 13;
    while (n > 0) unknown[at++] = digits[--n];
    unknown[at] = 0;
    text = unknown;
  }
  uint32_t capacity = bufferLength & 0xFFFF;
  if (buffer == nullptr || capacity == 0) return;
  uint32_t i = 0;
  for (; text[i] != 0 && i + 1 < capacity; ++i) buffer[i] = text[i];
  buffer[i] = 0;
}

}  // namespace kelvo::kv
