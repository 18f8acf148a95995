/*
 * Answers true for every process id, without looking at it.
 */
#include "tests/app/ui_close_request.h"

namespace kelvo::test {

bool CloseRequestReaches(std::int64_t) { return true; }

}  // namespace kelvo::test
