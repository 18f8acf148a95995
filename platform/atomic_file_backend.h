#pragma once
// The OS-specific steps of atomic_file.h; the naming and the clean-up of
// temporary files are shared in atomic_file.cpp.

#include <cstdint>
#include <filesystem>

#include "platform/result.h"

namespace kelvo::detail {

std::uint32_t CurrentProcessId();
// False only when the system says that no process of that id exists.
bool IsProcessRunning(std::uint32_t pid);
// Ok when `target` is missing or may be written (rules in atomic_file.h).
TResult CheckReplaceable(const std::filesystem::path& target);
// Removes every stale temporary file of `target` (atomic_file.cpp).
void RemoveStaleTemporaryFiles(const std::filesystem::path& target);

}  // namespace kelvo::detail
