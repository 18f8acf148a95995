// The hint the main window shows when the output library could not open its
// driver route: which text, in which environment.
#include "app/driver_route_hint.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvo {
namespace {

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(DriverRouteHint, TextForEachSituation) {
  struct Case {
    const char* name;
    TDriverRouteSituation situation;
    bool empty;
    bool mentionsWayland;
    bool withRule;  // the installed rule's remedy, else the one that installs it
  };
  const Case cases[] = {
      {"open route, X11", {.driverOpen = true, .wayland = false, .ruleInstalled = true}, true, false, false},
      {"open route, Wayland, no rule (root, a rule of its own)",
       {.driverOpen = true, .wayland = true, .ruleInstalled = false},
       true,
       false,
       false},
      {"package on X11", {.driverOpen = false, .wayland = false, .ruleInstalled = true}, false, false, true},
      {"package on Wayland", {.driverOpen = false, .wayland = true, .ruleInstalled = true}, false, true, true},
      {"build folder on X11", {.driverOpen = false, .wayland = false, .ruleInstalled = false}, false, false, false},
      {"build folder on Wayland", {.driverOpen = false, .wayland = true, .ruleInstalled = false}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = DriverRouteHint(c.situation);
    if (c.empty) {
      EXPECT_TRUE(text.empty()) << text;
      continue;
    }
    EXPECT_TRUE(text.starts_with(kDriverClosedText)) << text;
    EXPECT_EQ(Has(text, kWaylandNeedsDriverText), c.mentionsWayland) << text;
    EXPECT_EQ(Has(text, kOpenWithRuleText), c.withRule) << text;
    EXPECT_EQ(Has(text, kOpenWithoutRuleText), !c.withRule) << text;
  }
}

// Whoever reads the hint learns a command that works: the rule's file is
// the one the package installs, and no advice names a group to join.
TEST(DriverRouteHint, RemediesNameTheUdevRuleAndTheModule) {
  const std::string withoutRule(kOpenWithoutRuleText);
  EXPECT_TRUE(Has(withoutRule, "assets/linux/*.rules /etc/udev/rules.d/"));
  EXPECT_TRUE(Has(withoutRule, "udevadm trigger"));
  EXPECT_TRUE(Has(withoutRule, "modprobe uinput"));
  EXPECT_TRUE(Has(std::string(kOpenWithRuleText), "modprobe uinput"));
  for (const auto& situation : {TDriverRouteSituation{false, false, false}, TDriverRouteSituation{false, true, true}}) {
    EXPECT_FALSE(Has(DriverRouteHint(situation), "usermod"));
  }
}

TEST(DriverRouteHint, WaylandSessionFromTheEnvironment) {
  struct Case {
    const char* waylandDisplay;
    const char* sessionType;
    bool wayland;
  };
  const Case cases[] = {
      {nullptr, nullptr, false},        // a bare X server (Xvfb, ssh -X)
      {nullptr, "x11", false},          // an X11 desktop session
      {"", "tty", false},               // an empty variable counts as unset
      {"wayland-0", nullptr, true},     // a Wayland compositor's own variable
      {"wayland-0", "x11", true},       // XWayland program in a nested session
      {nullptr, "wayland", true},       // logind's session type alone
      {nullptr, "Wayland-ish", false},  // only the exact value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.waylandDisplay ? c.waylandDisplay : "(unset)") + " / " +
                 (c.sessionType ? c.sessionType : "(unset)"));
    EXPECT_EQ(IsWaylandSession(c.waylandDisplay, c.sessionType), c.wayland);
  }
}

#ifdef __linux__
TEST(DriverRouteHint, CurrentSituationCarriesTheRoutesState) {
  const auto open = CurrentDriverRouteSituation(true);
  ASSERT_TRUE(open.has_value());
  EXPECT_TRUE(open->driverOpen);
  EXPECT_TRUE(DriverRouteHint(*open).empty());
  const auto closed = CurrentDriverRouteSituation(false);
  ASSERT_TRUE(closed.has_value());
  EXPECT_FALSE(DriverRouteHint(*closed).empty());
}
#endif

}  // namespace
}  // namespace kelvo
