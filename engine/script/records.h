#pragma once
// The mapping records. Their bytes are the body of a script file and are
// edited in place by the editor, so every offset below is part of the file
// format and is checked at compile time.

#include <cstddef>
#include <cstdint>

namespace kelvo {

// One-byte Boolean as stored in files: 0 false, anything else true. Kept as a
// byte (not bool) because loaded files may hold any value.
using TBoolean = std::uint8_t;

enum class TActionKind : std::uint8_t {
  akNone = 0,
  akMouseMove = 1,
  akKey = 2,
  akMouseButton = 3,
  akDelay = 5,
  akLoadScript = 6,
};

// rf_Param of akMouseMove.
enum TMouseDirection : std::uint16_t { mdUp = 1, mdDown = 2, mdLeft = 3, mdRight = 4 };

// rf_Param of akMouseButton.
enum TMouseButtonIndex : std::uint16_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Bits of the 16-bit key word (rf_Param of akKey).
inline constexpr std::uint16_t kKeyVirtualMask = 0x00FF;
inline constexpr std::uint16_t kKeyRightHand = 0x1000;
inline constexpr std::uint16_t kKeyShift = 0x2000;
inline constexpr std::uint16_t kKeyCtrl = 0x4000;
inline constexpr std::uint16_t kKeyAlt = 0x8000;

inline constexpr int kActionTextLength = 255;  // WideChars, including the terminating zero
inline constexpr int kMaxScriptPathLength = kActionTextLength - 1;
inline constexpr int kMaxActions = 20;
inline constexpr int kSlotCount = 48;

#pragma pack(push, 1)

struct R_Action {
  std::uint8_t rf_Kind;    // TActionKind; other values are "no action"
  std::uint8_t rf_Unused;  // not read
  std::uint16_t rf_Param;
  char16_t rf_Text[kActionTextLength];  // akLoadScript: path relative to the script folder
};

struct R_Virtual {
  std::int32_t rf_Value;  // movement amount, only used in the engine's accumulators
  TBoolean rf_FBB;        // vibrate while acting
  TBoolean rf_State;      // held; always stored as false
  TBoolean rf_AutoClick;  // repeat while held
  std::uint8_t rf_Padding;
  std::int32_t rf_Len;  // used entries of rf_List, 0..20; 0 = not mapped
  R_Action rf_List[kMaxActions];
  std::uint32_t rf_Tick;   // reserved; cleared by ClearKey and on save
  std::uint32_t rf_Sleep;  // reserved; 0 becomes 50 on save
  std::uint32_t rf_TEMP;   // reserved
};
using P_Virtual = R_Virtual*;

// The entries of rf_List that count: a loaded file may hold any rf_Len.
constexpr int ActionCount(const R_Virtual& v) {
  return v.rf_Len < 0 ? 0 : (v.rf_Len > kMaxActions ? kMaxActions : v.rf_Len);
}

struct R_Record {
  R_Virtual rf_UP;
  R_Virtual rf_Down;
  R_Virtual rf_Left;
  R_Virtual rf_Right;
  R_Virtual rf_ZLeft;
  R_Virtual rf_ZRight;
  R_Virtual rf_RzUp;
  R_Virtual rf_RzDown;
  R_Virtual rf_POV[8];
  R_Virtual rf_Buttons[32];

  // Slots are addressed by index 0..47 in field order.
  R_Virtual& slot(int index) { return (&rf_UP)[index]; }
  const R_Virtual& slot(int index) const { return (&rf_UP)[index]; }
};

#pragma pack(pop)

static_assert(sizeof(R_Action) == 514);
static_assert(offsetof(R_Action, rf_Kind) == 0);
static_assert(offsetof(R_Action, rf_Param) == 2);
static_assert(offsetof(R_Action, rf_Text) == 4);

static_assert(sizeof(R_Virtual) == 10304);
static_assert(offsetof(R_Virtual, rf_Value) == 0);
static_assert(offsetof(R_Virtual, rf_FBB) == 4);
static_assert(offsetof(R_Virtual, rf_State) == 5);
static_assert(offsetof(R_Virtual, rf_AutoClick) == 6);
static_assert(offsetof(R_Virtual, rf_Len) == 8);
static_assert(offsetof(R_Virtual, rf_List) == 12);
static_assert(offsetof(R_Virtual, rf_Tick) == 10292);
static_assert(offsetof(R_Virtual, rf_Sleep) == 10296);
static_assert(offsetof(R_Virtual, rf_TEMP) == 10300);

static_assert(sizeof(R_Record) == 494592);
static_assert(sizeof(R_Record) == kSlotCount * sizeof(R_Virtual));
static_assert(offsetof(R_Record, rf_POV) == 8 * sizeof(R_Virtual));
static_assert(offsetof(R_Record, rf_Buttons) == 16 * sizeof(R_Virtual));

// How one playing of a control's actions is meant.
enum class TControlType : std::uint8_t { ctOnce = 0, ctDown = 1, ctUp = 2 };

// One queued playing (memory only). The packed R_Virtual would otherwise sit
// at offset 1, leaving its integers and UTF-16 text misaligned.
struct R_ProcessVirtual {
  TControlType rf_ControlType;
  alignas(4) R_Virtual rf_Virtual;
};
static_assert(offsetof(R_ProcessVirtual, rf_Virtual) % 4 == 0);

// The state number of a slot is its index plus 1.
enum TDXInputState : std::uint8_t {
  isNone = 0,
  isUp,
  isDown,
  isLeft,
  isRight,
  isZLeft,
  isZRight,
  isRzUp,
  isRzDown,
  isPov0,
  isPov1,
  isPov2,
  isPov3,
  isPov4,
  isPov5,
  isPov6,
  isPov7,
  isButton1,
  isButton2,
  isButton3,
  isButton4,
  isButton5,
  isButton6,
  isButton7,
  isButton8,
  isButton9,
  isButton10,
  isButton11,
  isButton12,
  isButton13,
  isButton14,
  isButton15,
  isButton16,
  isButton17,
  isButton18,
  isButton19,
  isButton20,
  isButton21,
  isButton22,
  isButton23,
  isButton24,
  isButton25,
  isButton26,
  isButton27,
  isButton28,
  isButton29,
  isButton30,
  isButton31,
  isButton32,
};
static_assert(isButton32 == 48);

constexpr TDXInputState StateOfSlot(int slot) { return static_cast<TDXInputState>(slot + 1); }

// A set of TDXInputState (memory only): bit n set = state n present.
class TDXInputStates {
 public:
  constexpr void include(TDXInputState s) { bits_ |= bit(s); }
  constexpr void exclude(TDXInputState s) { bits_ &= ~bit(s); }
  constexpr bool contains(TDXInputState s) const { return (bits_ & bit(s)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr std::uint64_t bits() const { return bits_; }
  constexpr TDXInputStates minus(TDXInputStates o) const { return TDXInputStates(bits_ & ~o.bits_); }
  constexpr bool operator==(const TDXInputStates&) const = default;
  constexpr TDXInputStates() = default;

 private:
  constexpr explicit TDXInputStates(std::uint64_t b) : bits_(b) {}
  static constexpr std::uint64_t bit(TDXInputState s) { return std::uint64_t{1} << static_cast<unsigned>(s); }
  std::uint64_t bits_ = 0;
};

}  // namespace kelvo
