#pragma once
// Command-line arguments as UTF-8. On Windows `argv` holds the ANSI code
// page, which loses Chinese file names on most systems, so the arguments are
// taken from the UTF-16 command line instead.

#include <string>
#include <vector>

namespace kelvo {

std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace kelvo
