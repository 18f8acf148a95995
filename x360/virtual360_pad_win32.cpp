// Windows games get our XInput module beside them instead of a pad of the
// program's own.
#include "x360/virtual360_pad.h"

namespace kelvo {

bool System360PadNeeded() { return false; }

TPadOpenResult OpenSystem360Pad() { return {nullptr, "no virtual 360 pad on Windows: the XInput module serves"}; }

}  // namespace kelvo
