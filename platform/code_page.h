#pragma once
// Profile files without a byte-order mark are 8-bit text. The Windows profile
// functions read and write them in the system's ANSI code page, so a file
// that the Windows program wrote on a Chinese system is GBK (code page 936),
// and one written on a Western system is Windows-1252. These conversions let
// the other readers take such files as the Windows program meant them, and
// write them back in the same code page.

#include <string>
#include <string_view>

namespace kelvo::platform {

enum class CodePage { kUtf8, kGbk, kWindows1252 };

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// The code page a file without a mark was most likely written in:
// - well-formed UTF-8 (pure ASCII included) is UTF-8: 8-bit text in the other
//   two code pages is almost never well-formed UTF-8 by chance;
// - else GBK when every byte above 0x7F is part of a GBK pair (lead 81..FE,
//   trail 40..FE without 7F) and most of those pairs lie in the GB2312 area
//   (both bytes A1..FE), where Chinese characters and punctuation are.
//   Accented Western letters are mostly followed by ASCII letters, which
//   would be GBK trail bytes outside that area. The text must also convert
//   to UTF-8 and back unchanged, so that writing the file back never
//   alters a line the write did not touch;
// - else Windows-1252, which maps every byte and back.
CodePage DetectCodePage(std::string_view bytes);

// Text in `page` to UTF-8 and back. Bytes or characters that the code page
// cannot hold become U+FFFD on the way in and "?" on the way out, as the
// Windows conversions do.
std::string CodePageToUtf8(std::string_view bytes, CodePage page);
std::string Utf8ToCodePage(std::string_view text, CodePage page);

}  // namespace kelvo::platform
