#pragma once
// File and text helpers shared by the kvtool commands.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

// A path from UTF-8 text (the arguments are UTF-8 on every platform).
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

// Reads a whole text file of at most `maxBytes`; nullopt with `error` set otherwise.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

// UTF-16 <-> UTF-8. Unpaired surrogates become U+FFFD; FromUtf8 expects valid UTF-8
// (as the JSON parser guarantees) and maps anything else to U+FFFD too.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace kelvo
