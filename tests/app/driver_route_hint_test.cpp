// The hint the main window shows when the output library could not open its
// driver route: which text, in which environment.
#include "app/driver_route_hint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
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
      {"open route, X11",
       {.driverOpen = true, .wayland = false, .ruleInstalled = true, .ruleSource = {}},
       true,
       false,
       false},
      {"open route, Wayland, no rule (root, a rule of its own)",
       {.driverOpen = true, .wayland = true, .ruleInstalled = false, .ruleSource = {}},
       true,
       false,
       false},
      {"package on X11",
       {.driverOpen = false, .wayland = false, .ruleInstalled = true, .ruleSource = {}},
       false,
       false,
       true},
      {"package on Wayland",
       {.driverOpen = false, .wayland = true, .ruleInstalled = true, .ruleSource = {}},
       false,
       true,
       true},
      {"build folder on X11",
       {.driverOpen = false, .wayland = false, .ruleInstalled = false, .ruleSource = {}},
       false,
       false,
       false},
      {"build folder on Wayland",
       {.driverOpen = false, .wayland = true, .ruleInstalled = false, .ruleSource = {}},
       false,
       true,
       false},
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
    // With a copy of the rule at hand, its command names that copy.
    TDriverRouteSituation withSource = c.situation;
    withSource.ruleSource = "/src/kelvo/assets/linux/70-kelvo-uinput.rules";
    const std::string sourced = DriverRouteHint(withSource);
    EXPECT_EQ(Has(sourced, "sudo cp /src/kelvo/assets/linux/70-kelvo-uinput.rules /etc/udev/rules.d/"), !c.withRule)
        << sourced;
    EXPECT_FALSE(Has(sourced, kOpenWithoutRuleText)) << sourced;
  }
}

// Whoever reads the hint learns a command that works: the rule's file is
// the one the package installs, and no advice names a group to join.
// The package installs the rule: logging in again applies it as well. A
// build folder or a one-user installation names its own copy, quoted for
// the shell when the path needs it.
TEST(DriverRouteHint, TheCommandFitsHowTheProgramWasInstalled) {
  EXPECT_TRUE(Has(std::string(kOpenWithRuleText), "重新登录"));
  EXPECT_EQ(CopyRuleCommand("/home/me/.local/lib/udev/rules.d/70-kelvo-uinput.rules"),
            "sudo cp /home/me/.local/lib/udev/rules.d/70-kelvo-uinput.rules /etc/udev/rules.d/ && sudo modprobe "
            "uinput && sudo udevadm trigger");
  EXPECT_TRUE(
      CopyRuleCommand("/home/me/my games/it's/r.rules").starts_with("sudo cp '/home/me/my games/it'\\''s/r.rules' "));

  // A one-user installation (prefix/bin/kelvo) has the rule under its prefix.
  const auto prefix = std::filesystem::temp_directory_path() / ("kelvo-hint-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "lib" / "udev" / "rules.d");
  { std::ofstream(prefix / "lib" / "udev" / "rules.d" / "70-kelvo-uinput.rules") << "rule"; }
  EXPECT_EQ(UinputRuleSource(prefix / "bin" / "kelvo"), prefix / "lib" / "udev" / "rules.d" / "70-kelvo-uinput.rules");
  std::filesystem::remove_all(prefix);
#ifndef _WIN32
  // A build folder: the source tree's copy, which is there while building
  // (a Linux path: under Wine the tree is not where the build saw it).
  const auto fromTree = UinputRuleSource("/nonexistent/bin/kelvo");
  EXPECT_TRUE(fromTree.string().ends_with("assets/linux/70-kelvo-uinput.rules")) << fromTree;
  EXPECT_TRUE(std::filesystem::is_regular_file(fromTree));
#endif
}

TEST(DriverRouteHint, RemediesNameTheUdevRuleAndTheModule) {
  const std::string withoutRule(kOpenWithoutRuleText);
  EXPECT_TRUE(Has(withoutRule, "70-kelvo-uinput.rules"));
  EXPECT_TRUE(Has(withoutRule, "/etc/udev/rules.d/"));
  EXPECT_TRUE(Has(withoutRule, "udevadm trigger"));
  EXPECT_TRUE(Has(withoutRule, "modprobe uinput"));
  EXPECT_TRUE(Has(std::string(kOpenWithRuleText), "modprobe uinput"));
  for (const auto& situation :
       {TDriverRouteSituation{false, false, false, {}}, TDriverRouteSituation{false, true, true, {}}}) {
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
