// GBK conversions on Windows: the system's own tables for code page 936.

#include <windows.h>

#include "platform/code_page_backend.h"
#include "platform/unicode_text.h"

namespace kelvo::platform::detail {

std::string GbkToUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(936, 0, bytes.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(936, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(wide.data()), n);
  return Utf16ToUtf8(wide);
}

std::string Utf8ToGbk(std::string_view text) {
  const std::u16string wide = Utf8ToUtf16(text);
  if (wide.empty()) return {};
  const auto* src = reinterpret_cast<const wchar_t*>(wide.data());
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, src, size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, src, size, out.data(), n, "?", nullptr);
  return out;
}

}  // namespace kelvo::platform::detail
