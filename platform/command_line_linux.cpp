#include "platform/command_line.h"

namespace kelvo {

// Linux hands arguments over as bytes; the locale of our users is UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace kelvo
