#pragma once
// The downloaded list of supported games ("game/gameslist"). It comes from
// the network, so every entry is checked before anything is derived from it:
// an `exe` that could reach outside a folder drops the entry, and a picture
// URL that is not http or https is dropped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TCatalogEntry {
  std::string gamename;
  std::string exe;            // plain relative file name (see IsPlainRelativeExe)
  std::string image;          // decoded http(s) URL of the picture, or empty
  std::string register_text;  // looked for inside installed programs' names
  std::string hint;
  std::string script;
  std::int32_t gametype = 0;
};

struct TGameCatalog {
  std::vector<TCatalogEntry> entries;  // in document order
};

// Nothing when the text is not a games JSON document (games_json.h). A
// document without "Games" is an empty catalog; "Games" may be an array of
// entries or an object whose members are the entries.
std::optional<TGameCatalog> ParseGameCatalog(std::string_view bytes);

// "%XX" is a byte and "%uXXXX" a UTF-16 code unit, the bytes read as UTF-8;
// "+" and malformed escapes stay as they are.
std::string PercentDecode(std::string_view text);

// A file name, possibly below sub-folders, that stays inside the folder it
// is joined to: no "..", ".", root, drive, empty part or control character.
bool IsPlainRelativeExe(std::string_view exe);
bool IsWebUrl(std::string_view url);

// The picture of an entry: `exe` with its extension replaced by ".png",
// inside `gameFolder`. Only for a clean `exe`.
std::filesystem::path CatalogPicturePath(const std::filesystem::path& gameFolder, std::string_view exe);

}  // namespace kelvo
