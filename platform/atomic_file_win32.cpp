#include <windows.h>

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/atomic_file_backend.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

// Closes the handle when the write is abandoned half-way.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  HANDLE get() const { return h_; }
  bool close() {
    const BOOL ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok != 0;
  }

 private:
  HANDLE h_;
};

TResult Fail(const char* what, const std::filesystem::path& p, DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = text ? text : L"";
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
    reason.pop_back();
  }
  std::string message = std::string(what) + " " + platform::PathToUtf8(p) + ": error " + std::to_string(code);
  if (!reason.empty()) message += " (" + platform::Utf16ToUtf8(std::u16string(reason.begin(), reason.end())) + ")";
  return TResult::Failure(std::move(message));
}

// What a replacement carries over from the old file; the rest (read-only,
// directory, reparse point) is either refused before or not ours to copy.
constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

namespace detail {

std::uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

bool IsProcessRunning(std::uint32_t pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;  // access denied: it exists
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

TResult CheckReplaceable(const std::filesystem::path& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return TResult::Success();
    return Fail("cannot examine", target, code);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TResult::Success();  // the move will refuse it
  if (attributes & FILE_ATTRIBUTE_READONLY) return Fail("cannot write", target, ERROR_ACCESS_DENIED);
  // The file's own access rules, which a move in a writable folder would
  // get past: open it for writing without changing it.
  HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return Fail("cannot write", target, GetLastError());
  CloseHandle(probe);
  return TResult::Success();
}

}  // namespace detail

TResult MoveOver(const std::filesystem::path& temp, const std::filesystem::path& target) {
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && !(old & FILE_ATTRIBUTE_DIRECTORY)) {
    SetFileAttributesW(temp.c_str(), (old & kCarriedAttributes) | FILE_ATTRIBUTE_NORMAL);
  }
  // Plain rename fails when the target exists; MOVEFILE_REPLACE_EXISTING
  // replaces it, and WRITE_THROUGH returns only once the move is on disk.
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    DeleteFileW(temp.c_str());
    return Fail("cannot replace", target, code);
  }
  return TResult::Success();
}

TResult ResolveReplacementTarget(const std::filesystem::path& path, std::filesystem::path& target) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    target = path;
    return TResult::Success();
  }
  // A link: the file it finally leads to, as the system resolves it. A link
  // whose target is missing cannot be resolved and is refused.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail("cannot examine", path, GetLastError());
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  if (n >= buffer.size()) {
    buffer.assign(n + 1, L'\0');
    n = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  }
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (n == 0 || n >= buffer.size()) return Fail("cannot examine", path, error);
  buffer.resize(n);
  // "\\?\C:\..." and "\\?\UNC\server\..." back to the forms people read.
  if (buffer.starts_with(L"\\\\?\\UNC\\")) {
    buffer = L"\\\\" + buffer.substr(8);
  } else if (buffer.starts_with(L"\\\\?\\")) {
    buffer = buffer.substr(4);
  }
  target = std::filesystem::path(buffer);
  return TResult::Success();
}

TResult WriteFileAtomically(const std::filesystem::path& link, std::span<const std::byte> bytes) {
  std::filesystem::path path;
  if (TResult resolved = ResolveReplacementTarget(link, path); !resolved) return resolved;
  if (path.filename().empty()) return Fail("cannot write", path, ERROR_INVALID_NAME);
  if (TResult ready = PrepareReplacement(path); !ready) return ready;

  std::filesystem::path temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  // CREATE_NEW guards against anything else that happens to hold the name.
  for (int attempt = 0; attempt < 8 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = TemporaryPathFor(path);
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      return Fail("cannot create a temporary file for", path, GetLastError());
    }
  }
  if (h == INVALID_HANDLE_VALUE) return Fail("cannot create a temporary file for", path, ERROR_FILE_EXISTS);
  Handle file(h);

  auto abandon = [&](const char* what) {
    const DWORD code = GetLastError();
    if (file.get() != INVALID_HANDLE_VALUE) file.close();
    DeleteFileW(temp.c_str());
    return Fail(what, path, code);
  };

  std::span<const std::byte> left = bytes;
  while (!left.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.get(), left.data(), chunk, &written, nullptr)) return abandon("cannot write");
    left = left.subspan(written);
  }
  if (!FlushFileBuffers(file.get())) return abandon("cannot flush");
  if (!file.close()) return abandon("cannot close");
  return MoveOver(temp, path);
}

}  // namespace kelvo
