#include "app/driver_route_hint.h"

#include <cstdlib>

#include "platform/udev_rules.h"

namespace kelvo {

std::vector<std::string_view> DriverRouteHintParts(const TDriverRouteSituation& situation) {
  if (situation.driverOpen) return {};
  std::vector<std::string_view> parts{kDriverClosedText};
  if (situation.wayland) parts.push_back(kWaylandNeedsDriverText);
  parts.push_back(situation.ruleInstalled ? kOpenWithRuleText : kOpenWithoutRuleText);
  return parts;
}

std::string DriverRouteHint(const TDriverRouteSituation& situation) {
  std::string text;
  for (const std::string_view part : DriverRouteHintParts(situation)) text += part;
  return text;
}

bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
  if (waylandDisplay != nullptr && waylandDisplay[0] != '\0') return true;
  return sessionType != nullptr && std::string_view(sessionType) == "wayland";
}

std::optional<TDriverRouteSituation> CurrentDriverRouteSituation(bool driverOpen) {
  // The route is uinput where udev hands out its node; elsewhere the output
  // library has a driver of its own, with texts of its own.
  const std::optional<bool> ruleInstalled = platform::UdevRuleInstalled(kUinputRuleName);
  if (!ruleInstalled) return std::nullopt;
  TDriverRouteSituation situation;
  situation.driverOpen = driverOpen;
  situation.wayland = IsWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
  situation.ruleInstalled = *ruleInstalled;
  return situation;
}

}  // namespace kelvo
