#pragma once
// Whether a udev rule is in place on this system: the Linux device manager
// reads rules from the package's folder, an administrator's copy and the
// older split-/usr folder. Systems without udev (Windows) have no answer.

#include <optional>
#include <string_view>

namespace kelvo::platform {

// True when a rule file named `fileName` lies in one of udev's rule folders;
// nullopt on a system without udev.
std::optional<bool> UdevRuleInstalled(std::string_view fileName);

}  // namespace kelvo::platform
