// Any bytes as a model layout file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devices/layout_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kelvo::TLayoutIni ini =
      kelvo::TLayoutIni::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& section : ini.SectionNames()) {
    ini.Read(section, "image");
    ini.Read(section, "x");
  }
  return 0;
}
