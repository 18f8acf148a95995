// Profile files on Windows: the Win32 profile functions for the files they
// read as the rules say (those with a UTF-16LE mark, and new files, which
// get that mark), so that such files are read and written exactly as every
// other program on the system does; a commit applies them to a copy of the
// file and moves the copy over it. Other files go through our own reader
// and writer, as on Linux.

#include <windows.h>

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/profile_file.h"
#include "platform/profile_file_text.h"
#include "platform/text_profile_file.h"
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
// the size cap of the files themselves.
template <typename Call>
std::wstring ReadGrowing(Call call, DWORD slack) {
  std::wstring buffer(1024, L'\0');
  for (;;) {
    const DWORD got = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got + slack < buffer.size() || buffer.size() >= kMaxSettingsFileBytes) {
      buffer.resize(got);
      return buffer;
    }
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

// A list of names separated by NULs. An empty name (a "=v" line) would end
// the list for most readers, and hide the names after it; it is skipped, and
// names repeated in another letter case are listed once, as on Linux.
std::vector<std::string> SplitList(const std::wstring& list) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  std::size_t start = 0;
  while (start < list.size()) {
    const auto end = list.find(L'\0', start);
    const auto stop = end == std::wstring::npos ? list.size() : end;
    if (stop > start) {
      std::string name = Narrow(std::wstring_view(list).substr(start, stop - start));
      if (seen.insert(AsciiLower(name)).second) names.push_back(std::move(name));
    }
    start = stop + 1;
  }
  return names;
}

std::wstring_view TrimBlanks(std::wstring_view s) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == L'\x1A'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  auto full = std::filesystem::absolute(path, ec);
  return ec ? path : full;
}

std::optional<std::uint64_t> FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A default no value can equal: values never hold a line break.
constexpr wchar_t kAbsent[] = L"\n\x01";

class Win32ProfileFile final : public ProfileFile {
 public:
  explicit Win32ProfileFile(std::filesystem::path path)
      // A bare file name would make the profile functions look in the
      // Windows folder.
      : path_(Absolute(path)), wpath_(path_.wstring()) {
    const auto size = FileSize(wpath_);
    too_large_ = size && *size > kMaxSettingsFileBytes;
  }

