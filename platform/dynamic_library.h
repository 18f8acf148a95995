#pragma once
// A loaded shared library (dlopen / LoadLibraryW) and its exports by name.
// The handle is released when the object goes away.

#include <filesystem>
#include <memory>
#include <string>

namespace kelvo::platform {

class DynamicLibrary {
 public:
  virtual ~DynamicLibrary() = default;
  // Address of the export `name`, or nullptr when the library lacks it.
  virtual void* Symbol(const char* name) const = 0;
};

// Loads the library at `path` (a full path: the system's search order is not
// used, so a library of the same name elsewhere is never picked up). nullptr
// when it cannot be loaded; `error` then receives the system's reason.
std::unique_ptr<DynamicLibrary> LoadDynamicLibrary(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace kelvo::platform
