#include <sys/utsname.h>

#include <string_view>

#include "platform/system_info.h"

namespace kelvo::platform {

bool IsNative64Bit() {
  utsname name{};
  if (uname(&name) != 0) return sizeof(void*) == 8;
  const std::string_view machine(name.machine);
  return machine == "x86_64" || machine == "aarch64" || machine == "ia64";
}

std::string NarrowPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace kelvo::platform
