#pragma once
// The system's own text for a Win32 error code, as UTF-8 for messages.

#include <windows.h>

#include <string>

#include "platform/unicode_text.h"

namespace kelvo::platform {

inline std::string SystemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length != 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
    reason.pop_back();
  }
  if (reason.empty()) return "error " + std::to_string(error);
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(reason.data()), reason.size()));
}

}  // namespace kelvo::platform
