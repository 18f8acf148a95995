#include "engine/script_path.h"

#include <string_view>

namespace kelvo {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string ActionTextUtf8(const R_Action& action) {
  std::string out;
  for (int i = 0; i < kActionTextLength && action.rf_Text[i] != 0; ++i) {
    const char16_t c = action.rf_Text[i];
    if (IsHigh(c) && i + 1 < kActionTextLength && IsLow(action.rf_Text[i + 1])) {
      const char16_t low = action.rf_Text[++i];
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00));
    } else if (IsHigh(c) || IsLow(c)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::optional<std::filesystem::path> ResolveScriptPath(const std::filesystem::path& scriptFolder,
                                                       const std::string& stored) {
  if (stored.empty() || stored.find(':') != std::string::npos) return std::nullopt;
  std::filesystem::path relative;
  std::string_view rest(stored);
  bool first = true;
  while (!rest.empty()) {
    const auto cut = rest.find_first_of("\\/");
    const std::string_view part = rest.substr(0, cut);
    // An empty first part is a leading separator: a root, so the path is not relative.
    if (part.empty() && first) return std::nullopt;
    first = false;
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      relative /= std::filesystem::path(std::u8string(part.begin(), part.end()));
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (relative.empty()) return std::nullopt;
  return scriptFolder / relative;
}

std::string PathUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace kelvo
