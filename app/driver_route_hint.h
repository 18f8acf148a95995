#pragma once
// What the main window tells the user, once per run, when the output
// library could not open its driver route (on Linux: no write access to
// /dev/uinput) and produces input through XTest instead.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TDriverRouteSituation {
  bool driverOpen = true;      // the driver route works: nothing to say
  bool wayland = false;        // the desktop is a Wayland session
  bool ruleInstalled = false;  // the package's udev rule is on this system
  // Where a copy of the rule lies to be installed from, when it is not
  // installed: the source tree of a build folder, or lib/udev/rules.d of an
  // installation for one user; empty when none was found.
  std::filesystem::path ruleSource;
};

// The rule that opens /dev/uinput to the seat's user, as installed.
inline constexpr std::string_view kUinputRuleName = "70-kelvo-uinput.rules";

// The fall-back as it stands, and what opens the route: with the package's
// rule in place the module or the event that applies the rule is missing (a
// new login applies it too); otherwise the rule is copied first, from where
// this program has it, or by its name when it has none.
inline constexpr std::string_view kDriverClosedText = "驱动通道未打开 (/dev/uinput 不可写), 已改用 XTest。";
inline constexpr std::string_view kWaylandNeedsDriverText = "Wayland 下需要它: XTest 只送达 X11 程序。";
inline constexpr std::string_view kOpenWithRuleText =
    "打开: sudo modprobe uinput && sudo udevadm trigger, 或重新登录。";
// Followed by the command that copies the rule from its place and applies it.
inline constexpr std::string_view kOpenCopyingRuleText = "打开:";
inline constexpr std::string_view kOpenWithoutRuleText =
    "打开: 把本程序的 udev 规则 70-kelvo-uinput.rules 复制到 /etc/udev/rules.d/, 再执行 sudo modprobe uinput && sudo "
    "udevadm trigger";

// The sentences of the text for `situation`, in order; none while the
// driver route is open. A window translates each one on its own (a command
// after kOpenCopyingRuleText stays as it is).
std::vector<std::string> DriverRouteHintParts(const TDriverRouteSituation& situation);

// The text for `situation`; empty while the driver route is open.
std::string DriverRouteHint(const TDriverRouteSituation& situation);

// The command that installs the rule at `source` and applies it, the path
// quoted for the shell when it needs it.
std::string CopyRuleCommand(const std::filesystem::path& source);

// True for a Wayland session: WAYLAND_DISPLAY set, or XDG_SESSION_TYPE is
// "wayland" (either may be null).
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType);

// Where this program has a copy of the rule (`program` is its executable):
// lib/udev/rules.d beside an installation, else the source tree of the
// build; empty when neither has it.
std::filesystem::path UinputRuleSource(const std::filesystem::path& program);

// The situation of this system for a driver route that is open or not;
// nullopt where the route is not uinput (Windows has its own driver texts).
std::optional<TDriverRouteSituation> CurrentDriverRouteSituation(bool driverOpen,
                                                                 const std::filesystem::path& program = {});

}  // namespace kelvo
