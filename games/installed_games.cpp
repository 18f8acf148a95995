#include "games/installed_games.h"

#include <filesystem>
#include <string_view>
#include <unordered_set>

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

// One uninstall line as the matching needs it, worked out once per line
// rather than once per catalog entry and line.
struct TLine {
  std::string displayName;  // lower-cased
  std::string folder;       // the uninstall command without quotes, up to its last separator
  std::string launch;       // Steam's address of the game, or empty
};

bool IsDigits(std::string_view text) {
  return !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

TLine PrepareLine(const std::string& raw, const TMatchRules& rules) {
  const std::string line = rules.lower_case_paths ? platform::AsciiLower(raw) : raw;
  const auto pairs = SplitLine(line);
  TLine prepared;
  prepared.displayName = platform::AsciiLower(ValueNamed(pairs, "DisplayName"));
  std::string command(ValueNamed(pairs, "UninstallString"));
  std::erase(command, '"');
  const auto cut = command.rfind(rules.separator);
  if (cut != std::string::npos) prepared.folder = command.substr(0, cut + 1);
  if (rules.steam_addresses) {
    // Only digits reach the address: nothing of the line can become more
    // than Steam's number of a game.
    if (const std::string_view id = ValueNamed(pairs, "SteamAppId"); IsDigits(id)) {
      prepared.launch = "steam://rungameid/" + std::string(id);
    }
  }
  return prepared;
}

}  // namespace

TMatchRules NativeMatchRules() {
  return TMatchRules{static_cast<char>(std::filesystem::path::preferred_separator), platform::PathsIgnoreCase(),
                     platform::SteamGamesStartByAddress()};
}

TInstalledGames MatchInstalledGames(const TGameCatalog& catalog, std::span<const std::string> lines,
                                    std::span<const std::string> knownPaths, const TMatchRules& rules) {
  std::vector<TLine> prepared;
  prepared.reserve(lines.size());
  for (const std::string& raw : lines) prepared.push_back(PrepareLine(raw, rules));
  // Paths compare without regard to ASCII case: a set of lower-cased paths
  // answers in constant time however many games are known or found.
  std::unordered_set<std::string> known;
  known.reserve(knownPaths.size());
  for (const std::string& path : knownPaths) known.insert(platform::AsciiLower(path));
  // Found in this run: a second line or entry of the same path adds nothing
  // and counts as nothing.
  std::unordered_set<std::string> seen;

  TInstalledGames result;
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
    for (const TLine& line : prepared) {
      if (line.displayName.find(needle) == std::string::npos) continue;
      std::string path = line.launch.empty() ? line.folder + exe : line.launch;
      std::string key = platform::AsciiLower(path);
      if (!seen.insert(key).second) continue;
      if (known.contains(key)) {
        ++result.known;
        continue;
      }
      result.found.push_back({e, std::move(path)});
    }
  }
  return result;
}

}  // namespace kelvo
