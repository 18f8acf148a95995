#include <cstdio>

#include "tools/kvtool/commands.h"

namespace kelvo {

int RunReplay(int, char**) {
  std::fputs("replay: not available yet\n", stderr);
  return kExitError;
}

}  // namespace kelvo
