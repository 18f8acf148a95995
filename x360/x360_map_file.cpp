// Apart from the mapping itself: our XInput module reads the file through the
// Windows profile functions and links only the mapping.
#include "x360/x360_map.h"

namespace kelvo {

T360Map Load360Map(const std::filesystem::path& file) { return From360Mapping(Load360Mapping(file)); }

}  // namespace kelvo
