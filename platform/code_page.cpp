#include "platform/code_page.h"

#include <array>

#include "platform/code_page_backend.h"
#include "platform/unicode_text.h"

namespace kelvo::platform {
namespace {

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the C1
// controls of the same code, as the Windows conversion maps them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : char32_t{b});
  }
  return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = NextCodePoint(text, pos);
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char byte = '?';
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
      if (kWindows1252High[i] == cp) byte = static_cast<char>(0x80 + i);
    }
    out.push_back(byte);
  }
  return out;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(bytes, pos);
    // A decoded U+FFFD is an error unless the text really holds EF BF BD.
    if (cp == kReplacementCharacter && bytes.substr(start, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

CodePage DetectCodePage(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return CodePage::kUtf8;
  std::size_t gb2312_pairs = 0;
  std::size_t other_pairs = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) continue;
    if (i + 1 >= bytes.size()) return CodePage::kWindows1252;
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    if (!InRange(lead, 0x81, 0xFE) || !InRange(trail, 0x40, 0xFE) || trail == 0x7F) return CodePage::kWindows1252;
    (InRange(lead, 0xA1, 0xFE) && InRange(trail, 0xA1, 0xFE) ? gb2312_pairs : other_pairs) += 1;
    ++i;
  }
  if (gb2312_pairs <= other_pairs) return CodePage::kWindows1252;
  // Pairs the code page leaves unassigned would come back as "?" when the
  // file is written; Windows-1252 takes every byte and gives it back.
  if (Utf8ToCodePage(CodePageToUtf8(bytes, CodePage::kGbk), CodePage::kGbk) != bytes) return CodePage::kWindows1252;
  return CodePage::kGbk;
}

std::string CodePageToUtf8(std::string_view bytes, CodePage page) {
  switch (page) {
    case CodePage::kUtf8:
      return std::string(bytes);
    case CodePage::kGbk:
      return IsAscii(bytes) ? std::string(bytes) : detail::GbkToUtf8(bytes);
    case CodePage::kWindows1252:
      break;
  }
  return Windows1252ToUtf8(bytes);
}

std::string Utf8ToCodePage(std::string_view text, CodePage page) {
  switch (page) {
    case CodePage::kUtf8:
      return std::string(text);
    case CodePage::kGbk:
      return IsAscii(text) ? std::string(text) : detail::Utf8ToGbk(text);
    case CodePage::kWindows1252:
      break;
  }
  return Utf8ToWindows1252(text);
}

}  // namespace kelvo::platform
