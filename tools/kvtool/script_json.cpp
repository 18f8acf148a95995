/*
 * Converts a script record to JSON text and back. On the way out, the filled slots are walked in
 * index order, and what the schema cannot express becomes a warning instead of a failure. On the
 * way in, size and nesting are checked before the parser runs, then Importer walks the document
 * from script to slot to action and writes straight into the caller's record. The import is strict
 * and stops at the first error, which may leave that record partly filled, so callers must use it
 * only after success.
 */
#include "tools/kvtool/script_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "platform/unicode_text.h"
#include "tools/kvtool/tool_io.h"

namespace kelvo {
namespace {

using Json = nlohmann::ordered_json;

// The order is the stored encoding: mouse moves count from 1 and buttons from 0. Reordering a list
// would change the meaning of existing scripts.
constexpr std::array<std::string_view, 4> kDirections = {"up", "down", "left", "right"};  // 1..4
constexpr std::array<std::string_view, 3> kButtons = {"left", "right", "middle"};         // 0..2
constexpr int kMaxNesting = 16;  // the schema nests four levels deep

// A text that fills the whole field has no terminator; find then gives npos and min falls back to
// the field's length.
std::u16string_view ActionText(const R_Action& a) {
  const std::u16string_view all(a.rf_Text, kActionTextLength);
  return all.substr(0, std::min(all.find(u'\0'), all.size()));
}

// Gives nullopt for a kind or parameter without a JSON form, which ScriptToJson turns into a
// warning. The range checks come before the array lookups; a direction of 0 would otherwise index
// below the table.
std::optional<Json> ActionToJson(const R_Action& a) {
  switch (static_cast<TActionKind>(a.rf_Kind)) {
    case TActionKind::akMouseMove:
      if (a.rf_Param < 1 || a.rf_Param > kDirections.size()) return std::nullopt;
      return Json{{"kind", "mouseMove"}, {"direction", kDirections[a.rf_Param - 1]}};
    case TActionKind::akKey:
      return Json{{"kind", "key"}, {"key", a.rf_Param}};
    case TActionKind::akMouseButton:
      if (a.rf_Param >= kButtons.size()) return std::nullopt;
      return Json{{"kind", "mouseButton"}, {"button", kButtons[a.rf_Param]}};
    case TActionKind::akDelay:
      return Json{{"kind", "delay"}, {"ms", a.rf_Param}};
    case TActionKind::akLoadScript:
      return Json{{"kind", "loadScript"}, {"path", platform::Utf16ToUtf8(ActionText(a))}};
    case TActionKind::akNone:
      break;
  }
  return std::nullopt;
}

// Deeply nested input is refused before parsing, so hostile files cost
// neither stack nor much memory.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and brackets inside
      // strings stay uncounted.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      // A stray closer may take the depth below zero; the parser refuses such text afterwards.
      --depth;
    }
  }
  return true;
}

// Walks the parsed document; the first complaint wins and names its place.
class Importer {
 public:
  Importer(TScriptData& out, std::string& error) : out_(out), error_(error) {}

