#include "platform/atomic_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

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

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

bool Fail(std::string* error, const char* what, const std::filesystem::path& p, DWORD code) {
  if (!error) return false;
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = text ? text : L"";
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
    reason.pop_back();
  }
  *error = std::string(what) + " " + Utf8(p.wstring()) + ": error " + std::to_string(code);
  if (!reason.empty()) *error += " (" + Utf8(reason) + ")";
  return false;
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  const std::wstring name = L"." + path.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                            std::to_wstring(counter.fetch_add(1)) + L".tmp";
  return path.parent_path() / name;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error) {
  if (path.filename().empty()) return Fail(error, "cannot write", path, ERROR_INVALID_NAME);

  std::filesystem::path temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  // CREATE_NEW guards against anything else that happens to hold the name.
  for (int attempt = 0; attempt < 8 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = TempPathFor(path);
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      return Fail(error, "cannot create a temporary file for", path, GetLastError());
    }
  }
  if (h == INVALID_HANDLE_VALUE) return Fail(error, "cannot create a temporary file for", path, ERROR_FILE_EXISTS);
  Handle file(h);

  auto abandon = [&](const char* what) {
    const DWORD code = GetLastError();
    if (file.get() != INVALID_HANDLE_VALUE) file.close();
    DeleteFileW(temp.c_str());
    return Fail(error, what, path, code);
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
  // Plain rename fails when the target exists; MOVEFILE_REPLACE_EXISTING
  // replaces it, and WRITE_THROUGH returns only once the move is on disk.
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return abandon("cannot replace");
  }
  return true;
}

}  // namespace kelvo
