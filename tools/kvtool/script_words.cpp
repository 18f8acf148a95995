/*
 * Puts a script into words for reading, one line per slot that holds actions. DescribeScript
 * follows the order of the slot table and joins the texts DescribeAction gives for the single
 * actions. Unlike the JSON export, it drops no odd action within the array but shows its raw
 * number.
 */
#include "tools/kvtool/script_words.h"

#include <algorithm>
#include <cstdio>

#include "engine/output/key_names.h"
#include "engine/slot_table.h"
#include "platform/unicode_text.h"
#include "tools/kvtool/tool_io.h"

namespace kelvo {
namespace {

// Pads to four digits, so 0x41 becomes "0x0041".
std::string Hex(unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", value);
  return buf;
}

}  // namespace

std::string DescribeAction(const R_Action& a) {
  static constexpr const char* kDirections[] = {"up", "down", "left", "right"};
  static constexpr const char* kButtons[] = {"left", "right", "middle"};
  switch (static_cast<TActionKind>(a.rf_Kind)) {
    case TActionKind::akMouseMove:
      if (a.rf_Param >= 1 && a.rf_Param <= 4) return std::string("mouse move ") + kDirections[a.rf_Param - 1];
      // The question mark flags a direction outside 1 to 4, so 7 reads "mouse move 7?".
      return "mouse move " + std::to_string(a.rf_Param) + "?";
    case TActionKind::akKey: {
      const std::string name = KeyDisplayName(a.rf_Param);
      // A key without a display name is shown by its code.
      return "key " + (name.empty() ? Hex(a.rf_Param) : name);
    }
    case TActionKind::akMouseButton:
      if (a.rf_Param <= 2) return std::string("mouse button ") + kButtons[a.rf_Param];
      return "mouse button " + std::to_string(a.rf_Param) + "?";
    case TActionKind::akDelay:
      return "delay " + std::to_string(a.rf_Param) + " ms";
    case TActionKind::akLoadScript: {
      const std::u16string_view all(a.rf_Text, kActionTextLength);
      return "load script " + platform::Utf16ToUtf8(all.substr(0, std::min(all.find(u'\0'), all.size())));
    }
    case TActionKind::akNone:
      break;
  }
  // Reached for akNone and for kind values outside the enum, since the switch has no default.
  return "nothing (kind " + std::to_string(a.rf_Kind) + ")";
}

std::vector<std::string> DescribeScript(const TScriptData& data) {
  std::vector<std::string> lines;
  for (const TSlotInfo& info : SlotTable()) {
    const R_Virtual& v = data.record.slot(info.index);
    if (v.rf_Len <= 0) continue;
    // Inputs without a control on the mapping page are named by their field.
    std::string line(info.label.empty() ? info.field : info.label);
    line += ":";
    // A stored length above kMaxActions is cut without a word here; the export warns about it.
    const int count = std::min<int>(v.rf_Len, kMaxActions);
    for (int k = 0; k < count; ++k) line += (k == 0 ? " " : ", ") + DescribeAction(v.rf_List[k]);
    if (v.rf_AutoClick) line += " [repeat]";
    if (v.rf_FBB) line += " [vibrate]";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kelvo
