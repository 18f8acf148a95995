#pragma once
// The program's start entry: what makes the desktop start the program when
// the user logs in. Windows keeps it as a Run value in the registry, Linux
// desktops as an XDG autostart entry.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::platform {

// Adds (enable) or removes the start entry `name` that runs `program` with
// `arguments`. Windows writes the machine-wide Run value (32-bit registry
// view) and, when that is refused for want of administrator rights, the
// current user's Run value; removing deletes both. Linux writes or removes
// $XDG_CONFIG_HOME/autostart/<name in lower case>.desktop. Returns whether the
// system holds the requested state afterwards.
bool SetAutoRun(std::string_view name, const std::filesystem::path& program, std::string_view arguments, bool enable);

// The command line of the start entry `name` as stored (Windows: the Run value
// of the machine, else of the user; Linux: the entry's Exec line), or nothing.
std::optional<std::string> ReadAutoRun(std::string_view name);

// Where the start entry `name` is kept, for a message that names it: the
// desktop entry's path, or the registry key of the Run values.
std::string AutoRunLocation(std::string_view name);

// The text Windows stores in a Run value: the quoted program path, a space and
// the arguments.
std::string RunCommand(const std::filesystem::path& program, std::string_view arguments);

// A desktop entry's Exec value for `program` with `arguments`: the path quoted
// and escaped by the desktop entry rules.
std::string DesktopExecValue(const std::filesystem::path& program, std::string_view arguments);

}  // namespace kelvo::platform
