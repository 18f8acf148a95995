#include "kvlib/mouse.h"

namespace kelvo::kv {
namespace {

constexpr uint16_t kWheelFlag = 0x0400;
constexpr uint32_t kPressSleepMs = 55;
constexpr uint32_t kOtherSleepMs = 10;
constexpr int32_t kWheelDelta = 120;
constexpr int64_t kSumOfSquares32 = 11440;  // 1² + ... + 32²

const char kCaption[] = "ZovOdire";
const char kPostMessageText[] =
    "Can't simulate mouse PostMessage type in this version!\r\nPlease contact to your producers!";
const char kSendMessageText[] =
    "Can't simulate mouse SendMessage type in this version!\r\nPlease contact to your producers!";
const char kLineText[] = "Can't simulate mouse [Line] type in this version!\r\nPlease contact to your producers!";
const char kHumanText[] = "Can't simulate mouse [Human] type in this version!\r\nPlease contact to your producers!";
const char kAdjustText[] = "Can't simulate mouse [Adjust] type in this version!\r\nPlease contact to your producers!";

bool IsPress(uint16_t flags) {
  return flags == 0x0001 || flags == 0x0004 || flags == 0x0010 || flags == 0x0040 || flags == 0x0100;
}

// The output step every report ends in.
int Output(const KvContext& kv, const R_Mouse& report) {
  int result = 1;
  if (kv.state.mouseMakeType == 0) {
    uint8_t bytes[16];
    __builtin_memcpy(bytes, &report, sizeof bytes);
    result = kv.os.deviceControl(kv.state.mouse, bytes);
  }
  const uint16_t flags = report.Buttons.ButtonFlags;
  if (flags == 0) {
    kv.os.sleep(0);  // a move only yields
  } else {
    kv.os.sleep(flags != kWheelFlag && IsPress(flags) ? kPressSleepMs : kOtherSleepMs);
  }
  return result;
}

void MouseEvent(const KvContext& kv, const R_Mouse& report) {
  const uint16_t flags = report.Buttons.ButtonFlags;
  if (flags == 0) {
    uint32_t move = (report.Flagsx & 1) ? kMouseMove | kMouseAbsolute : kMouseMove;
    kv.os.mouseEvent(move, report.LastX, report.LastY, 0);
    return;
  }
  if (flags == kWheelFlag) {
    kv.os.mouseEvent(kMouseWheel, 0, 0, static_cast<int16_t>(report.Buttons.ButtonData));
    return;
  }
  uint32_t event = kMouseXUp;
  switch (flags) {
    case 0x0001:
      event = kMouseLeftDown;
      break;
    case 0x0002:
      event = kMouseLeftUp;
      break;
    case 0x0004:
      event = kMouseRightDown;
      break;
    case 0x0008:
      event = kMouseRightUp;
      break;
    case 0x0010:
      event = kMouseMiddleDown;
      break;
    case 0x0020:
      event = kMouseMiddleUp;
      break;
    case 0x0040:
    case 0x0100:
      event = kMouseXDown;
      break;
    default:
      break;
  }
  int32_t data = (flags == 0x0040 || flags == 0x0080) ? 1 : (flags == 0x0100 || flags == 0x0200) ? 2 : 0;
  kv.os.mouseEvent(event, 0, 0, data);
}

int Dispatch(const KvContext& kv, const R_Mouse& report) {
  switch (kv.state.mouseMakeType) {
    case 1:
      MouseEvent(kv, report);
      break;
    case 2:
      kv.os.messageBox(kPostMessageText, kCaption);
      break;
    case 3:
      kv.os.messageBox(kSendMessageText, kCaption);
      break;
    default:
      break;
  }
  return Output(kv, report);
}

R_Mouse ButtonReport(uint16_t flags) {
  R_Mouse report{};
  report.Buttons.ButtonFlags = flags;
  return report;
}

R_Mouse MoveReport(int32_t x, int32_t y) {
  R_Mouse report{};
  report.Flagsx = 1;
  report.LastX = x;
  report.LastY = y;
  return report;
}

int SendButtons(const KvContext& kv, const R_MouseButtonAction& button) {
  if (button.ButtonType == 0) return Dispatch(kv, ButtonReport(button.ButtonFlags));
  static constexpr uint16_t kPress[] = {0x0001, 0x0004, 0x0010, 0x0040, 0x0100};
  int result = 0;
  const unsigned mask = button.ButtonFlags & 0x1F;
  for (unsigned i = 0; i < 5; ++i) {
    if (mask & (1u << i)) result = Dispatch(kv, ButtonReport(kPress[i]));
  }
  for (unsigned i = 5; i-- > 0;) {
    if (mask & (1u << i)) result = Dispatch(kv, ButtonReport(static_cast<uint16_t>(kPress[i] << 1)));
  }
  return result;
}

int32_t Clamp(int64_t v, int32_t low, int32_t high) {
  return static_cast<int32_t>(v < low ? low : (v > high ? high : v));
}

int SendMove(const KvContext& kv, const R_MouseMoveAction& move, bool absolute) {
  const Point cursor = kv.os.cursorPosition();
  const ScreenSize screen = kv.os.screenSize();
  const int32_t w = screen.width > 0 ? screen.width : 0;
  const int32_t h = screen.height > 0 ? screen.height : 0;
  Point target;
  int32_t dx, dy;
  if (absolute) {
    target = {Clamp(move.x, 0, w), Clamp(move.y, 0, h)};
    dx = static_cast<int32_t>(static_cast<int64_t>(target.x) - cursor.x);
    dy = static_cast<int32_t>(static_cast<int64_t>(target.y) - cursor.y);
  } else {
    if (move.x == 0 && move.y == 0) return 1;
    // The distance is cut at the edge: the cursor stops at W (or H) itself.
    target = {Clamp(static_cast<int64_t>(cursor.x) + move.x, 0, w),
              Clamp(static_cast<int64_t>(cursor.y) + move.y, 0, h)};
    dx = static_cast<int32_t>(static_cast<int64_t>(target.x) - cursor.x);
    dy = static_cast<int32_t>(static_cast<int64_t>(target.y) - cursor.y);
  }
  // The leading axis is the one of the larger signed distance (so a move
  // left or up counts as the smaller one).
  const bool horizontal = dx >= dy;
  const int32_t extent = horizontal ? w : h;
  const int32_t distance = horizontal ? dx : dy;
  const int32_t startX = NormalisedPosition(cursor.x, w), startY = NormalisedPosition(cursor.y, h);
  const int32_t endX = NormalisedPosition(target.x, w), endY = NormalisedPosition(target.y, h);

  int32_t n;
  switch (move.SimulateType) {
    case 0:
      return Dispatch(kv, MoveReport(endX, endY));
    case 1:
      n = 32;
      break;
    case 2:
      n = SteppedMoveCount(extent, distance);
      break;
    case 3:
      kv.os.messageBox(kLineText, kCaption);
      return 0;
    case 4:
      kv.os.messageBox(kHumanText, kCaption);
      return 0;
    case 5:
      kv.os.messageBox(kAdjustText, kCaption);
      return 0;
    default:
      return 0;
  }
  // In 64 bits: a cursor the system reports far off screen normalises to
  // positions whose difference does not fit 32 bits. Each step lies between
  // the start and the end, so it fits again.
  const int64_t stepX = (static_cast<int64_t>(endX) - startX) / n;
  const int64_t stepY = (static_cast<int64_t>(endY) - startY) / n;
  for (int32_t k = 1; k < n; ++k) {
    Dispatch(kv, MoveReport(static_cast<int32_t>(startX + k * stepX), static_cast<int32_t>(startY + k * stepY)));
  }
  return Dispatch(kv, MoveReport(endX, endY));
}

}  // namespace

int32_t NormalisedPosition(int32_t pixel, int32_t extent) {
  // An unknown screen size (0) must not divide by zero.
  const int64_t size = extent > 0 ? extent : 1;
  return static_cast<int32_t>(static_cast<int64_t>(pixel) * 65536 / size + 1);
}

int32_t SteppedMoveCount(int32_t extent, int32_t distance) {
  if (extent <= 256) {
    int32_t n = extent / 8;
    return n < 1 ? 1 : n;
  }
  for (int64_t n = 1; n <= 32; ++n) {
    const int64_t sumOfSquares = n * (n + 1) * (2 * n + 1) / 6;
    if (sumOfSquares * (extent - 256) >= kSumOfSquares32 * (static_cast<int64_t>(distance) - 8 * n)) {
      return static_cast<int32_t>(n);
    }
  }
  return 33;
}

int SendMouseAction(const KvContext& kv, const R_MouseAction& action) {
  switch (action.wType) {
    case 0:
      return SendMove(kv, action.Move, action.Move.AxisFlag != 0);
    case 1:
      return SendButtons(kv, action.Button);
    default: {
      R_Mouse report = ButtonReport(kWheelFlag);
      report.Buttons.ButtonData = static_cast<uint16_t>(action.Wheel.WheelCount * kWheelDelta);
      return Dispatch(kv, report);
    }
  }
}

int SendMouseReport(const KvContext& kv, const R_Mouse& report) {
  // A raw report also reaches the system route, so that motion still works
  // when the program falls back from the driver to mouse_event; message
  // routes do not apply to raw reports.
  if (kv.state.mouseMakeType == 1) MouseEvent(kv, report);
  return Output(kv, report);
}

}  // namespace kelvo::kv
