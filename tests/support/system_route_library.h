#pragma once
// The output library with its driver setup hidden: the binding then takes
// the system-input route (XTest on the test's own X server), and nothing
// reaches the kernel's input devices, which on a machine with /dev/uinput
// would press real keys in the user's session.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/output/key_mouse.h"
#include "platform/dynamic_library.h"

namespace kelvo::test {

class TSystemRouteLibrary final : public platform::DynamicLibrary {
 public:
  explicit TSystemRouteLibrary(std::unique_ptr<platform::DynamicLibrary> library) : library_(std::move(library)) {}
  void* Symbol(const char* name) const override {
    if (std::string_view(name) == "KmdDriverSetup") return nullptr;
    return library_->Symbol(name);
  }

 private:
  std::unique_ptr<platform::DynamicLibrary> library_;
};

// The output binding on that route, with the output library of
// `programFolder`; what the binding reports while it is enabled goes to
// `enableReports`. Disabled when the library cannot be loaded.
inline std::unique_ptr<TKeyMouse> SystemRouteKeyMouse(const std::filesystem::path& programFolder,
                                                      TOnMessage enableReports = {}) {
  auto keyMouse = std::make_unique<TKeyMouse>();
  keyMouse->OnMessage = std::move(enableReports);
  if (auto library = platform::LoadDynamicLibrary(programFolder / KvLibraryFileName())) {
    keyMouse->Enable(std::make_unique<TSystemRouteLibrary>(std::move(library)), programFolder, true);
  }
  keyMouse->OnMessage = nullptr;
  return keyMouse;
}

}  // namespace kelvo::test
