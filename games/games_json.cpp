#include "games/games_json.h"

#include <deque>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

constexpr std::size_t kMaxDepth = 64;

// Builds the document from the parser's events in linear time. The ordered
// type's own parser inserts every member by a linear search for its name,
// which makes an object of n members cost n² (a catalog of 40,000 games took
// seconds); here each open object keeps an index of its member names. A
// repeated name keeps its first place and takes the last value, as the
// ordered type's own parser does.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(TJson& root) : root_(root) { stack_.reserve(kMaxDepth); }

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(TJson::number_integer_t value) { return Put(value); }
  bool number_unsigned(TJson::number_unsigned_t value) { return Put(value); }
  bool number_float(TJson::number_float_t value, const TJson::string_t&) { return Put(value); }
  bool string(TJson::string_t& value) { return Put(std::move(value)); }
  bool binary(TJson::binary_t&) { return false; }  // never in JSON text

  bool start_object(std::size_t) { return Open(TJson::object()); }
  bool start_array(std::size_t) { return Open(TJson::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(TJson::string_t& name) {
    Level& level = stack_.back();
    if (const auto it = level.names.find(name); it != level.names.end()) {
      level.slot = &level.members[it->second].second;
      return true;
    }
    auto& member = level.members.emplace_back(std::move(name), nullptr);
    level.names.emplace(member.first, level.members.size() - 1);
    level.slot = &member.second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // An open container. An object's members wait in a deque until it closes:
  // the ordered type's own vector holds pairs with a const key, which it
  // copies (values included) each time it grows, while a deque never moves
  // its elements, so the index can point at the names it holds.
  struct Level {
    TJson* value;
    std::deque<std::pair<std::string, TJson>> members;        // objects only
    std::unordered_map<std::string_view, std::size_t> names;  // member name to its place
    TJson* slot = nullptr;                                    // where the next member's value goes
  };

  // Places a value where the document expects the next one; returns where
  // it landed. Pointers into a container stay valid while it is open: its
  // parent gains no other child until it closes.
  template <typename Value>
  TJson* Place(Value&& value) {
    if (stack_.empty()) {
      root_ = TJson(std::forward<Value>(value));
      return &root_;
    }
    Level& level = stack_.back();
    if (level.value->is_array()) {
      auto& items = level.value->get_ref<TJson::array_t&>();
      items.emplace_back(std::forward<Value>(value));
      return &items.back();
    }
    *level.slot = TJson(std::forward<Value>(value));
    return level.slot;
  }

  template <typename Value>
  bool Put(Value&& value) {
    Place(std::forward<Value>(value));
    return true;
  }

  bool Open(TJson container) {
    // Deeper than any list of games needs: the document is taken as damaged.
    if (stack_.size() >= kMaxDepth) return false;
    TJson* placed = Place(std::move(container));
    stack_.push_back(Level{placed, {}, {}, nullptr});
    return true;
  }

  bool Close() {
    Level& level = stack_.back();
    if (level.value->is_object()) {
      auto& members = level.value->get_ref<TJson::object_t&>();
      members.reserve(level.members.size());
      // ordered_map is a vector of pairs: append without its linear search.
      for (auto& [name, value] : level.members) {
        members.std::vector<TJson::object_t::value_type>::emplace_back(std::move(name), std::move(value));
      }
    }
    stack_.pop_back();
    return true;
  }

  TJson& root_;
  std::vector<Level> stack_;
};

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
  std::string converted;
  std::string_view text = bytes;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    const auto body = bytes.substr(2);
    converted = platform::Utf16ToUtf8(
        platform::Utf16LeBytesToString(std::span(reinterpret_cast<const std::byte*>(body.data()), body.size())));
    text = converted;
  } else if (!platform::IsAscii(bytes) && (bytes.starts_with("\xEF\xBB\xBF") || !platform::IsValidUtf8(bytes))) {
    // JSON is UTF-8, and files as the format writes them are pure ASCII:
    // both need no copy. Only bytes that are no UTF-8 (a hand edit in a
    // Western code page) are read one byte per character, as older versions
    // read every file, so that they still load. A UTF-8 mark is no
    // character of the format: read that way, the document does not parse.
    converted = platform::Latin1ToUtf8(std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    text = converted;
  }
  TJson document;
  DocumentBuilder builder(document);
  if (!TJson::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, /*strict=*/true)) {
    return std::nullopt;
  }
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
