#include "engine/script_path.h"

#include <string_view>

#include "platform/unicode_text.h"

namespace kelvo {

std::string ActionTextUtf8(const R_Action& action) {
  const std::u16string_view text(action.rf_Text, kActionTextLength);
  return platform::Utf16ToUtf8(text.substr(0, text.find(u'\0')));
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
