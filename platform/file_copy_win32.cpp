#include <windows.h>

#include "platform/file_copy.h"

namespace kelvo::platform {
namespace {

// The volume and file index of a file or folder (the identity NTFS keeps
// whatever the path's spelling).
bool Identify(const std::filesystem::path& p, BY_HANDLE_FILE_INFORMATION& info) {
  // No access rights asked: a file that another program holds open is still
  // examined; FILE_FLAG_BACKUP_SEMANTICS lets folders open too.
  HANDLE h = CreateFileW(p.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const BOOL ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  return ok != FALSE;
}

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  BY_HANDLE_FILE_INFORMATION ia{};
  BY_HANDLE_FILE_INFORMATION ib{};
  if (!Identify(a, ia) || !Identify(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (SameFile(from, to)) return false;
  return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

}  // namespace kelvo::platform
