// The games file reader on any bytes: it must parse or refuse, and whatever
// it accepts must survive our writer unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "games/games_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto document = kelvo::ParseGamesJson(bytes);
  if (!document) return 0;
  const std::string written = kelvo::WriteGamesJson(*document);
  for (const char c : written) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) std::abort();
  }
  const auto again = kelvo::ParseGamesJson(written);
  if (!again || kelvo::WriteGamesJson(*again) != written) std::abort();
  return 0;
}
