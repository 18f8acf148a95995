/*
 * Turns UTF-8 arguments into paths and reads size-limited files for the commands.
 */
#include "tools/kvtool/tool_io.h"

#include <fstream>
#include <system_error>

namespace kelvo {

// The u8string marks the bytes as UTF-8; a plain string would be read in the platform's native
// narrow encoding, which on Windows need not be UTF-8.
std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = "file larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad() || !in.is_open()) {
    error = "cannot read";
    return std::nullopt;
  }
  // Keeps only the bytes read, in case the file shrank after its size was taken.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace kelvo
