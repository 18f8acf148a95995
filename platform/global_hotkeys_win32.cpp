// Global hot keys on Windows: RegisterHotKey for a message-only window of
// their own, whose WM_HOTKEY arrives through the message loop of the thread
// that made it (the program's main thread).

#include <windows.h>

#include <set>

#include "platform/global_hotkeys.h"

#ifndef MOD_NOREPEAT
#define MOD_NOREPEAT 0x4000
#endif

namespace kelvo::platform {
namespace {

constexpr const wchar_t* kWindowClass = L"KelvoGlobalHotKeys";

class TWinHotKeys final : public GlobalHotKeys {
 public:
  explicit TWinHotKeys(std::function<void(int)> onPressed) : onPressed_(std::move(onPressed)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);  // fails harmlessly when already registered
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (window_ != nullptr) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TWinHotKeys() override {
    if (window_ == nullptr) return;
    for (const int id : ids_) UnregisterHotKey(window_, id);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  TWinHotKeys(const TWinHotKeys&) = delete;
  TWinHotKeys& operator=(const TWinHotKeys&) = delete;

  bool Ready() const { return window_ != nullptr; }

  HotKeyResult Register(int id, HotKeyCombo combo) override {
    Unregister(id);
    // Held down, the key does not repeat the message.
    if (!RegisterHotKey(window_, id, combo.modifiers | MOD_NOREPEAT, combo.virtualKey)) {
      return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? HotKeyResult::kTaken : HotKeyResult::kFailed;
    }
    ids_.insert(id);
    return HotKeyResult::kRegistered;
  }

  void Unregister(int id) override {
    if (ids_.erase(id) != 0) UnregisterHotKey(window_, id);
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
      if (auto* self = reinterpret_cast<TWinHotKeys*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        self->onPressed_(static_cast<int>(wParam));
        return 0;
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  std::function<void(int)> onPressed_;
  HWND window_ = nullptr;
  std::set<int> ids_;
};

}  // namespace

std::string GlobalHotKeysUnavailable() { return {}; }

GlobalHotKeysStart StartGlobalHotKeys(std::function<void(int id)> onPressed) {
  auto keys = std::make_unique<TWinHotKeys>(std::move(onPressed));
  if (!keys->Ready()) return {nullptr, "系统资源不足"};
  return {std::move(keys), {}};
}

}  // namespace kelvo::platform
