#include "platform/profile_file_text.h"

#include <span>

#include "platform/unicode_text.h"

namespace kelvo::platform {
namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

struct Line {
  enum class Kind { kSection, kKey, kOther } kind = Kind::kOther;
  std::string_view name;
  std::string_view value;
};

Line Classify(std::string_view raw) {
  const std::string_view text = Trim(raw);
  Line line;
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    line.kind = Line::Kind::kSection;
    const auto close = text.find(']');
    line.name = Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return line;
  }
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return line;
  line.kind = Line::Kind::kKey;
  line.name = Trim(text.substr(0, eq));
  std::string_view value = Trim(text.substr(eq + 1));
  // The profile functions drop one pair of quotes around a whole value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  line.value = value;
  return line;
}

}  // namespace

ProfileFileText ProfileFileText::Parse(std::string_view bytes) {
  ProfileFileText file;
  std::string text;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    file.encoding_ = Encoding::kUtf16Le;
    const auto body = bytes.substr(2);
    text = Utf16ToUtf8(Utf16LeBytesToString(std::span(reinterpret_cast<const std::byte*>(body.data()), body.size())));
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    file.encoding_ = Encoding::kUtf8WithMark;
    text = bytes.substr(3);
  } else {
    text = bytes;
  }
  const auto first_break = text.find_first_of("\r\n");
  if (first_break != std::string::npos) {
    file.newline_ = text.compare(first_break, 2, "\r\n") == 0 ? "\r\n" : text.substr(first_break, 1);
  }
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      file.lines_.push_back(text.substr(start));
      break;
    }
    file.lines_.push_back(text.substr(start, end - start));
    start = end + ((text.compare(end, 2, "\r\n") == 0) ? 2 : 1);
  }
  return file;
}

std::string ProfileFileText::Bytes() const {
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += newline_;
  }
  switch (encoding_) {
    case Encoding::kUtf16Le:
      return "\xFF\xFE" + Utf16ToLeBytes(Utf8ToUtf16(text));
    case Encoding::kUtf8WithMark:
      return "\xEF\xBB\xBF" + text;
    case Encoding::kUtf8:
      break;
  }
  return text;
}

std::optional<std::string> ProfileFileText::Read(std::string_view section, std::string_view key) const {
  bool in_section = false;
  bool seen_section = false;
  for (const auto& raw : lines_) {
    const Line line = Classify(raw);
    if (line.kind == Line::Kind::kSection) {
      // Only the first section of a name counts, as with the profile functions.
      if (in_section) return std::nullopt;
      in_section = !seen_section && EqualsIgnoreAsciiCase(line.name, section);
      seen_section = seen_section || in_section;
    } else if (in_section && line.kind == Line::Kind::kKey && EqualsIgnoreAsciiCase(line.name, key)) {
      return std::string(line.value);
    }
  }
  return std::nullopt;
}

void ProfileFileText::Write(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t header = lines_.size();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line line = Classify(lines_[i]);
    if (line.kind == Line::Kind::kSection && EqualsIgnoreAsciiCase(line.name, section)) {
      header = i;
      break;
    }
  }
  if (header == lines_.size()) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::string(key) + "=" + std::string(value));
    return;
  }
  std::size_t insert_at = header + 1;
  for (std::size_t i = header + 1; i < lines_.size(); ++i) {
    const Line line = Classify(lines_[i]);
    if (line.kind == Line::Kind::kSection) break;
    if (line.kind != Line::Kind::kKey) continue;
    if (EqualsIgnoreAsciiCase(line.name, key)) {
      lines_[i] = std::string(line.name) + "=" + std::string(value);
      return;
    }
    insert_at = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::string(key) + "=" + std::string(value));
}

std::vector<std::string> ProfileFileText::Sections() const {
  std::vector<std::string> names;
  for (const auto& raw : lines_) {
    const Line line = Classify(raw);
    if (line.kind != Line::Kind::kSection) continue;
    bool known = false;
    for (const auto& name : names) known = known || EqualsIgnoreAsciiCase(name, line.name);
    if (!known) names.emplace_back(line.name);
  }
  return names;
}

std::vector<std::string> ProfileFileText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  bool in_section = false;
  bool seen_section = false;
  for (const auto& raw : lines_) {
    const Line line = Classify(raw);
    if (line.kind == Line::Kind::kSection) {
      if (in_section) break;
      in_section = !seen_section && EqualsIgnoreAsciiCase(line.name, section);
      seen_section = seen_section || in_section;
    } else if (in_section && line.kind == Line::Kind::kKey) {
      bool known = false;
      for (const auto& name : keys) known = known || EqualsIgnoreAsciiCase(name, line.name);
      if (!known) keys.emplace_back(line.name);
    }
  }
  return keys;
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value) {
  const auto has_break = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  if (has_break(section) || has_break(key) || has_break(value)) return false;
  const std::string_view s = Trim(section);
  const std::string_view k = Trim(key);
  if (s.empty() || k.empty() || s != section || k != key) return false;
  if (s.find(']') != std::string_view::npos) return false;
  if (k.find('=') != std::string_view::npos || k.front() == ';' || k.front() == '[') return false;
  return true;
}

}  // namespace kelvo::platform