  bool Script(const Json& j) {
    if (!Members(j, "script", {"mouseDistance", "interval", "slots"}, {"mouseDistance", "interval", "slots"})) {
      return false;
    }
    if (!Number(j["mouseDistance"], "mouseDistance", 0, 65535, out_.mouseDistance)) return false;
    if (!Number(j["interval"], "interval", 0, 65535, out_.interval)) return false;
    const Json& slots = j["slots"];
    if (!slots.is_array()) return Fail("slots", "must be an array");
    // Shared by the slots of one document, so a repeated index is refused instead of overwriting
    // the earlier entry.
    std::set<int> seen;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (!Slot(slots[i], "slots[" + std::to_string(i) + "]", seen)) return false;
    }
    return true;
  }

 private:
  bool Slot(const Json& j, const std::string& where, std::set<int>& seen) {
    if (!Members(j, where, {"slot", "autoRepeat", "vibrate", "actions"}, {"slot", "actions"})) return false;
    int index = 0;
    if (!Number(j["slot"], where + ".slot", 0, kSlotCount - 1, index)) return false;
    if (!seen.insert(index).second) return Fail(where + ".slot", "slot " + std::to_string(index) + " appears twice");
    R_Virtual& v = out_.record.slot(index);
    if (!Flag(j, "autoRepeat", where, v.rf_AutoClick) || !Flag(j, "vibrate", where, v.rf_FBB)) return false;
    const Json& actions = j["actions"];
    if (!actions.is_array()) return Fail(where + ".actions", "must be an array");
    // Must come before the loop, which uses the JSON position as an index into the fixed rf_List.
    if (actions.size() > kMaxActions) {
      return Fail(where + ".actions", "more than " + std::to_string(kMaxActions) + " actions");
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
      if (!Action(actions[i], where + ".actions[" + std::to_string(i) + "]", v.rf_List[i])) return false;
    }
    // Set last, once each action has been accepted, so a slot refused halfway does not get the new
    // length.
    v.rf_Len = static_cast<std::int32_t>(actions.size());
    return true;
  }

  bool Action(const Json& j, const std::string& where, R_Action& a) {
    if (!j.is_object()) return Fail(where, "must be an object");
    // The kind is settled first because it decides which other members are allowed.
    if (!j.contains("kind") || !j["kind"].is_string()) return Fail(where + ".kind", "missing or not a string");
    const std::string kind = j["kind"].get<std::string>();
    if (kind == "mouseMove") {
      a.rf_Kind = static_cast<std::uint8_t>(TActionKind::akMouseMove);
      // Members has to run before j["direction"]: reading a missing key from a const Json is
      // undefined behavior. The && keeps that order here and in the branches below.
      return Members(j, where, {"kind", "direction"}, {"direction"}) &&
             Choice(j["direction"], where + ".direction", kDirections, 1, a.rf_Param);
    }
    if (kind == "key") {
      a.rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
      return Members(j, where, {"kind", "key"}, {"key"}) && Number(j["key"], where + ".key", 0, 65535, a.rf_Param);
    }
    if (kind == "mouseButton") {
      a.rf_Kind = static_cast<std::uint8_t>(TActionKind::akMouseButton);
      return Members(j, where, {"kind", "button"}, {"button"}) &&
             Choice(j["button"], where + ".button", kButtons, 0, a.rf_Param);
    }
    if (kind == "delay") {
      a.rf_Kind = static_cast<std::uint8_t>(TActionKind::akDelay);
      return Members(j, where, {"kind", "ms"}, {"ms"}) && Number(j["ms"], where + ".ms", 0, 65535, a.rf_Param);
    }
    if (kind == "loadScript") {
      a.rf_Kind = static_cast<std::uint8_t>(TActionKind::akLoadScript);
      return Members(j, where, {"kind", "path"}, {"path"}) && Path(j["path"], where + ".path", a);
    }
    return Fail(where + ".kind", "unknown kind \"" + kind + "\"");
  }

  // A script switch names a file inside the script folder: shared scripts
  // must not reach elsewhere on the disk.
  bool Path(const Json& j, const std::string& where, R_Action& a) {
    if (!j.is_string()) return Fail(where, "must be a string");
    const std::string utf8 = j.get<std::string>();
    const std::u16string text = platform::Utf8ToUtf16(utf8);
    if (text.empty()) return Fail(where, "is empty");
    // Counts UTF-16 units, so a character outside the basic plane takes two. The limit must stay
    // below the size of rf_Text to leave room for the terminator.
    if (text.size() > static_cast<std::size_t>(kMaxScriptPathLength)) {
      return Fail(where, "longer than " + std::to_string(kMaxScriptPathLength) + " characters");
    }
    if (text.front() == u'\\' || text.front() == u'/' || text.find(u':') != std::u16string::npos) {
      return Fail(where, "must be relative to the script folder");
    }
    // Splits at both kinds of slash and compares whole parts: "ab\.." yields "ab" and "..", and is
    // refused, while "a..b" is a single part and passes. The last part ends at the text's end,
    // which puts start past it and stops the loop.
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find_first_of(u"\\/", start), text.size());
      if (text.substr(start, end - start) == u"..") return Fail(where, "must stay inside the script folder");
      start = end + 1;
    }
    // This also catches an embedded zero, at which ActionText would cut the path short on the next
    // export.
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20; })) {
      return Fail(where, "contains control characters");
    }
    std::copy(text.begin(), text.end(), a.rf_Text);
    a.rf_Text[text.size()] = u'\0';
    // For a script switch the parameter holds the path's length, without the terminator.
    a.rf_Param = static_cast<std::uint16_t>(text.size());
    return true;
  }

  // Accepts integers only, so 5.0 is refused. Large values are compared unsigned:
  // 18446744073709551615 read as long long would turn into -1, but here it is seen to exceed a
  // maximum of 65535. The limits passed in must fit T, since the final cast does not check.
  template <typename T>
  bool Number(const Json& j, const std::string& where, long long min, long long max, T& out) {
    if (!j.is_number_integer()) return Fail(where, "must be a whole number");
    const bool negative = j.is_number_unsigned() ? false : j.get<long long>() < 0;
    if (negative ? j.get<long long>() < min : j.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
      return Fail(where, "must be " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = static_cast<T>(j.get<long long>());
    return true;
  }

  // Stores the name's position plus `first`: "left" is 2 + 1 = 3 as a direction and 0 + 0 = 0 as a
  // button. A value that is not a string gets the same complaint as an unknown name.
  template <std::size_t N>
  bool Choice(const Json& j, const std::string& where, const std::array<std::string_view, N>& names, int first,
              std::uint16_t& out) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (std::size_t i = 0; i < N; ++i) {
        if (s == names[i]) {
          out = static_cast<std::uint16_t>(first + static_cast<int>(i));
          return true;
        }
      }
    }
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return Fail(where, "must be one of " + list);
  }

  // An absent flag is no error and leaves `out` untouched, which is one reason the record must be
  // freshly cleared.
  bool Flag(const Json& j, const char* name, const std::string& where, TBoolean& out) {
    if (!j.contains(name)) return true;
    if (!j[name].is_boolean()) return Fail(where + "." + name, "must be true or false");
    out = j[name].get<bool>() ? 1 : 0;
    return true;
  }

  // Refuses unknown members before looking for missing ones, so a misspelled name is reported as
  // such. Callers may index the required members once this has returned true.
  bool Members(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed,
               std::initializer_list<std::string_view> required) {
    if (!j.is_object()) return Fail(where, "must be an object");
    for (const auto& [key, value] : j.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        return Fail(where, "unknown member \"" + key + "\"");
      }
    }
    for (const auto& key : required) {
      if (!j.contains(key)) return Fail(where, "missing member \"" + std::string(key) + "\"");
    }
    return true;
  }

  // Returns false so that a check can end with return Fail(...); callers pass the false up at
  // once, which keeps the first message.
  bool Fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

  TScriptData& out_;
  std::string& error_;
};

}  // namespace

