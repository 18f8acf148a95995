#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/browser_sandbox.h"

namespace kelvo::platform {
namespace {

// The first word of a /proc/sys file; empty when the file is not there.
std::string SysctlValue(const char* path) {
  std::ifstream in(path);
  std::string value;
  in >> value;
  return value;
}

}  // namespace

BrowserSandbox BrowserSandboxSituation() {
  if (geteuid() == 0) return BrowserSandbox::kRunningAsRoot;
  // Debian's switch for unprivileged user namespaces, and the general limit:
  // either at 0 leaves Chromium's namespace sandbox nothing to start with.
  if (SysctlValue("/proc/sys/kernel/unprivileged_userns_clone") == "0" ||
      SysctlValue("/proc/sys/user/max_user_namespaces") == "0") {
    return BrowserSandbox::kNoUserNamespaces;
  }
  return BrowserSandbox::kUsable;
}

}  // namespace kelvo::platform
