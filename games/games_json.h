#pragma once
// The JSON form shared by the games file and the downloaded game list.
// Reading: UTF-16LE after an FF FE mark, otherwise UTF-8, as JSON is (a
// catalog names its games in plain UTF-8 or in \u escapes; the games file
// holds escapes only); bytes that are no UTF-8 are read one byte per
// character. Strict JSON, member order kept. Writing: compact, pure ASCII,
// every character outside printable ASCII as \uXXXX, and "\\", "\/", "\""
// for the three specials.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kelvo {

using TJson = nlohmann::ordered_json;

// Nothing for text that is not one strict JSON document, or whose nesting
// is deeper than any list of games needs (such a document is taken as damaged).
std::optional<TJson> ParseGamesJson(std::string_view bytes);

std::string WriteGamesJson(const TJson& document);

// Members of an entry: a missing member, or one of another type, reads as
// an empty string or 0.
std::string JsonString(const TJson& object, std::string_view key);
std::int32_t JsonInt32(const TJson& object, std::string_view key);

}  // namespace kelvo
