#include <windows.h>

#include <string>

#include "platform/autostart.h"

namespace kelvo::platform {

namespace {

constexpr const wchar_t* kRunKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Owns an open registry key.
class Key final {
 public:
  Key(HKEY root, REGSAM access, bool create) {
    // The 32-bit view: the value sits where 32-bit programs put it, whatever
    // the build of this one.
    const REGSAM sam = access | KEY_WOW64_32KEY;
    const LONG rc = create ? RegCreateKeyExW(root, kRunKey, 0, nullptr, 0, sam, nullptr, &key_, nullptr)
                           : RegOpenKeyExW(root, kRunKey, 0, sam, &key_);
    if (rc != ERROR_SUCCESS) key_ = nullptr;
  }
  ~Key() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool WriteValue(HKEY root, const std::wstring& name, const std::wstring& data) {
  Key key(root, KEY_SET_VALUE, true);
  if (key.get() == nullptr) return false;
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes) ==
         ERROR_SUCCESS;
}

// True when the value is gone afterwards (also when it never existed).
bool DeleteValue(HKEY root, const std::wstring& name) {
  Key key(root, KEY_SET_VALUE, false);
  if (key.get() == nullptr) return true;
  const LONG rc = RegDeleteValueW(key.get(), name.c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

std::optional<std::wstring> ReadValue(HKEY root, const std::wstring& name) {
  Key key(root, KEY_QUERY_VALUE, false);
  if (key.get() == nullptr) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ ||
      bytes > 65536) {
    return std::nullopt;
  }
  std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  data.resize(wcsnlen(data.c_str(), data.size()));
  return data;
}

}  // namespace

bool SetAutoRun(std::string_view name, const std::filesystem::path& program, std::string_view arguments, bool enable) {
  const std::wstring valueName = Wide(name);
  if (valueName.empty()) return false;
  if (!enable) {
    const bool machine = DeleteValue(HKEY_LOCAL_MACHINE, valueName);
    const bool user = DeleteValue(HKEY_CURRENT_USER, valueName);
    return machine && user;
  }
  const std::wstring data = Wide(RunCommand(program, arguments));
  // Without administrator rights the machine-wide key refuses the write;
  // the user's own Run key then starts the program for this user.
  return WriteValue(HKEY_LOCAL_MACHINE, valueName, data) || WriteValue(HKEY_CURRENT_USER, valueName, data);
}

std::string AutoRunLocation(std::string_view name) {
  return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\" + std::string(name);
}

std::optional<std::string> ReadAutoRun(std::string_view name) {
  const std::wstring valueName = Wide(name);
  if (valueName.empty()) return std::nullopt;
  if (auto v = ReadValue(HKEY_LOCAL_MACHINE, valueName)) return Utf8(*v);
  if (auto v = ReadValue(HKEY_CURRENT_USER, valueName)) return Utf8(*v);
  return std::nullopt;
}

}  // namespace kelvo::platform
