// Any bytes as a model layout file, read by the profile reader as the model
// folder reads it: every listed section is found again, and a section's keys
// read back with the values its entry list gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/profile_file_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto ini = kelvo::platform::ProfileFileText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& section : ini.Sections()) {
    (void)ini.Read(section, "image");
    (void)ini.Read(section, "x");
    (void)ini.Read(section, "y");
    for (const auto& [key, value] : ini.Entries(section)) {
      if (ini.Read(section, key) != value) std::abort();
    }
  }
  return 0;
}
