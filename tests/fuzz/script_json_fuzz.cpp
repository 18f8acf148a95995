// The JSON importer on arbitrary text: a clear refusal or a script, nothing else.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "tools/kvtool/script_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = std::make_unique<kelvo::TScriptData>();
  std::string error;
  if (kelvo::ScriptFromJson(text, *script, error)) {
    // What was accepted exports and imports again.
    std::vector<std::string> warnings;
    const std::string json = kelvo::ScriptToJson(*script, warnings);
    auto again = std::make_unique<kelvo::TScriptData>();
    if (!kelvo::ScriptFromJson(json, *again, error)) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
