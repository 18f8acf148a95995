#include "platform/profile_file_text.h"

#include <span>
#include <unordered_set>
#include <utility>

#include "platform/code_page.h"
#include "platform/unicode_text.h"

namespace kelvo::platform {
namespace {

// The blanks the Windows functions trim around names and values (Ctrl-Z
// included: old editors end files with it).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

struct Line {
  enum class Kind { kSection, kKey, kOther } kind = Kind::kOther;
  std::string_view name;
  std::string_view value;  // as written, quotes kept
};

Line Classify(std::string_view raw) {
  const std::string_view text = Trim(raw);
  Line line;
  if (text.empty()) return line;
  if (text.front() == '[') {
    const auto close = text.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      line.kind = Line::Kind::kSection;
      line.name = Trim(text.substr(1, close - 1));
      return line;
    }
    // "[S" without "]" is no header; as with any line it may still hold a key.
  }
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return line;
  line.kind = Line::Kind::kKey;
  line.name = Trim(text.substr(0, eq));
  line.value = Trim(text.substr(eq + 1));
  return line;
}

// The profile functions drop one pair of quotes around a whole value.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// UTF-16BE bytes as UTF-16LE bytes and back: the pairs swapped (an odd
// last byte stays, and is dropped by the conversion like any odd byte).
std::string SwapPairs(std::string_view bytes) {
  std::string swapped(bytes);
  for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  return swapped;
}

std::string_view Body(std::string_view bytes, ProfileEncoding encoding) {
  switch (encoding) {
    case ProfileEncoding::kUtf16Le:
    case ProfileEncoding::kUtf16Be:
      return bytes.substr(2);
    case ProfileEncoding::kUtf8WithMark:
      return bytes.substr(3);
    default:
      return bytes;
  }
}

ProfileEncoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return ProfileEncoding::kUtf16Le;
  if (bytes.starts_with("\xFE\xFF")) return ProfileEncoding::kUtf16Be;
  if (bytes.starts_with("\xEF\xBB\xBF")) return ProfileEncoding::kUtf8WithMark;
  switch (DetectCodePage(bytes)) {
    case CodePage::kUtf8:
      return ProfileEncoding::kUtf8;
    case CodePage::kGbk:
      return ProfileEncoding::kGbk;
    case CodePage::kWindows1252:
      break;
  }
  return ProfileEncoding::kWindows1252;
}

}  // namespace

ProfileFileText ProfileFileText::New() { return ProfileFileText{}; }

ProfileFileText ProfileFileText::Parse(std::string_view bytes) {
  ProfileFileText file;
  file.encoding_ = EncodingOf(bytes);
  const std::string_view body = Body(bytes, file.encoding_);
  std::string text;
  switch (file.encoding_) {
    case ProfileEncoding::kUtf16Le:
      text = Utf16ToUtf8(Utf16LeBytesToString(std::as_bytes(std::span(body.data(), body.size()))));
      break;
    case ProfileEncoding::kUtf16Be: {
      const std::string little = SwapPairs(body);
      text = Utf16ToUtf8(Utf16LeBytesToString(std::as_bytes(std::span(little.data(), little.size()))));
      break;
    }
    case ProfileEncoding::kGbk:
      text = CodePageToUtf8(body, CodePage::kGbk);
      break;
    case ProfileEncoding::kWindows1252:
      text = CodePageToUtf8(body, CodePage::kWindows1252);
      break;
    default:
      text = body;
      break;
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
  file.Reindex();
  return file;
}

void ProfileFileText::Reindex() {
  sections_.clear();
  section_order_.clear();
  sections_.emplace(std::string(), 0);  // the lines before the first header
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line line = Classify(lines_[i]);
    if (line.kind != Line::Kind::kSection) continue;
    if (sections_.emplace(AsciiLower(line.name), i + 1).second && !line.name.empty()) {
      section_order_.emplace_back(line.name);
    }
  }
}