  std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
    if (too_large_) return std::nullopt;
    const std::wstring wsection = Wide(section);
    const std::wstring wkey = Wide(key);
    const std::wstring value = ReadGrowing(
        [&](wchar_t* buffer, DWORD size) {
          return GetPrivateProfileStringW(wsection.c_str(), wkey.c_str(), kAbsent, buffer, size, wpath_.c_str());
        },
        1);
    if (value == kAbsent) return std::nullopt;
    return Narrow(value);
  }

  std::vector<std::string> Sections() const override {
    if (too_large_) return {};
    return SplitList(ReadGrowing(
        [&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, wpath_.c_str()); }, 2));
  }

  // From the section's lines rather than the functions' key list: that list
  // separates names by NULs, so an empty name ("=v") ends it for its
  // readers and hides every name after it.
  std::vector<std::string> Keys(std::string_view section) const override {
    if (too_large_) return {};
    const std::wstring wsection = Wide(section);
    const std::wstring lines = ReadGrowing(
        [&](wchar_t* buffer, DWORD size) {
          return GetPrivateProfileSectionW(wsection.c_str(), buffer, size, wpath_.c_str());
        },
        2);
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (std::size_t start = 0; start < lines.size();) {
      const auto end = std::min(lines.find(L'\0', start), lines.size());
      const std::wstring_view line = std::wstring_view(lines).substr(start, end - start);
      start = end + 1;
      const auto eq = line.find(L'=');
      if (eq == std::wstring_view::npos) continue;  // a line without "=" is no key
      std::string name = Narrow(TrimBlanks(line.substr(0, eq)));
      // Comments and the empty name are left out, as the key list does.
      if (name.empty() || name.front() == ';') continue;
      if (seen.insert(AsciiLower(name)).second) keys.push_back(std::move(name));
    }
    return keys;
  }

  // The profile functions keep the file in memory between calls, so one
  // read per key does not go back to the disk.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const override {
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto& key : Keys(section)) {
      auto value = Read(section, key);
      entries.emplace_back(std::move(key), value.value_or(std::string()));
    }
    return entries;
  }

  const std::filesystem::path& Path() const override { return path_; }

 private:
  TResult Replace(const std::vector<TWrite>& writes) override {
    // Through a link, the file it leads to is replaced in its own folder.
    std::filesystem::path target;
    if (!ResolveReplacementTarget(path_, target) || !PrepareReplacement(target)) {
      return TResult::Failure(UnableToWrite(path_));
    }
    const std::wstring wtarget = target.wstring();
    const auto size = FileSize(wtarget);
    if (size && *size > kMaxSettingsFileBytes) return TResult::Failure(UnableToWrite(path_));

    const std::filesystem::path temp = TemporaryPathFor(target);
    const std::wstring wtemp = temp.wstring();
    if (!(size ? CopyFileW(wtarget.c_str(), wtemp.c_str(), TRUE) : CreateUnicodeFile(wtemp))) {
      DeleteFileW(wtemp.c_str());
      return TResult::Failure(UnableToWrite(path_));
    }
    for (const TWrite& w : writes) {
      const std::wstring section = Wide(w.section);
      const std::wstring key = Wide(w.key);
      if (w.erase) {
        // A key written with no value is removed, one line at a time: the
        // next line of the same name would be read in its place.
        const std::wstring missing = L"\x1F\x1E";  // no value of a real key
        for (int i = 0; i < 64; ++i) {
          wchar_t found[8] = {};
          GetPrivateProfileStringW(section.c_str(), key.c_str(), missing.c_str(), found, 8, wtemp.c_str());
          if (missing == found) break;
          WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, wtemp.c_str());
        }
        continue;
      }
      if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), Wide(w.value).c_str(), wtemp.c_str())) {
        DeleteFileW(wtemp.c_str());
        return TResult::Failure(UnableToWrite(path_));
      }
    }
    // Flush the functions' own copy to the file, then the file to the disk.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, wtemp.c_str());
    if (!FlushToDisk(wtemp)) {
      DeleteFileW(wtemp.c_str());
      return TResult::Failure(UnableToWrite(path_));
    }
    if (!MoveOver(temp, target)) return TResult::Failure(UnableToWrite(path_));
    return TResult::Success();
  }

  // WritePrivateProfileStringW creates a missing file in the ANSI code page,
  // which turns text such as "Pov下" into "Pov?" on most systems, also when
  // that text is written after the file's first ASCII key; a file that starts
  // with a UTF-16LE mark is kept in UTF-16 by the same functions. So every
  // file we create starts with the mark.
  static bool CreateUnicodeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const BYTE mark[2] = {0xFF, 0xFE};
    DWORD written = 0;
    const bool ok = WriteFile(file, mark, sizeof mark, &written, nullptr) && written == sizeof mark;
    return CloseHandle(file) && ok;
  }

  static bool FlushToDisk(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = FlushFileBuffers(file);
    return CloseHandle(file) && ok;
  }

  std::filesystem::path path_;
  std::wstring wpath_;
  bool too_large_ = false;  // such a file reads as missing, as on Linux
};

}  // namespace

std::unique_ptr<ProfileFile> OpenProfileFile(const std::filesystem::path& path) {
  // The profile functions read a file that starts with a UTF-16LE mark as
  // the rules say, and every file we create starts with one. Any other file
  // (UTF-16BE, UTF-8 with or without a mark, a code page) they would read
  // in the system's ANSI code page, where UTF-8 "é中" turns into "Ã©ä¸­":
  // such a file goes through the reader and writer that Linux uses, so that
  // both systems read it alike and a write keeps its encoding.
  const FileBytes file = ReadFileBounded(Absolute(path));
  if (file.status == ReadStatus::kOk && !file.bytes.starts_with("\xFF\xFE")) return OpenTextProfileFile(path, file);
  return std::make_unique<Win32ProfileFile>(path);
}

}  // namespace kelvo::platform
