#include "platform/compositing.h"

namespace kelvo::platform {

bool DesktopComposites() { return true; }

}  // namespace kelvo::platform
