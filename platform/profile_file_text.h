#pragma once
// The text of a profile (INI) file in memory, read with the rules of the
// Windows profile functions:
// - a line whose first non-blank character is "[" and that has a "]" later
//   is a section header, named by the text up to the last "]" ("[T]]" names
//   "T]"); "[S" without "]" is no header;
// - "key=value" lines belong to the section above; names and values are
//   trimmed, one pair of quotes ("..." or '...') around a value is dropped on
//   reading; lines without "=" are no keys;
// - a comment (";c=1") is a key like any other for a read that names it,
//   but key lists leave it out, as the Windows functions do;
// - sections and keys are matched without regard to ASCII case, and only the
//   first section of a name and the first key of a name count;
// - "=v" is a key with an empty name: it can be read and written, but key
//   lists leave it out, as the Windows key list does;
// - lines before the first header form the unnamed section "".
// A write changes one line and leaves every other line (comments, foreign
// keys, blank lines) as it was.
//
// Encodings: FF FE starts UTF-16LE, FE FF UTF-16BE, EF BB BF UTF-8 with a
// mark; a file without a mark is 8-bit text in the code page DetectCodePage
// names (code_page.h): UTF-8 when it is valid UTF-8. A file keeps its
// encoding when written back; a new file is UTF-16LE with a mark, as the
// Windows program creates it.
//
// Every operation costs time linear in the file (sections are found through
// an index), so a hostile file cannot make a reader slow.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvo::platform {

enum class ProfileEncoding { kUtf16Le, kUtf16Be, kUtf8WithMark, kUtf8, kGbk, kWindows1252 };

class ProfileFileText final {
 public:
  // An empty file that does not exist yet.
  static ProfileFileText New();
  // The bytes of an existing file.
  static ProfileFileText Parse(std::string_view bytes);

  // The file's bytes in the encoding it was read in.
  std::string Bytes() const;
  ProfileEncoding Encoding() const { return encoding_; }

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Replaces the value of an existing key (keeping the key's spelling), or
  // adds the key after the last key of its section, or the section at the
  // end. Names and value are trimmed first, as the Windows functions do;
  // the caller checks IsWritableProfileEntry.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key `key` from the section (its first
  // header, which reads see); the rest of the file stays as it was.
  void Erase(std::string_view section, std::string_view key);

  // Section names in file order, each once (the unnamed section is left out).
  std::vector<std::string> Sections() const;
  // Key names of a section in file order, each once, without the empty name
  // and comments.
  std::vector<std::string> Keys(std::string_view section) const;
  // Keys() with their values, for readers that want the whole section.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

 private:
  // Index of the first line after the header of `section` (0 for the
  // unnamed section), or nothing.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  void Reindex();

  ProfileEncoding encoding_ = ProfileEncoding::kUtf16Le;
  std::string newline_ = "\r\n";
  std::vector<std::string> lines_;  // UTF-8, without line ends
  // ASCII-lower-cased trimmed section name to the line after its first header.
  std::unordered_map<std::string, std::size_t> sections_;
  std::vector<std::string> section_order_;  // names as first written, file order
};

// Names and values that the line format cannot hold: a line break or NUL
// anywhere, an empty section name, "=" in a key or a key starting with ";"
// or "[" (all after trimming). Both backends refuse such writes. An empty key
// name is allowed, as the Windows functions allow it.
bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

}  // namespace kelvo::platform
