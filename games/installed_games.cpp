#include "games/installed_games.h"

#include <filesystem>
#include <string_view>

#include "platform/system_conventions.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

struct Pair {
  std::string_view name;
  std::string_view value;
};

// Split at every ";" (the format has no quoting) and then at the first "=".
std::vector<Pair> SplitLine(std::string_view line) {
  std::vector<Pair> pairs;
  std::size_t start = 0;
  for (;;) {
    const auto end = line.find(';', start);
    const auto field = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const auto eq = field.find('=');
    if (eq == std::string_view::npos) {
      pairs.push_back({field, {}});
    } else {
      pairs.push_back({field.substr(0, eq), field.substr(eq + 1)});
    }
    if (end == std::string_view::npos) return pairs;
    start = end + 1;
  }
}

std::string_view ValueNamed(const std::vector<Pair>& pairs, std::string_view name) {
  for (const auto& pair : pairs) {
    if (platform::EqualsIgnoreAsciiCase(pair.name, name)) return pair.value;
  }
  return {};
}

bool Known(const std::vector<std::string>& paths, std::string_view path) {
  for (const auto& known : paths) {
    if (platform::EqualsIgnoreAsciiCase(known, path)) return true;
  }
  return false;
}

}  // namespace

TMatchRules NativeMatchRules() {
  return TMatchRules{static_cast<char>(std::filesystem::path::preferred_separator), platform::PathsIgnoreCase()};
}

std::vector<TInstalledGame> MatchInstalledGames(const TGameCatalog& catalog, std::span<const std::string> lines,
                                                std::span<const std::string> knownPaths, const TMatchRules& rules) {
  std::vector<std::string> known(knownPaths.begin(), knownPaths.end());
  std::vector<TInstalledGame> found;
  for (std::size_t e = 0; e < catalog.entries.size(); ++e) {
    const TCatalogEntry& entry = catalog.entries[e];
    if (entry.register_text.empty()) continue;
    const std::string needle = platform::AsciiLower(entry.register_text);
    // The catalog names sub-folders with backslashes; elsewhere they become
    // the native separator.
    std::string exe = entry.exe;
    if (rules.separator != '\\') {
      for (char& c : exe) c = c == '\\' ? rules.separator : c;
    }
    for (const std::string& raw : lines) {
      const std::string line = rules.lower_case_paths ? platform::AsciiLower(raw) : raw;
      const auto pairs = SplitLine(line);
      if (platform::AsciiLower(ValueNamed(pairs, "DisplayName")).find(needle) == std::string::npos) continue;
      std::string command(ValueNamed(pairs, "UninstallString"));
      std::erase(command, '"');
      const auto cut = command.rfind(rules.separator);
      std::string path = cut == std::string::npos ? std::string() : command.substr(0, cut + 1);
      path += exe;
      if (Known(known, path)) continue;
      known.push_back(path);
      found.push_back({e, std::move(path)});
    }
  }
  return found;
}

}  // namespace kelvo
