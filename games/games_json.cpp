#include "games/games_json.h"

#include <span>

#include "platform/unicode_text.h"

namespace kelvo {
namespace {

constexpr int kMaxDepth = 64;

void WriteEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto unit = [&](char16_t u) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(u >> shift) & 0xF]);
  };
  out.push_back('"');
  for (const char16_t u : platform::Utf8ToUtf16(text)) {
    if (u == '\\' || u == '/' || u == '"') {
      out.push_back('\\');
      out.push_back(static_cast<char>(u));
    } else if (u >= 0x20 && u < 0x7F) {
      out.push_back(static_cast<char>(u));
    } else {
      unit(u);  // code points above U+FFFF leave as their surrogate pair
    }
  }
  out.push_back('"');
}

void Write(std::string& out, const TJson& value) {
  switch (value.type()) {
    case TJson::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        WriteEscaped(out, key);
        out.push_back(':');
        Write(out, member);
      }
      out.push_back('}');
      break;
    }
    case TJson::value_t::array: {
      out.push_back('[');
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i) out.push_back(',');
        Write(out, value[i]);
      }
      out.push_back(']');
      break;
    }
    case TJson::value_t::string:
      WriteEscaped(out, value.get_ref<const std::string&>());
      break;
    default:
      // Numbers, booleans and null are ASCII already.
      out += value.dump();
      break;
  }
}

}  // namespace

std::optional<TJson> ParseGamesJson(std::string_view bytes) {
  std::string text;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    const auto body = bytes.substr(2);
    text = platform::Utf16ToUtf8(
        platform::Utf16LeBytesToString(std::span(reinterpret_cast<const std::byte*>(body.data()), body.size())));
  } else {
    text = platform::Latin1ToUtf8(std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
  }
  bool too_deep = false;
  const TJson::parser_callback_t limit_depth = [&too_deep](int depth, TJson::parse_event_t, TJson&) {
    if (depth > kMaxDepth) too_deep = true;
    return !too_deep;
  };
  TJson document = TJson::parse(text, limit_depth, /*allow_exceptions=*/false);
  if (document.is_discarded() || too_deep) return std::nullopt;
  return document;
}

std::string WriteGamesJson(const TJson& document) {
  std::string out;
  Write(out, document);
  return out;
}

std::string JsonString(const TJson& object, std::string_view key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::int32_t JsonInt32(const TJson& object, std::string_view key) {
  if (!object.is_object()) return 0;
  const auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    return v <= INT32_MAX ? static_cast<std::int32_t>(v) : 0;
  }
  if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<std::int32_t>(v) : 0;
  }
  return 0;
}

}  // namespace kelvo
