#pragma once
// What the main window tells the user, once per run, when the output
// library could not open its driver route (on Linux: no write access to
// /dev/uinput) and produces input through XTest instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TDriverRouteSituation {
  bool driverOpen = true;      // the driver route works: nothing to say
  bool wayland = false;        // the desktop is a Wayland session
  bool ruleInstalled = false;  // the package's udev rule is on this system
};

// The rule that opens /dev/uinput to the seat's user, as installed.
inline constexpr std::string_view kUinputRuleName = "70-kelvo-uinput.rules";

// The fall-back as it stands, and what opens the route: with the package's
// rule in place the module or the event that applies the rule is missing
// (a new login applies it too); a build folder installs the rule first
// (assets/linux holds only that rule).
inline constexpr std::string_view kDriverClosedText = "驱动通道未打开 (/dev/uinput 不可写), 已改用 XTest。";
inline constexpr std::string_view kWaylandNeedsDriverText = "Wayland 下需要它: XTest 只送达 X11 程序。";
inline constexpr std::string_view kOpenWithRuleText = "打开: sudo modprobe uinput && sudo udevadm trigger";
inline constexpr std::string_view kOpenWithoutRuleText =
    "打开: sudo cp assets/linux/*.rules /etc/udev/rules.d/ && sudo modprobe uinput && sudo udevadm trigger";

// The sentences of the text for `situation`, in order; none while the
// driver route is open. A window translates each one on its own.
std::vector<std::string_view> DriverRouteHintParts(const TDriverRouteSituation& situation);

// The text for `situation`; empty while the driver route is open.
std::string DriverRouteHint(const TDriverRouteSituation& situation);

// True for a Wayland session: WAYLAND_DISPLAY set, or XDG_SESSION_TYPE is
// "wayland" (either may be null).
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType);

// The situation of this system for a driver route that is open or not;
// nullopt where the route is not uinput (Windows has its own driver texts).
std::optional<TDriverRouteSituation> CurrentDriverRouteSituation(bool driverOpen);

}  // namespace kelvo
