#pragma once
// A script in words: one line per mapped input, as `kvtool show` prints it.

#include <string>
#include <vector>

#include "engine/script/records.h"
#include "engine/script/script_codec.h"

namespace kelvo {

// "key Ctrl+C", "mouse move up", "mouse button left", "delay 100 ms", "load script sub\a.kv".
std::string DescribeAction(const R_Action& action);

// "<label>: <action>, <action> [repeat] [vibrate]" for every slot with rf_Len > 0, in slot order.
// [vibrate] shows the stored flag; no controller device plays it.
std::vector<std::string> DescribeScript(const TScriptData& data);

}  // namespace kelvo
