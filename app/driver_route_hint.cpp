#include "app/driver_route_hint.h"

#include <cstdlib>
#include <system_error>

#include "platform/udev_rules.h"
#include "platform/unicode_text.h"

namespace kelvo {

std::vector<std::string> DriverRouteHintParts(const TDriverRouteSituation& situation) {
  if (situation.driverOpen) return {};
  std::vector<std::string> parts{std::string(kDriverClosedText)};
  if (situation.wayland) parts.emplace_back(kWaylandNeedsDriverText);
  if (situation.ruleInstalled) {
    parts.emplace_back(kOpenWithRuleText);
  } else if (!situation.ruleSource.empty()) {
    parts.push_back(std::string(kOpenCopyingRuleText) + " " + CopyRuleCommand(situation.ruleSource));
  } else {
    parts.emplace_back(kOpenWithoutRuleText);
  }
  return parts;
}

std::string DriverRouteHint(const TDriverRouteSituation& situation) {
  std::string text;
  for (const std::string& part : DriverRouteHintParts(situation)) text += part;
  return text;
}

std::string CopyRuleCommand(const std::filesystem::path& source) {
  std::string path = platform::PathToUtf8(source);
  // Plain paths as they are; any other in single quotes, a quote inside
  // closed, escaped and opened again.
  bool plain = !path.empty();
  for (const char c : path) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("/._-+~").find(c) != std::string_view::npos;
    plain = plain && safe;
  }
  if (!plain) {
    std::string quoted = "'";
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    path = quoted + "'";
  }
  return "sudo cp " + path + " /etc/udev/rules.d/ && sudo modprobe uinput && sudo udevadm trigger";
}

bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
  if (waylandDisplay != nullptr && waylandDisplay[0] != '\0') return true;
  return sessionType != nullptr && std::string_view(sessionType) == "wayland";
}

std::filesystem::path UinputRuleSource(const std::filesystem::path& program) {
  std::error_code ec;
  // An installation for one user (cmake --install --prefix ~/.local) keeps
  // it under its prefix, where udev does not look.
  if (!program.empty()) {
    const auto installed =
        program.parent_path().parent_path() / "lib" / "udev" / "rules.d" / std::string(kUinputRuleName);
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
  }
  // A build folder: the source tree it was built from, when it is still there.
  const std::filesystem::path source =
      std::filesystem::path(KELVO_SOURCE_TREE) / "assets" / "linux" / std::string(kUinputRuleName);
  if (std::filesystem::is_regular_file(source, ec)) return source;
  return {};
}

std::optional<TDriverRouteSituation> CurrentDriverRouteSituation(bool driverOpen,
                                                                 const std::filesystem::path& program) {
  // The route is uinput where udev hands out its node; elsewhere the output
  // library has a driver of its own, with texts of its own.
  const std::optional<bool> ruleInstalled = platform::UdevRuleInstalled(kUinputRuleName);
  if (!ruleInstalled) return std::nullopt;
  TDriverRouteSituation situation;
  situation.driverOpen = driverOpen;
  situation.wayland = IsWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
  situation.ruleInstalled = *ruleInstalled;
  if (!situation.ruleInstalled && !driverOpen) situation.ruleSource = UinputRuleSource(program);
  return situation;
}

}  // namespace kelvo
