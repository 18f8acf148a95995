#pragma once
// The text of a profile (INI) file in memory, with the rules of the Windows
// profile functions: sections and keys matched without regard to ASCII case,
// the first of two equal sections or keys wins, a write changes one line and
// leaves every other line (comments, foreign keys, blank lines) as it was.
// Used on Linux as the whole profile-file backend, and on every platform by
// readers that take a file whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::platform {

class ProfileFileText final {
 public:
  // Bytes of a file: FF FE starts UTF-16 little-endian, EF BB BF UTF-8 with a
  // mark, anything else is taken as UTF-8. The encoding is kept for Bytes().
  static ProfileFileText Parse(std::string_view bytes);

  // The file's bytes in the encoding it was read in (UTF-8 for a new file).
  std::string Bytes() const;

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Replaces the value of an existing key (keeping the key's spelling), or
  // adds the key at the end of its section, or the section at the end.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  enum class Encoding { kUtf8, kUtf8WithMark, kUtf16Le };

  Encoding encoding_ = Encoding::kUtf8;
  std::string newline_ = "\r\n";
  std::vector<std::string> lines_;  // UTF-8, without line ends
};

// Names and values that the line format cannot hold: a line break anywhere,
// "]" in a section name, "=" in a key, names that are empty after trimming
// or start with ";" or "[". Both backends refuse such writes.
bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

}  // namespace kelvo::platform
