#include "engine/slot_table.h"

#include <cassert>

namespace kelvo {
namespace {

constexpr std::array<std::string_view, 32> kButtonFields = {
    "rf_Buttons[0]",  "rf_Buttons[1]",  "rf_Buttons[2]",  "rf_Buttons[3]",  "rf_Buttons[4]",  "rf_Buttons[5]",
    "rf_Buttons[6]",  "rf_Buttons[7]",  "rf_Buttons[8]",  "rf_Buttons[9]",  "rf_Buttons[10]", "rf_Buttons[11]",
    "rf_Buttons[12]", "rf_Buttons[13]", "rf_Buttons[14]", "rf_Buttons[15]", "rf_Buttons[16]", "rf_Buttons[17]",
    "rf_Buttons[18]", "rf_Buttons[19]", "rf_Buttons[20]", "rf_Buttons[21]", "rf_Buttons[22]", "rf_Buttons[23]",
    "rf_Buttons[24]", "rf_Buttons[25]", "rf_Buttons[26]", "rf_Buttons[27]", "rf_Buttons[28]", "rf_Buttons[29]",
    "rf_Buttons[30]", "rf_Buttons[31]"};

constexpr std::array<std::string_view, 12> kButtonLabels = {"1号按键", "2号按键",  "3号按键",  "4号按键",
                                                            "5号按键", "6号按键",  "7号按键",  "8号按键",
                                                            "9号按键", "10号按键", "11号按键", "12号按键"};

constexpr std::array<TSlotInfo, kSlotCount> BuildTable() {
  std::array<TSlotInfo, kSlotCount> t{};
  t[0] = {0, "rf_UP", isUp, TSlotSource::AxisY, -1, 0, "左摇杆 up"};
  t[1] = {1, "rf_Down", isDown, TSlotSource::AxisY, +1, 1, "左摇杆 down"};
  t[2] = {2, "rf_Left", isLeft, TSlotSource::AxisX, -1, 2, "左摇杆 left"};
  t[3] = {3, "rf_Right", isRight, TSlotSource::AxisX, +1, 3, "左摇杆 right"};
  t[4] = {4, "rf_ZLeft", isZLeft, TSlotSource::AxisZ, -1, 4, "右摇杆 left"};
  t[5] = {5, "rf_ZRight", isZRight, TSlotSource::AxisZ, +1, 5, "右摇杆 right"};
  t[6] = {6, "rf_RzUp", isRzUp, TSlotSource::AxisRz, -1, 6, "右摇杆 up"};
  t[7] = {7, "rf_RzDown", isRzDown, TSlotSource::AxisRz, +1, 7, "右摇杆 down"};
  t[8] = {8, "rf_POV[0]", isPov0, TSlotSource::Hat, 0, 8, "方向键 up"};
  t[9] = {9, "rf_POV[1]", isPov1, TSlotSource::Hat, 4500, -1, ""};
  t[10] = {10, "rf_POV[2]", isPov2, TSlotSource::Hat, 9000, 10, "方向键 right"};
  t[11] = {11, "rf_POV[3]", isPov3, TSlotSource::Hat, 13500, -1, ""};
  t[12] = {12, "rf_POV[4]", isPov4, TSlotSource::Hat, 18000, 12, "方向键 down"};
  t[13] = {13, "rf_POV[5]", isPov5, TSlotSource::Hat, 22500, -1, ""};
  t[14] = {14, "rf_POV[6]", isPov6, TSlotSource::Hat, 27000, 14, "方向键 left"};
  t[15] = {15, "rf_POV[7]", isPov7, TSlotSource::Hat, 31500, -1, ""};
  for (int n = 0; n < 32; ++n) {
    const bool onPage = n < 12;
    t[16 + n] = {16 + n,
                 kButtonFields[n],
                 StateOfSlot(16 + n),
                 TSlotSource::Button,
                 n,
                 onPage ? 16 + n : -1,
                 onPage ? kButtonLabels[n] : std::string_view{}};
  }
  return t;
}

constexpr std::array<TSlotInfo, kSlotCount> kSlotTable = BuildTable();

constexpr bool TableIsConsistent() {
  for (int i = 0; i < kSlotCount; ++i) {
    if (kSlotTable[i].index != i || kSlotTable[i].state != StateOfSlot(i)) return false;
  }
  return true;
}
static_assert(TableIsConsistent());

}  // namespace

const std::array<TSlotInfo, kSlotCount>& SlotTable() { return kSlotTable; }

const TSlotInfo& SlotInfo(int index) {
  assert(index >= 0 && index < kSlotCount);
  return kSlotTable[static_cast<std::size_t>(index)];
}

std::optional<int> SlotOfEditorTag(int tag) {
  for (const auto& s : kSlotTable) {
    if (s.editorTag >= 0 && s.editorTag == tag) return s.index;
  }
  return std::nullopt;
}

}  // namespace kelvo
