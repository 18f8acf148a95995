#pragma once
// TKeyMouse: the program's binding to the KV output library. It loads the
// library from the program folder, has it set up the kernel driver and opens
// the driver's keyboard and mouse devices; where the driver route cannot be
// set up it switches the library to the system-input route instead, so that
// the program still produces input on a machine without the driver.

#include <filesystem>
#include <memory>

#include "engine/on_message.h"
#include "engine/output/output.h"
#include "kvlib/kv_api.h"
#include "platform/dynamic_library.h"

namespace kelvo {

// File name of the library in the program folder.
std::filesystem::path KvLibraryFileName();

// Driver file the library installs: "KV64.sys" on a 64-bit system, whatever
// the program's own bitness, else "KV.sys".
std::filesystem::path KvDriverFileName(bool native64);

class TKeyMouse final : public TOutput {
 public:
  TKeyMouse() = default;
  // Closes the opened devices, removes the service it set up, then unloads.
  ~TKeyMouse() override;
  TKeyMouse(const TKeyMouse&) = delete;
  TKeyMouse& operator=(const TKeyMouse&) = delete;

  TOnMessage OnMessage;

  // The enable sequence with the library of the program folder.
  bool Enable(const std::filesystem::path& programFolder);
  // The same with a library already loaded (tests pass a fake one). A library
  // lacking one of the three functions the program links directly counts as
  // not loaded. Returns Enabled().
  bool Enable(std::unique_ptr<platform::DynamicLibrary> library, const std::filesystem::path& programFolder,
              bool native64);

  bool Enabled() const { return enabled_; }
  // True when the driver route failed and the system-input route is used.
  bool UsesSystemInput() const { return systemInput_; }

  void SendMsVirtualSingleKey(std::uint8_t virtualKey, bool up) override;
  void SendMouseKey(const R_MouseAction& action) override;
  void SendMouseMove(const VK_SENDKEY& move) override;

 private:
  void SetUpDriverRoute(const std::filesystem::path& programFolder, bool native64);
  void FallBackToSystemInput();
  void BindSends();

  std::unique_ptr<platform::DynamicLibrary> library_;
  PFN_DriverDeviceOpen deviceOpen_ = nullptr;
  PFN_DriverDeviceClose deviceClose_ = nullptr;
  PFN_KmdDriverRemove driverRemove_ = nullptr;
  PFN_VKSendMsVirtualKeySingle_KB sendKey_ = nullptr;
  PFN_VKSendKeyAction_MU sendMouseAction_ = nullptr;
  PFN_VKSendKeyEx_MU sendMouseMove_ = nullptr;
  KV_HANDLE service_ = nullptr;
  KV_HANDLE keyboard_ = nullptr;
  KV_HANDLE mouse_ = nullptr;
  bool serviceSetUp_ = false;
  bool keyboardOpen_ = false;
  bool mouseOpen_ = false;
  bool enabled_ = false;
  bool systemInput_ = false;
};

}  // namespace kelvo
