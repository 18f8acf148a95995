#include <windows.h>

#include "platform/instance_lock.h"
#include "platform/system_error_win32.h"

namespace kelvo::platform {

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  // A link of that name is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT),
  // never followed, and refused below; a folder of that name fails to open.
  // No sharing: a second open of the file fails while this handle lives.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) {
      state_ = State::kBusy;
      return;
    }
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      failure_ = Failure::kNotAFile;
    } else {
      failure_ = Failure::kSystem;
      reason_ = SystemErrorText(error);
    }
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info) || GetFileType(h) != FILE_TYPE_DISK ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    failure_ = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Failure::kLink : Failure::kNotAFile;
    CloseHandle(h);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  state_ = State::kHeld;
}

InstanceLock::~InstanceLock() {
  if (handle_ != kInvalid) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace kelvo::platform
