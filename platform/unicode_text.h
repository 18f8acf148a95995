#pragma once
// Conversions between the text forms the stores meet: UTF-8 inside the
// program, UTF-16 in Windows calls and in files that begin with FF FE, and
// single-byte text read one byte per character. Invalid sequences become
// U+FFFD instead of failing, so hostile input never stops a reader.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kelvo::platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` and advances `pos` past it;
// a malformed or overlong sequence yields U+FFFD and advances one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Each byte taken as the character of the same code (U+0000..U+00FF).
std::string Latin1ToUtf8(std::span<const std::byte> bytes);

// UTF-16 little-endian bytes (without byte-order mark); an odd last byte is dropped.
std::u16string Utf16LeBytesToString(std::span<const std::byte> bytes);
std::string Utf16ToLeBytes(std::u16string_view text);

// A path as UTF-8 text, for messages.
std::string PathToUtf8(const std::filesystem::path& path);

bool IsAscii(std::string_view text);
// ASCII-only case folding: the profile functions and the matching rules only
// need it for ASCII names, and it must not depend on the user's locale.
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace kelvo::platform
