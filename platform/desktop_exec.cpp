#include "platform/desktop_exec.h"

#include <algorithm>
#include <cctype>

namespace kelvo::platform {
namespace {

// The escapes of a desktop entry's string values.
std::string UnescapeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    switch (value[++i]) {
      case 's':
        out.push_back(' ');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        out.push_back('\\');
        out.push_back(value[i]);
    }
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Characters that need quotes in an Exec word.
bool IsReserved(char c) { return std::string_view("\t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos; }

// Removes the field codes of one word; "%%" becomes "%".
std::string WithoutFieldCodes(std::string_view word) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out.push_back(word[i]);
    } else if (i + 1 < word.size()) {
      if (word[++i] == '%') out.push_back('%');
    }
  }
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::vector<std::string>> DesktopExecArguments(std::string_view exec) {
  const std::string line = UnescapeValue(exec);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    if (line[i] == '"') {
      quoted = true;
      for (++i;; ++i) {
        if (i == line.size()) return std::nullopt;  // open quote
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() &&
            std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos) {
          ++i;
        }
        word.push_back(line[i]);
      }
      ++i;
      if (i < line.size() && !IsBlank(line[i])) return std::nullopt;
    } else {
      for (; i < line.size() && !IsBlank(line[i]); ++i) {
        if (IsReserved(line[i])) return std::nullopt;
        word.push_back(line[i]);
      }
    }
    // A word that was only a field code is dropped whole; a quoted word keeps
    // its percent signs as the rules say ("%%" stays literal only unquoted).
    std::string cleaned = quoted ? word : WithoutFieldCodes(word);
    if (!quoted && cleaned.empty()) continue;
    words.push_back(std::move(cleaned));
  }
  if (words.empty() || words.front().empty()) return std::nullopt;
  return words;
}

std::optional<DesktopLaunch> DesktopEntryLaunch(std::string_view text) {
  bool inGroup = false;
  std::optional<std::string> exec, type, path, icon, hidden;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string value(Trim(line.substr(eq + 1)));
    // The first of a key counts; later duplicates are ignored.
    auto take = [&](std::optional<std::string>& slot) {
      if (!slot) slot = value;
    };
    if (key == "Exec")
      take(exec);
    else if (key == "Type")
      take(type);
    else if (key == "Path")
      take(path);
    else if (key == "Icon")
      take(icon);
    else if (key == "Hidden")
      take(hidden);
  }
  if (!exec || type.value_or("Application") != "Application" || hidden.value_or("false") == "true") {
    return std::nullopt;
  }
  auto arguments = DesktopExecArguments(*exec);
  if (!arguments) return std::nullopt;
  DesktopLaunch launch;
  launch.arguments = std::move(*arguments);
  if (path) launch.workingFolder = UnescapeValue(*path);
  if (icon) launch.icon = UnescapeValue(*icon);
  return launch;
}

bool IsSteamGameUrl(std::string_view url) {
  constexpr std::string_view kPrefix = "steam://rungameid/";
  if (!url.starts_with(kPrefix)) return false;
  const std::string_view id = url.substr(kPrefix.size());
  return !id.empty() && id.size() <= 20 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kelvo::platform
