#pragma once
// The virtual 360 controller's mapping file "kv360.ini": section "360", one
// key per 360 control, each value the number of the user's controller input
// that drives it (a state number 1..48, 0 for none).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace kelvo {

inline constexpr int k360ControlCount = 24;
inline constexpr int k360MaxInput = 48;

struct T360Control {
  std::string_view picker;  // the page's picker
  std::string_view key;     // its key in the file
};

// In the order in which the keys are written. The hat pickers for right and
// left are stored crosswise ("pbPov_right" under "Pov左"): the replacement
// XInput module reads the file under exactly these keys.
inline constexpr std::array<T360Control, k360ControlCount> k360Controls{{
    {"pb1", "Y"},
    {"pb2", "B"},
    {"pb3", "A"},
    {"pb4", "X"},
    {"pb5", "LB"},
    {"pb6", "RB"},
    {"pb7", "7"},
    {"pb8", "8"},
    {"pb9", "9"},
    {"pb10", "10"},
    {"pbPov_down", "Pov下"},
    {"pbPov_right", "Pov左"},
    {"pbPov_left", "Pov右"},
    {"pbPov_up", "Pov上"},
    {"pbL_down", "l down"},
    {"pbL_right", "l right"},
    {"pbL_left", "l left"},
    {"pbL_up", "l up"},
    {"pbL", "L"},
    {"pbR_down", "r down"},
    {"pbR_right", "r right"},
    {"pbR_left", "r left"},
    {"pbR_up", "r up"},
    {"pbR", "R"},
}};

// Input numbers in the order of k360Controls.
using T360Mapping = std::array<int, k360ControlCount>;

std::filesystem::path Kv360Path(const std::filesystem::path& programFolder);

// Missing keys, values that are not integers and values outside 0..48 read
// as 0 (none), so the page never shows an item that does not exist.
T360Mapping Load360Mapping(const std::filesystem::path& file);

// Writes all 24 keys in table order in one replacement of the file, creating
// the file and section when missing and leaving everything else in the file
// as it is; values outside 0..48 are written as 0. When the file cannot be
// written it stays as it was and the result says "Unable to write to <path>".
TResult Save360Mapping(const std::filesystem::path& file, const T360Mapping& mapping);

}  // namespace kelvo
