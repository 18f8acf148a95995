/*
 * Turns the downloaded game list into checked entries and derives local picture paths from them.
 * Parsing decodes and checks the picture address of each entry, then drops the entry altogether
 * when its exe is not a plain relative name. The check and the path building split an exe with the
 * same helper, so the parts that were checked are the very parts that are joined to the folder.
 */
#include "games/game_catalog.h"

#include "games/games_json.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Callers pass two or four digits, so the value cannot overflow; one bad digit refuses the whole
// number.
std::optional<unsigned> HexNumber(std::string_view text) {
  unsigned value = 0;
  for (const char c : text) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

// Splits at either separator on every platform. Empty parts are kept, so "a//b" gives "a", "" and
// "b", and a leading separator gives an empty first part. There is at least one part even for
// empty text, which CatalogPicturePath needs for its back().
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = path.find_first_of("\\/", start);
    parts.push_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

TCatalogEntry ReadEntry(const TJson& object) {
  TCatalogEntry entry;
  entry.gamename = JsonString(object, "gamename");
  entry.exe = JsonString(object, "exe");
  entry.image = PercentDecode(JsonString(object, "image"));
  // Checked after decoding, so that a control character written as an escape is seen too. A bad
  // address costs the entry only its picture.
  if (!IsWebUrl(entry.image)) entry.image.clear();
  entry.register_text = JsonString(object, "register");
  entry.hint = JsonString(object, "hint");
  entry.script = JsonString(object, "script");
  entry.gametype = JsonInt32(object, "gametype");
  return entry;
}

}  // namespace

std::optional<TGameCatalog> ParseGameCatalog(std::string_view bytes) {
  const auto document = ParseGamesJson(bytes);
  if (!document) return std::nullopt;
  TGameCatalog catalog;
  // Valid JSON of another shape gives an empty catalog, which callers can tell from nothing, the
  // result for text that does not parse.
  if (!document->is_object()) return catalog;
  const auto found = document->find("Games");
  if (found == document->end()) return catalog;
  const TJson& games = *found;
  if (!games.is_array() && !games.is_object()) return catalog;
  catalog.entries.reserve(games.size());
  // items() walks an array and an object alike, in document order.
  for (const auto& [key, value] : games.items()) {
    if (!value.is_object()) continue;
    TCatalogEntry entry = ReadEntry(value);
    if (!IsPlainRelativeExe(entry.exe)) continue;
    catalog.entries.push_back(std::move(entry));
  }
  return catalog;
}

std::string PercentDecode(std::string_view text) {
  // Bytes and UTF-16 units may be mixed; collect pending bytes and turn them
  // into UTF-16 before each unit so that both end up in one string.
  std::u16string units;
  std::string bytes;
  const auto flush = [&] {
    units += platform::Utf8ToUtf16(bytes);
    bytes.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // For "%u0041" at i = 0 the size is 6, so 5 < 6 holds, the digits are at 2 to 5, and i += 5
      // with the loop's own step lands just behind them. If the digits are malformed, the code
      // falls through and the "%" is kept as plain text.
      if (i + 5 < text.size() && (text[i + 1] == 'u' || text[i + 1] == 'U')) {
        if (const auto unit = HexNumber(text.substr(i + 2, 4))) {
          flush();
          units.push_back(static_cast<char16_t>(*unit));
          i += 5;
          continue;
        }
      }
      if (i + 2 < text.size()) {
        if (const auto byte = HexNumber(text.substr(i + 1, 2))) {
          // Not converted yet: a UTF-8 character may span several escapes, as in "%C3%A9", and
          // must be converted as a whole.
          bytes.push_back(static_cast<char>(*byte));
          i += 2;
          continue;
        }
      }
    }
    bytes.push_back(text[i]);
  }
  flush();
  return platform::Utf16ToUtf8(units);
}

bool IsPlainRelativeExe(std::string_view exe) {
  if (exe.empty() || exe.size() > 260) return false;
  for (const char c : exe) {
    const auto u = static_cast<unsigned char>(c);
    // ":" would name a drive or a stream; the rest cannot be in a Windows name.
    if (u < 0x20 || u == 0x7F || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) return false;
  }
  for (const auto part : PathParts(exe)) {
    if (part.empty() || part == "." || part == "..") return false;
    if (part.find_first_not_of(". ") == std::string_view::npos) return false;  // "...", " " act like "." on Windows
  }
  return true;
}

bool IsWebUrl(std::string_view url) {
  const auto lower = platform::AsciiLower(url.substr(0, 8));
  const bool http = lower.starts_with("http://") && url.size() > 7;
  const bool https = lower.starts_with("https://") && url.size() > 8;
  if (!http && !https) return false;
  for (const char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::filesystem::path CatalogPicturePath(const std::filesystem::path& gameFolder, std::string_view exe) {
  std::filesystem::path path = gameFolder;
  const auto parts = PathParts(exe);
  // The parts go in as char8_t so that the path reads them as UTF-8; plain char would be read in
  // the native encoding on Windows.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) path /= std::u8string(parts[i].begin(), parts[i].end());
  std::string name(parts.back());
  // The extension is what follows the last dot of the name itself.
  const auto dot = name.rfind('.');
  // "bin\game.v2.exe" becomes bin/game.v2.png below the folder, and a name without a dot just
  // gains ".png".
  if (dot != std::string::npos) name.erase(dot);
  name += ".png";
  path /= std::u8string(name.begin(), name.end());
  return path;
}

}  // namespace kelvo