std::string ScriptToJson(const TScriptData& data, std::vector<std::string>& warnings) {
  Json slots = Json::array();
  for (int i = 0; i < kSlotCount; ++i) {
    const R_Virtual& v = data.record.slot(i);
    if (v.rf_Len <= 0) continue;
    if (v.rf_Len > kMaxActions) {
      warnings.push_back("slot " + std::to_string(i) + ": " + std::to_string(v.rf_Len) + " actions recorded, only " +
                         std::to_string(kMaxActions) + " exist");
    }
    Json actions = Json::array();
    // The stored length may exceed the array, so it is capped here: with 20 places, a length of 25
    // gives the warning above and reads actions 0 to 19.
    for (int k = 0; k < std::min<int>(v.rf_Len, kMaxActions); ++k) {
      const R_Action& a = v.rf_List[k];
      // Left-out actions leave no gap: later ones move up, and a slot may end up with an empty
      // list.
      if (auto j = ActionToJson(a)) {
        actions.push_back(std::move(*j));
      } else {
        warnings.push_back("slot " + std::to_string(i) + ", action " + std::to_string(k) + ": kind " +
                           std::to_string(a.rf_Kind) + " with parameter " + std::to_string(a.rf_Param) +
                           " has no JSON form and is left out");
      }
    }
    slots.push_back(Json{
        {"slot", i}, {"autoRepeat", v.rf_AutoClick != 0}, {"vibrate", v.rf_FBB != 0}, {"actions", std::move(actions)}});
  }
  const Json doc{{"mouseDistance", data.mouseDistance}, {"interval", data.interval}, {"slots", std::move(slots)}};
  // Non-ASCII text is written as it is, and invalid UTF-8 is replaced, where the default handler
  // would throw.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool ScriptFromJson(std::string_view text, TScriptData& out, std::string& error) {
  if (text.size() > kMaxScriptJsonSize) {
    error = "larger than " + std::to_string(kMaxScriptJsonSize) + " bytes";
    return false;
  }
  if (!NestingWithin(text, kMaxNesting)) {
    error = "nested deeper than a script can be";
    return false;
  }
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  return Importer(out, error).Script(doc);
}

}  // namespace kelvo
