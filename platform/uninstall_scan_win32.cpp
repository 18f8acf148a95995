// Installed programs on Windows: the uninstall keys of the local machine in
// its 32-bit view (where 32-bit programs, most of the games this program
// knows, have theirs on 64-bit Windows), then in its 64-bit view (64-bit
// games), then the user's own (programs installed for one user). A program
// listed in more than one place is listed once.

#include <windows.h>

#include <optional>
#include <unordered_set>

#include "platform/unicode_text.h"
#include "platform/uninstall_scan.h"

namespace kelvo::platform {
namespace {

constexpr int kMaxDepth = 32;  // the registry allows far deeper trees than any uninstall entry uses

// One place to read uninstall keys from: a root and the registry view of it
// (KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0 for the root's only one).
struct Hive {
  HKEY root;
  REGSAM view;
};

// Closes a registry key on every path out.
class Key {
 public:
  Key(Hive hive, const std::wstring& path) {
    if (RegOpenKeyExW(hive.root, path.c_str(), 0, KEY_READ | hive.view, &key_) != ERROR_SUCCESS) key_ = nullptr;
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

void ScanUninstallKey(Hive hive, const std::wstring& path, std::vector<std::string>& lines, int depth) {
  std::vector<std::wstring> children;
  {
    Key key(hive, path);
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
    for (const auto& child : children) ScanUninstallKey(hive, path + L"\\" + child, lines, depth + 1);
  }
  Key key(hive, path);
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
  // On 32-bit Windows both machine views are the same keys, and a program may
  // register itself in both views or for the machine and the user alike: the
  // first line of each name and place counts, so the 32-bit view's lines stay
  // first and in their order.
  const Hive kHives[] = {
      {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY},
      {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY},
      {HKEY_CURRENT_USER, 0},
  };
  std::vector<std::string> lines;
  std::unordered_set<std::string> seen;
  for (const Hive& hive : kHives) {
    std::vector<std::string> found;
    ScanUninstallKey(hive, L"Software\\Microsoft\\Windows\\CurrentVersion\\uninstall", found, 0);
    for (auto& line : found) {
      if (seen.insert(line).second) lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace kelvo::platform
