#pragma once
// The one OS-specific step of the code-page conversions: GBK (code page 936)
// to UTF-8 and back, through iconv on Linux and the Win32 conversions on
// Windows. The rest is shared in code_page.cpp.

#include <string>
#include <string_view>

namespace kelvo::platform::detail {

// Undecodable bytes become U+FFFD; characters outside GBK become "?".
std::string GbkToUtf8(std::string_view bytes);
std::string Utf8ToGbk(std::string_view text);

}  // namespace kelvo::platform::detail
