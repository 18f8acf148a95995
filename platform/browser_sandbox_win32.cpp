#include "platform/browser_sandbox.h"

namespace kelvo::platform {

// Chromium's Windows sandbox runs for every account.
BrowserSandbox BrowserSandboxSituation() { return BrowserSandbox::kUsable; }

}  // namespace kelvo::platform
