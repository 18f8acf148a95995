#include "platform/udev_rules.h"

namespace kelvo::platform {

std::optional<bool> UdevRuleInstalled(std::string_view) { return std::nullopt; }

}  // namespace kelvo::platform
