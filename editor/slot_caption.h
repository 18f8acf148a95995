#pragma once
// What a mapping page picker says about its slot: a short caption in the
// picker, and the whole action list in its tooltip. Captions are only shown,
// never stored, so they say what the slot does in the words a user reads:
// keys joined by "+", a pause as "…" (a sequence, not a chord), mouse
// movement with its direction, mouse buttons by name, a switch with the
// script it switches to.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/script/records.h"

namespace kelvo {

// Menu-shortcut text of a key word: "Shift+", "Ctrl+", "Alt+" (in this order)
// before the key's short name. The right-hand bit is ignored, and the names
// are the shortcut names ("BkSp", "PgUp", "0" for the numeric-pad 0), which
// differ from the key editor's KeyDisplayName. Empty when the key has no name.
std::string ShortcutText(std::uint16_t word);

// Turns a fixed text of the core (a mouse word, "切换：" before a name) into
// the language shown; the window passes its translation, the default keeps
// the Chinese.
using TCaptionTranslate = std::function<std::string(std::string_view text)>;

// The pause mark of a caption.
inline constexpr std::string_view kPauseMark = "…";

// Caption of a slot: each action's short text in list order (a key's
// shortcut text, "鼠标↑" and the like for a movement, "鼠标左键" and the like
// for a button, "切换：" and the script's name for a switch), joined by "+",
// with "…" for one or more pauses in a row in place of the "+". Actions
// without a text (an unnamed key, an unknown kind) add nothing; an unmapped
// slot has an empty caption.
std::string SlotCaption(const R_Virtual& slot, const TCaptionTranslate& translate = {});

// The tooltip: one line per action ("暂停：100 ms" for a pause, "切换脚本："
// and the stored path for a switch), then "自动连击" when the slot repeats.
std::string SlotDescription(const R_Virtual& slot, const TCaptionTranslate& translate = {});

}  // namespace kelvo
