#pragma once
// Read-only view of a model layout file, read the way the Windows profile
// functions read an INI file: section and key names without regard to ASCII
// letter case, the first of repeated sections or keys wins, blanks around
// names and values dropped, one pair of double quotes around a value removed,
// lines starting with ";" ignored.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo {

// Layout files larger than this are treated as missing.
inline constexpr std::size_t kMaxLayoutBytes = 1024 * 1024;

class TLayoutIni final {
 public:
  // Reads `text` (UTF-8, or UTF-16LE with its byte-order mark).
  static TLayoutIni FromText(std::string_view text);
  // Reads the file; a missing, unreadable or oversized file has no sections.
  static TLayoutIni FromFile(const std::filesystem::path& path);

  // Section names in file order, each once.
  std::vector<std::string> SectionNames() const;
  // The value of `key` in `section`, or nothing when either is missing.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

 private:
  struct TSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  const TSection* Find(std::string_view section) const;

  std::vector<TSection> sections_;
  // Lower-cased section name to its place in sections_, so that a file of
  // many sections still reads in linear time.
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace kelvo
