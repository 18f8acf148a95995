#include "engine/script/script_path.h"

#include <string_view>

#include "platform/unicode_text.h"

namespace kelvo {

std::string ActionTextUtf8(const R_Action& action) {
  // rf_Text lies at an odd address inside the packed records: copy it unit by
  // unit instead of viewing it in place.
  std::u16string text;
  for (int i = 0; i < kActionTextLength && action.rf_Text[i] != 0; ++i) text.push_back(action.rf_Text[i]);
  return platform::Utf16ToUtf8(text);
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

}  // namespace kelvo
