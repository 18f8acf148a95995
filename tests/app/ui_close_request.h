#pragma once
// When a close request from outside can reach a started program: the test
// asks only then, since a request that finds nothing to close is lost.

#include <cstdint>

namespace kelvo::test {

// Linux: at once (the program watches SIGTERM from its first line).
// Windows: once the process shows a top-level window, since a close
// request there is WM_CLOSE to the program's windows.
bool CloseRequestReaches(std::int64_t pid);

}  // namespace kelvo::test
