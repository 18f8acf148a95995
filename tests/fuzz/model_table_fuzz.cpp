// Any text as "joy_model.js": parsing, the lookup and the name split must end
// with a bounded result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devices/model_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = kelvo::ParseModelTable(text);
  for (const auto& line : lines) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const auto value = kelvo::ModelTableValue(lines, std::string_view(line).substr(0, eq));
    if (value) kelvo::SplitModelNames(*value);
  }
  kelvo::SplitModelNames(text);
  return 0;
}
