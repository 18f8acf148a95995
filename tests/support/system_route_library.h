#pragma once
// The output library with its driver setup hidden: the binding then takes
// the system-input route (XTest on the test's own X server), and nothing
// reaches the kernel's input devices, which on a machine with /dev/uinput
// would press real keys in the user's session.

#include <memory>
#include <string_view>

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

}  // namespace kelvo::test
