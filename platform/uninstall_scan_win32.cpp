// Installed programs on Windows: the uninstall keys of the local machine,
// read in the 32-bit view, where the uninstall entries of 32-bit programs
// (the games this program knows) live on 64-bit Windows.

#include <windows.h>

#include <optional>

#include "platform/unicode_text.h"
#include "platform/uninstall_scan.h"

namespace kelvo::platform {
namespace {

constexpr int kMaxDepth = 32;  // the registry allows far deeper trees than any uninstall entry uses

// Closes a registry key on every path out.
class Key {
 public:
  Key(HKEY root, const std::wstring& path) {
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::string Narrow(const std::wstring& text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }

// The value as text when it has the plain string type (or, with
// `expandToo`, the expandable one).
std::optional<std::wstring> StringValue(HKEY key, const wchar_t* name, bool expandToo) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && !(expandToo && type == REG_EXPAND_SZ)) return std::nullopt;
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(size / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

void ScanUninstallKey(const std::wstring& path, std::vector<std::string>& lines, int depth) {
  std::vector<std::wstring> children;
  {
    Key key(HKEY_LOCAL_MACHINE, path);
    if (!key) return;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      DWORD length = 256;
      if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      children.emplace_back(name, length);
    }
  }
  // Sub-keys first, so their lines come before their parent's.
  if (depth < kMaxDepth) {
    for (const auto& child : children) ScanUninstallKey(path + L"\\" + child, lines, depth + 1);
  }
  Key key(HKEY_LOCAL_MACHINE, path);
  if (!key) return;
  std::string line;
  if (const auto name = StringValue(key.get(), L"DisplayName", false)) line = "DisplayName=" + Narrow(*name);
  if (const auto uninstall = StringValue(key.get(), L"UninstallString", false)) {
    if (!line.empty()) line += ";";
    line += "UninstallString=" + Narrow(*uninstall);
  } else if (const auto folder = StringValue(key.get(), L"Path", true)) {
    if (!line.empty()) line += ";";
    line += "Path=" + Narrow(*folder);
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> GetUninstallList() {
  std::vector<std::string> lines;
  ScanUninstallKey(L"Software\\Microsoft\\Windows\\CurrentVersion\\uninstall", lines, 0);
  return lines;
}

}  // namespace kelvo::platform
