/*
 * Flattens the script library's tree into one list and steps from the current script to a
 * neighbour. The library is filled anew at each call, so the position is found by path, not by a
 * kept index.
 */
#include "app/script_order.h"

#include <system_error>
#include <vector>

#include "editor/script_library.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

void CollectScripts(const TScriptLibrary::TEntries& entries, std::vector<fs::path>& scripts) {
  for (const auto& entry : entries) {
    if (entry->isFolder) {
      CollectScripts(entry->children, scripts);
    } else {
      scripts.push_back(entry->path);
    }
  }
}

bool SameFile(const fs::path& a, const fs::path& b) {
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code ec;
  // Asked only when the paths differ as text; an error, such as a missing file, counts as a
  // different file.
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::optional<fs::path> NeighbourScript(const fs::path& scriptFolder, const fs::path& current, int step) {
  TScriptLibrary library(scriptFolder);
  library.Fill();
  std::vector<fs::path> scripts;
  CollectScripts(library.TopLevel(), scripts);
  if (scripts.empty()) return std::nullopt;
  const auto count = static_cast<long>(scripts.size());
  for (long i = 0; i < count; ++i) {
    if (!current.empty() && SameFile(scripts[static_cast<std::size_t>(i)], current)) {
      // The remainder can be negative, hence the second round: with 3 scripts, i = 0 and step = -1
      // give -1, then 2, the last script.
      const long next = ((i + step) % count + count) % count;
      return scripts[static_cast<std::size_t>(next)];
    }
  }
  return step >= 0 ? scripts.front() : scripts.back();
}

}  // namespace kelvo
