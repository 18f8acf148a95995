// Profile files on Windows: the Win32 profile functions, so that files are
// read and written exactly as every other program on the system does.

#include <windows.h>

#include "platform/profile_file.h"
#include "platform/profile_file_text.h"
#include "platform/unicode_text.h"

namespace kelvo::platform {
namespace {

std::wstring Wide(std::string_view text) {
  const std::u16string utf16 = Utf8ToUtf16(text);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string Narrow(std::wstring_view text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }

// The profile functions report a cut-off result by filling the buffer to
// `size - 1` (`size - 2` for lists): grow until the whole text fits, up to
// the same cap as the Linux reader.
template <typename Call>
std::wstring ReadGrowing(Call call, DWORD slack) {
  std::wstring buffer(1024, L'\0');
  for (;;) {
    const DWORD got = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got + slack < buffer.size() || buffer.size() >= (4u << 20)) {
      buffer.resize(got);
      return buffer;
    }
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

std::vector<std::string> SplitList(const std::wstring& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < list.size()) {
    const auto end = list.find(L'\0', start);
    const auto stop = end == std::wstring::npos ? list.size() : end;
    if (stop > start) names.push_back(Narrow(std::wstring_view(list).substr(start, stop - start)));
    start = stop + 1;
  }
  return names;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  auto full = std::filesystem::absolute(path, ec);
  return ec ? path : full;
}

class Win32ProfileFile final : public ProfileFile {
 public:
  explicit Win32ProfileFile(std::filesystem::path path)
      // A bare file name would make the profile functions look in the
      // Windows folder.
      : path_(Absolute(path)), wpath_(path_.wstring()) {}

  std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
    // The profile functions cannot tell a missing key from an empty one, so
    // look for the key in the section's key list first.
    bool present = false;
    for (const auto& name : Keys(section)) present = present || EqualsIgnoreAsciiCase(name, key);
    if (!present) return std::nullopt;
    const std::wstring wsection = Wide(section);
    const std::wstring wkey = Wide(key);
    const std::wstring value = ReadGrowing(
        [&](wchar_t* buffer, DWORD size) {
          return GetPrivateProfileStringW(wsection.c_str(), wkey.c_str(), L"", buffer, size, wpath_.c_str());
        },
        1);
    return Narrow(value);
  }

  bool Write(std::string_view section, std::string_view key, std::string_view value, std::string* error) override {
    if (!IsWritableProfileEntry(section, key, value)) {
      if (error) *error = "the text cannot be stored in a profile file";
      return false;
    }
    CreateUnicodeFileIfMissing();
    if (!WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(), wpath_.c_str())) {
      if (error) *error = "the system refused the write (error " + std::to_string(GetLastError()) + ")";
      return false;
    }
    return true;
  }

  std::vector<std::string> Sections() const override {
    return SplitList(ReadGrowing(
        [&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, wpath_.c_str()); }, 2));
  }

  std::vector<std::string> Keys(std::string_view section) const override {
    const std::wstring wsection = Wide(section);
    return SplitList(ReadGrowing(
        [&](wchar_t* buffer, DWORD size) {
          return GetPrivateProfileStringW(wsection.c_str(), nullptr, L"", buffer, size, wpath_.c_str());
        },
        2));
  }

  const std::filesystem::path& Path() const override { return path_; }

 private:
  // WritePrivateProfileStringW creates a missing file in the ANSI code page,
  // which turns text such as "Pov下" into "Pov?" on most systems, also when
  // that text is written after the file's first ASCII key; a file that starts
  // with a UTF-16LE mark is kept in UTF-16 by the same functions. So every
  // file we create starts with the mark.
  void CreateUnicodeFileIfMissing() const {
    HANDLE file = CreateFileW(wpath_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;  // it exists (or cannot be made: the write will say so)
    const BYTE mark[2] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file, mark, sizeof mark, &written, nullptr);
    CloseHandle(file);
  }

  std::filesystem::path path_;
  std::wstring wpath_;
};

}  // namespace

std::unique_ptr<ProfileFile> OpenProfileFile(const std::filesystem::path& path) {
  return std::make_unique<Win32ProfileFile>(path);
}

}  // namespace kelvo::platform
