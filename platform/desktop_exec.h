#pragma once
// The program and arguments of a desktop entry's Exec line, as the desktop
// entry rules read it: the value's own escapes (\s, \n, \t, \r, \\), then
// words separated by blanks, double-quoted words with \" \` \$ \\ inside,
// "%%" for a percent sign, and every other field code (%f, %U, %i, ...)
// removed, since the program starts without files or URLs. No shell ever
// reads the line. Portable, so the rules are tested on every system.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform {

// Nothing when the line is empty or malformed (an open quote, a quote inside
// a word, a reserved character outside quotes).
std::optional<std::vector<std::string>> DesktopExecArguments(std::string_view exec);

struct DesktopLaunch {
  std::vector<std::string> arguments;  // program first
  std::string workingFolder;           // Path=, or empty
  std::string icon;                    // Icon=, or empty
};

// The launch of a desktop entry's text: its "Desktop Entry" group must be an
// application with a usable Exec line.
std::optional<DesktopLaunch> DesktopEntryLaunch(std::string_view text);

// Whether `url` is "steam://rungameid/" followed by 1 to 20 digits.
bool IsSteamGameUrl(std::string_view url);

}  // namespace kelvo::platform
