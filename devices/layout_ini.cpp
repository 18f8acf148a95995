/*
 * Parses INI text into sections_, a vector in file order, and index_, which maps each lower-cased
 * section name to its position in that vector. FromFile only loads the bytes and hands them to
 * FromText; a file it refuses yields an object without sections. Read goes through Find and then
 * scans the keys of that one section. No method adds or removes sections after parsing, so the
 * positions in index_ stay right.
 */
#include "devices/layout_ini.h"

#include <fstream>
#include <span>

#include "platform/unicode_text.h"

namespace kelvo {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// UTF-16LE (after its byte-order mark) to UTF-8; unpaired surrogates become
// U+FFFD and an odd last byte is dropped.
std::string Utf16LeToUtf8(std::string_view bytes) {
  return platform::Utf16ToUtf8(platform::Utf16LeBytesToString(std::as_bytes(std::span(bytes.data(), bytes.size()))));
}

}  // namespace

TLayoutIni TLayoutIni::FromText(std::string_view text) {
  // Holds the UTF-8 bytes for the rest of the call, because text becomes a view into it when the
  // input is UTF-16LE.
  std::string converted;
  if (text.starts_with("\xFF\xFE")) {
    converted = Utf16LeToUtf8(text.substr(2));
    text = converted;
  } else if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  TLayoutIni ini;
  TSection* current = nullptr;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      // Without a closing bracket the rest of the line is the name, so both [Pad] and [Pad give
      // Pad.
      const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
      // A repeated section adds nothing: reads go to the first one.
      current = nullptr;
      if (ini.index_.emplace(Lower(name), ini.sections_.size()).second) {
        ini.sections_.push_back({std::string(name), {}});
        // push_back may move the vector's elements, so the pointer is taken again after each one.
        current = &ini.sections_.back();
      }
      continue;
    }
    const auto eq = line.find('=');
    if (current == nullptr || eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    std::string_view value = Trim(line.substr(eq + 1));
    // The size check keeps a lone quote from counting as its own pair. Trimming came first, so
    // blanks inside the quotes survive.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    current->keys.emplace_back(std::string(key), std::string(value));
  }
  return ini;
}

TLayoutIni TLayoutIni::FromFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxLayoutBytes) return {};
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A failed open or a read that ends short of the size taken above gives no sections instead of a
  // half-filled text.
  if (!in) return {};
  return FromText(text);
}

const TLayoutIni::TSection* TLayoutIni::Find(std::string_view section) const {
  const auto it = index_.find(Lower(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

std::vector<std::string> TLayoutIni::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const TSection& s : sections_) names.push_back(s.name);
  return names;
}

std::optional<std::string> TLayoutIni::Read(std::string_view section, std::string_view key) const {
  const TSection* s = Find(section);
  if (s == nullptr) return std::nullopt;
  // FromText stores repeated keys too; stopping at the first match is what makes the earliest one
  // win.
  for (const auto& [k, v] : s->keys) {
    if (SameText(k, key)) return v;
  }
  return std::nullopt;
}

}  // namespace kelvo
