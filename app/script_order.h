#pragma once
// The scripts in the order of the script library: the tree of the script
// folder as the library page shows it, each folder's scripts where the
// folder stands (depth first). The global hot keys "next script" and
// "previous script" walk it.

#include <filesystem>
#include <optional>

namespace kelvo {

// The script `step` places from `current` in library order (1 the next, -1
// the previous), going round at either end. When `current` is not in the
// library, the first script for a step forward and the last for a step
// back; nothing when the library holds no script.
std::optional<std::filesystem::path> NeighbourScript(const std::filesystem::path& scriptFolder,
                                                     const std::filesystem::path& current, int step);

}  // namespace kelvo
