/*
 * Turns the JSON model table into flat lines of text and takes them apart again on lookup.
 * LoadModelTable reads the bytes and passes them to ParseModelTable, which joins each array into
 * one line. ModelTableValue then finds a line by hardware id, and SplitModelNames cuts its value
 * into names. No state is kept between calls, and malformed JSON gives no lines instead of an
 * exception.
 */
#include "devices/model_table.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace kelvo {
namespace {

// Member order carries no meaning here, and the sorted map keeps a hostile
// file with many members from costing quadratic time.
using json = nlohmann::json;

// Nesting deeper than this never belongs in the table; such values are
// dropped while parsing so that nothing later recurses through them.
constexpr int kMaxDepth = 32;

std::string ElementText(const json& element) {
  if (element.is_string()) return element.get<std::string>();
  // Numbers, Booleans, null and (shallow) structures as their JSON text.
  return element.dump();
}

// NUL is left out because SplitModelNames reads it as the end of the value; counted as a blank, it
// would keep skipBlanks running forever.
bool IsBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= ' ';
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ParseModelTable(std::string_view jsonText) {
  std::vector<std::string> lines;
  const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
    return !((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
             depth > kMaxDepth);
  };
  const json root = json::parse(jsonText.begin(), jsonText.end(), limitDepth, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return lines;
  const auto joy = root.find("Joy");
  if (joy == root.end() || !joy->is_object()) return lines;
  for (const auto& [name, value] : joy->items()) {
    if (!value.is_array()) continue;
    // A member 028E045E with the elements A and B becomes 028E045E=A,B, and an empty array still
    // gives a line, with nothing after the equals sign. Elements are joined without added quotes,
    // so one containing blanks stays a single name in SplitModelNames only if its text brings its
    // own double quotes.
    std::string line = name;
    line += '=';
    bool first = true;
    for (const json& element : value) {
      if (!first) line += ',';
      first = false;
      line += ElementText(element);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> LoadModelTable(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxModelTableBytes) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.gcount() != static_cast<std::streamsize>(text.size())) return {};
  // Tolerate a UTF-8 byte-order mark, which some editors write.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return ParseModelTable(text);
}

std::optional<std::string> ModelTableValue(const std::vector<std::string>& lines, std::string_view hardwareId) {
  for (const std::string& line : lines) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (SameTextAscii(std::string_view(line).substr(0, eq), hardwareId)) return line.substr(eq + 1);
  }
  return std::nullopt;
}

std::vector<std::string> SplitModelNames(std::string_view value) {
  std::vector<std::string> names;
  std::size_t p = 0;
  // Reading past the end gives NUL, so the look-ahead at p + 1 needs no bounds check.
  const auto at = [&](std::size_t i) { return i < value.size() ? value[i] : '\0'; };
  const auto skipBlanks = [&] {
    while (IsBlank(at(p))) ++p;
  };
  skipBlanks();
  while (at(p) != '\0') {
    std::string name;
    if (at(p) == '"') {
      ++p;
      while (at(p) != '\0') {
        if (at(p) == '"') {
          if (at(p + 1) != '"') {
            ++p;
            break;
          }
          ++p;  // "" stands for one quote
        }
        name += at(p);
        ++p;
      }
    } else {
      // Takes no characters when p is on a comma, which is how a,,b gives a, an empty name and b.
      // The comma is consumed below, so the loop still advances.
      const std::size_t start = p;
      while (at(p) != '\0' && !IsBlank(at(p)) && at(p) != ',') ++p;
      name.assign(value.substr(start, p - start));
    }
    names.push_back(std::move(name));
    skipBlanks();
    if (at(p) == ',') {
      // A comma as the very last character adds an empty name; if blanks follow it, none is added.
      if (at(p + 1) == '\0') names.emplace_back();
      do {
        ++p;
      } while (IsBlank(at(p)));
    }
  }
  return names;
}

}  // namespace kelvo
