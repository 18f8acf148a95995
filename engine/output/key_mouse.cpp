#include "engine/output/key_mouse.h"

#include <string>

#include "platform/system_conventions.h"
#include "platform/system_info.h"

namespace kelvo {
namespace {

template <typename Fn>
Fn Bind(const platform::DynamicLibrary& library, const char* name) {
  return reinterpret_cast<Fn>(library.Symbol(name));
}

// The release flag (its contract is in kvlib/kv_api.h).
constexpr std::uint32_t kRelease = 1u;

}  // namespace

std::filesystem::path KvLibraryFileName() { return platform::SharedLibraryFileName("KV"); }

std::filesystem::path KvDriverFileName(bool native64) { return native64 ? "KV64.sys" : "KV.sys"; }

TKeyMouse::~TKeyMouse() {
  if (!library_) return;
  // Only what was opened is closed: a null handle means nothing to close.
  if (mouseOpen_) deviceClose_(mouse_);
  if (keyboardOpen_) deviceClose_(keyboard_);
  if (serviceSetUp_) driverRemove_(service_);
}

bool TKeyMouse::Enable(const std::filesystem::path& programFolder) {
  if (enabled_) return true;
  auto library = platform::LoadDynamicLibrary(programFolder / KvLibraryFileName());
  if (!library) return false;  // a missing library is not reported
  return Enable(std::move(library), programFolder, platform::IsNative64Bit());
}

bool TKeyMouse::Enable(std::unique_ptr<platform::DynamicLibrary> library, const std::filesystem::path& programFolder,
                       bool native64) {
  if (enabled_ || !library) return enabled_;
  deviceOpen_ = Bind<PFN_DriverDeviceOpen>(*library, "DriverDeviceOpen");
  deviceClose_ = Bind<PFN_DriverDeviceClose>(*library, "DriverDeviceClose");
  driverRemove_ = Bind<PFN_KmdDriverRemove>(*library, "KmdDriverRemove");
  if (deviceOpen_ == nullptr || deviceClose_ == nullptr || driverRemove_ == nullptr) {
    // Every KV library exports these three (the program cannot do without
    // them); a library without them is not ours.
    deviceOpen_ = nullptr;
    deviceClose_ = nullptr;
    driverRemove_ = nullptr;
    return false;
  }
  library_ = std::move(library);
  SetUpDriverRoute(programFolder, native64);
  return enabled_;
}

void TKeyMouse::SetUpDriverRoute(const std::filesystem::path& programFolder, bool native64) {
  const std::string driverFile = platform::NarrowPath(programFolder / KvDriverFileName(native64));

  auto setup = Bind<PFN_KmdDriverSetup>(*library_, "KmdDriverSetup");
  if (setup == nullptr) {
    Report(OnMessage, "Driver:缺少驱动程序");
    FallBackToSystemInput();
    return;
  }
  if (setup(driverFile.c_str(), &service_) <= 0) {
    Report(OnMessage, "Driver:安装驱动出错");
    FallBackToSystemInput();
    return;
  }
  serviceSetUp_ = true;
  if (deviceOpen_(KV_KEYBOARD_DEVICE, &keyboard_) <= 0) {
    Report(OnMessage, "Driver:打开键盘错误");
    FallBackToSystemInput();
    return;
  }
  keyboardOpen_ = true;
  if (deviceOpen_(KV_MOUSE_DEVICE, &mouse_) <= 0) {
    Report(OnMessage, "Driver:打开鼠标错误");
    FallBackToSystemInput();
    return;
  }
  mouseOpen_ = true;
  BindSends();
  enabled_ = true;
}

// Without the driver the library can still produce input through the
// system's own input functions (make type 1); without this the program would
// poll the controller for the whole run and produce nothing.
void TKeyMouse::FallBackToSystemInput() {
  auto setKb = Bind<PFN_SetMakeType>(*library_, "SetKbMakeType");
  auto setMu = Bind<PFN_SetMakeType>(*library_, "SetMuMakeType");
  if (setKb == nullptr || setMu == nullptr) return;
  setKb(1);
  setMu(1);
  BindSends();
  systemInput_ = true;
  enabled_ = true;
}

void TKeyMouse::BindSends() {
  sendKey_ = Bind<PFN_VKSendMsVirtualKeySingle_KB>(*library_, "VKSendMsVirtualKeySingle_KB");
  sendMouseAction_ = Bind<PFN_VKSendKeyAction_MU>(*library_, "VKSendKeyAction_MU");
  sendMouseMove_ = Bind<PFN_VKSendKeyEx_MU>(*library_, "VKSendKeyEx_MU");
}

void TKeyMouse::SendMsVirtualSingleKey(std::uint8_t virtualKey, bool up) {
  if (sendKey_ != nullptr) sendKey_(keyboard_, virtualKey, up ? kRelease : 0u);
}

void TKeyMouse::SendMouseKey(const R_MouseAction& action) {
  if (sendMouseAction_ != nullptr) sendMouseAction_(mouse_, &action);
}

void TKeyMouse::SendMouseMove(const VK_SENDKEY& move) {
  // The mouse handle goes first: the report is a mouse report.
  if (sendMouseMove_ != nullptr) sendMouseMove_(mouse_, &move);
}

}  // namespace kelvo
