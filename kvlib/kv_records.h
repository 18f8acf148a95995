#pragma once
// Records that cross into the output library KV. Plain C layout so that the
// library's C API and the program read the same bytes.

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)

typedef struct R_KBKEY {
  uint16_t MakeCode;
  uint16_t Flags;
} R_KBKEY;

typedef union R_MouseButton {
  struct {
    uint16_t ButtonFlags;
    uint16_t ButtonData;
  };
  uint32_t Buttons;
} R_MouseButton;

typedef struct R_Mouse {
  uint16_t No_Use;
  uint16_t Flagsx;  // bit 0: absolute coordinates
  R_MouseButton Buttons;
  int32_t LastX;
  int32_t LastY;
} R_Mouse;

typedef union VK_SENDKEY {
  R_KBKEY KbRecord;
  R_Mouse MouRecord;
} VK_SENDKEY;

typedef struct R_MouseMoveAction {
  uint16_t SimulateType;
  uint16_t AxisFlag;
  int32_t x;
  int32_t y;
} R_MouseMoveAction;

typedef struct R_MouseButtonAction {
  uint16_t ButtonType;
  uint16_t ButtonFlags;
} R_MouseButtonAction;

typedef struct R_MouseWheelAction {
  int16_t WheelCount;
  int16_t WheelReserved;
} R_MouseWheelAction;

typedef struct R_MouseAction {
  uint16_t wType;  // 0 movement, 1 button, 2 wheel
  uint16_t Reserved;
  union {
    R_MouseMoveAction Move;
    R_MouseButtonAction Button;
    R_MouseWheelAction Wheel;
  };
} R_MouseAction;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(R_KBKEY) == 4 && offsetof(R_KBKEY, Flags) == 2);
static_assert(sizeof(R_MouseButton) == 4);
static_assert(sizeof(R_Mouse) == 16);
static_assert(offsetof(R_Mouse, Flagsx) == 2 && offsetof(R_Mouse, Buttons) == 4);
static_assert(offsetof(R_Mouse, LastX) == 8 && offsetof(R_Mouse, LastY) == 12);
static_assert(sizeof(VK_SENDKEY) == 16);
static_assert(sizeof(R_MouseAction) == 16);
static_assert(offsetof(R_MouseAction, Move) == 4);
static_assert(offsetof(R_MouseAction, Move.AxisFlag) == 6);
static_assert(offsetof(R_MouseAction, Move.x) == 8 && offsetof(R_MouseAction, Move.y) == 12);
static_assert(offsetof(R_MouseAction, Button.ButtonFlags) == 6);
static_assert(offsetof(R_MouseAction, Wheel.WheelReserved) == 6);
#endif
