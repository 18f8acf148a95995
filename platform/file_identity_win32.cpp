#include <windows.h>

#include <memory>
#include <string>

#include "platform/file_identity.h"

namespace kelvo::platform {

namespace {

std::string Number(LARGE_INTEGER value) { return std::to_string(value.QuadPart); }

std::string Number(DWORD high, DWORD low) {
  return std::to_string((static_cast<unsigned long long>(high) << 32) | low);
}

}  // namespace

std::optional<std::string> FileIdentity(const std::filesystem::path& file) {
  // Attributes only: opening for them neither reads the file nor keeps
  // others from writing or deleting it.
  const HANDLE opened =
      ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::unique_ptr<void, decltype(&::CloseHandle)> owner(opened, &::CloseHandle);
  HANDLE handle = owner.get();
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO basic{};
  const bool ok = ::GetFileInformationByHandle(handle, &info) != 0 &&
                  ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) != 0;
  if (!ok) return std::nullopt;
  // The change time is the system's own, as on Linux; the file index
  // changes when an installer replaces the file.
  return std::to_string(info.dwVolumeSerialNumber) + ':' + Number(info.nFileIndexHigh, info.nFileIndexLow) + ':' +
         Number(info.nFileSizeHigh, info.nFileSizeLow) + ':' + Number(basic.LastWriteTime) + ':' +
         Number(basic.ChangeTime);
}

}  // namespace kelvo::platform
