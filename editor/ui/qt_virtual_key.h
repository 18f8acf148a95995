#pragma once
// The virtual-key code and modifier set of a Qt key event, as the key word
// of a keyboard action records them. Qt reports layout keys (Qt::Key), the
// key word wants the keyboard's keys, so shifted symbols map back to the key
// that carries them on a US layout.

#include <cstdint>

#include "engine/output/key_names.h"

class QKeyEvent;

namespace kelvo {

// 0 for keys without a virtual-key code.
std::uint16_t VirtualKeyOf(const QKeyEvent& event);
TShiftState ShiftStateOf(const QKeyEvent& event);

}  // namespace kelvo
