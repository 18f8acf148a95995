// The script loader on arbitrary bytes: it must end with a result, never read
// outside the file or the unpacked data, and never produce more than a payload.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/script/script_codec.h"
#include "engine/script/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  std::vector<std::byte> out;
  const auto result = kelvo::zip::UnpackPrefix(bytes, kelvo::kScriptPayloadSize, out);
  if (out.size() > kelvo::kScriptPayloadSize || result.unpackedBytes != out.size()) std::abort();
  if (result.error == kelvo::zip::TZipError::None) {
    if (out.size() != kelvo::kScriptPayloadSize) std::abort();
    auto script = std::make_unique<kelvo::TScriptData>();
    kelvo::DecodeScriptPayload(std::span<const std::byte, kelvo::kScriptPayloadSize>(out.data(), out.size()), *script);
  }
  return 0;
}
