#pragma once
// The short text a mapping page picker shows for its slot: the keys of a key
// sequence joined by "+", or a word for mouse and switch-script slots.

#include <cstdint>
#include <string>

#include "engine/script/records.h"

namespace kelvo {

// Menu-shortcut text of a key word: "Shift+", "Ctrl+", "Alt+" (in this order)
// before the key's short name. The right-hand bit is ignored, and the names
// are the shortcut names ("BkSp", "PgUp", "0" for the numeric-pad 0), which
// differ from the key editor's KeyDisplayName. Empty when the key has no name.
std::string ShortcutText(std::uint16_t word);

// Caption of a slot: empty when unmapped or when the first action is neither
// a key, a mouse action nor a script switch; "模拟鼠标" for mouse actions;
// "切换脚本" for a script switch; otherwise the shortcut texts of the key
// actions, each followed by "+" unless it is the last action of the list (so
// a list ending with a pause ends with "+").
std::string SlotCaption(const R_Virtual& slot);

}  // namespace kelvo