std::string ProfileFileText::Bytes() const {
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += newline_;
  }
  switch (encoding_) {
    case ProfileEncoding::kUtf16Le:
      return "\xFF\xFE" + Utf16ToLeBytes(Utf8ToUtf16(text));
    case ProfileEncoding::kUtf16Be:
      return "\xFE\xFF" + SwapPairs(Utf16ToLeBytes(Utf8ToUtf16(text)));
    case ProfileEncoding::kUtf8WithMark:
      return "\xEF\xBB\xBF" + text;
    case ProfileEncoding::kGbk:
      return Utf8ToCodePage(text, CodePage::kGbk);
    case ProfileEncoding::kWindows1252:
      return Utf8ToCodePage(text, CodePage::kWindows1252);
    case ProfileEncoding::kUtf8:
      break;
  }
  return text;
}

std::optional<std::size_t> ProfileFileText::FindSection(std::string_view section) const {
  const auto it = sections_.find(AsciiLower(Trim(section)));
  if (it == sections_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> ProfileFileText::Read(std::string_view section, std::string_view key) const {
  const auto first = FindSection(section);
  if (!first) return std::nullopt;
  key = Trim(key);
  for (std::size_t i = *first; i < lines_.size(); ++i) {
    const Line line = Classify(lines_[i]);
    if (line.kind == Line::Kind::kSection) break;
    if (line.kind == Line::Kind::kKey && EqualsIgnoreAsciiCase(line.name, key)) return std::string(Unquote(line.value));
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ProfileFileText::Entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  const auto first = FindSection(section);
  if (!first) return entries;
  std::unordered_set<std::string> seen;
  for (std::size_t i = *first; i < lines_.size(); ++i) {
    const Line line = Classify(lines_[i]);
    if (line.kind == Line::Kind::kSection) break;
    if (line.kind != Line::Kind::kKey || line.name.empty() || line.name.front() == ';') continue;
    if (seen.insert(AsciiLower(line.name)).second) entries.emplace_back(line.name, Unquote(line.value));
  }
  return entries;
}

std::vector<std::string> ProfileFileText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  for (auto& [name, value] : Entries(section)) keys.push_back(std::move(name));
  return keys;
}

std::vector<std::string> ProfileFileText::Sections() const { return section_order_; }

void ProfileFileText::Write(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  value = Trim(value);
  const std::string line_text = std::string(key) + "=" + std::string(value);
  const auto first = FindSection(section);
  if (!first) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line_text);
    Reindex();
    return;
  }
  std::size_t insert_at = *first;
  for (std::size_t i = *first; i < lines_.size(); ++i) {
    const Line line = Classify(lines_[i]);
    if (line.kind == Line::Kind::kSection) break;
    if (line.kind != Line::Kind::kKey) continue;
    if (EqualsIgnoreAsciiCase(line.name, key)) {
      lines_[i] = std::string(line.name) + "=" + std::string(value);
      return;
    }
    insert_at = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), line_text);
  Reindex();
}

void ProfileFileText::Erase(std::string_view section, std::string_view key) {
  const auto first = FindSection(section);
  if (!first) return;
  key = Trim(key);
  bool erased = false;
  for (std::size_t i = *first; i < lines_.size();) {
    const Line line = Classify(lines_[i]);
    if (line.kind == Line::Kind::kSection) break;
    if (line.kind == Line::Kind::kKey && EqualsIgnoreAsciiCase(line.name, key)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      erased = true;
      continue;
    }
    ++i;
  }
  if (erased) Reindex();
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value) {
  const auto has_break = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; };
  if (has_break(section) || has_break(key) || has_break(value)) return false;
  const std::string_view s = Trim(section);
  const std::string_view k = Trim(key);
  if (s.empty()) return false;
  if (k.find('=') != std::string_view::npos) return false;
  if (!k.empty() && (k.front() == ';' || k.front() == '[')) return false;
  return true;
}

}  // namespace kelvo::platform
