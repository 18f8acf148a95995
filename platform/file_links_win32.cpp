#include <windows.h>

#include "platform/file_links.h"

namespace kelvo::platform {

bool IsLink(const std::filesystem::path& path) {
  // Symbolic links and junctions are both reparse points; GetFileAttributesW
  // reports the entry itself, not what it points to.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace kelvo::platform
