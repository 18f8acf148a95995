#include <windows.h>

#include <string>
#include <system_error>

#include "platform/program_folder.h"

namespace kelvo::platform {

std::filesystem::path ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::filesystem::path(buffer);
    }
    // Truncated: long paths need a bigger buffer.
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::filesystem::path UserDataFolder() {
  std::wstring value(MAX_PATH, L'\0');
  const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), static_cast<DWORD>(value.size()));
  if (n == 0 || n >= value.size()) return {};
  value.resize(n);
  return std::filesystem::path(value) / L"Kelvo";
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  // A fresh name created exclusively (CREATE_NEW fails on any existing name,
  // a link included) and deleted by the system when the handle closes.
  const std::wstring stem = L".kelvo-write-probe." + std::to_wstring(GetCurrentProcessId()) + L".";
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::filesystem::path probe = folder / (stem + std::to_wstring(attempt));
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

}  // namespace kelvo::platform
