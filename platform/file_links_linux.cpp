/*
 * Looks at the entry itself, unfollowed; a failed lookup counts as no link.
 */
#include <system_error>

#include "platform/file_links.h"

namespace kelvo::platform {

bool IsLink(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

}  // namespace kelvo::platform
