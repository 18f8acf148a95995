#include <array>
#include <filesystem>
#include <system_error>

#include "platform/udev_rules.h"

namespace kelvo::platform {

std::optional<bool> UdevRuleInstalled(std::string_view fileName) {
  // Where udev reads rules: the package's, an administrator's copy, and the
  // older split-/usr place.
  const std::array<std::filesystem::path, 3> folders = {"/usr/lib/udev/rules.d", "/etc/udev/rules.d",
                                                        "/lib/udev/rules.d"};
  for (const auto& folder : folders) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / fileName, ec)) return true;
  }
  return false;
}

}  // namespace kelvo::platform
