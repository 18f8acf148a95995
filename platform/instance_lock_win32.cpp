#include <windows.h>

#include "platform/instance_lock.h"

namespace kelvo::platform {

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  // No sharing: a second open of the file fails while this handle lives.
  HANDLE h =
      CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<std::intptr_t>(h);
}

InstanceLock::~InstanceLock() {
  if (held()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace kelvo::platform
