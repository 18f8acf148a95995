#pragma once
// File helpers shared by the kvtool commands (text conversions live in
// platform/unicode_text.h).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

// A path from UTF-8 text (the arguments are UTF-8 on every platform).
std::filesystem::path PathFromUtf8(std::string_view text);

// Reads a whole text file of at most `maxBytes`; nullopt with `error` set otherwise.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

}  // namespace kelvo
