#include "app/driver_route_hint.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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
#ifdef __linux__
  TDriverRouteSituation situation;
  situation.driverOpen = driverOpen;
  situation.wayland = IsWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
  // Where udev reads rules: the package's, an administrator's copy, and the
  // older split-/usr place.
  const std::array<std::filesystem::path, 3> folders = {"/usr/lib/udev/rules.d", "/etc/udev/rules.d",
                                                        "/lib/udev/rules.d"};
  for (const auto& folder : folders) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / kUinputRuleName, ec)) situation.ruleInstalled = true;
  }
  return situation;
#else
  (void)driverOpen;
  return std::nullopt;
#endif
}

}  // namespace kelvo
