// The front window on Windows: a WinEvent hook for EVENT_SYSTEM_FOREGROUND,
// delivered out of context through the message loop of the thread that set
// it, so nothing runs inside other programs and nothing polls.

#include <windows.h>

#include <array>
#include <string_view>

#include "platform/foreground_window.h"

namespace kelvo::platform {
namespace {

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes, nullptr, nullptr);
  return out;
}

TForegroundWindowInfo DescribeWindow(HWND window) {
  TForegroundWindowInfo info;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  info.processId = pid;
  info.own = pid == GetCurrentProcessId();
  if (pid == 0) return info;
  // The limited right is enough for the image name and is granted for most
  // processes, elevated ones included.
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return info;
  std::array<wchar_t, 32768> path{};
  DWORD size = static_cast<DWORD>(path.size());
  if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) info.executable = Utf8({path.data(), size});
  CloseHandle(process);
  return info;
}

class TWinForegroundWatcher;
// The hook's callback has no context pointer; one watcher at a time.
TWinForegroundWatcher* gWatcher = nullptr;

class TWinForegroundWatcher final : public TForegroundWatcher {
 public:
  explicit TWinForegroundWatcher(std::function<void(const TForegroundWindowInfo&)> onChange)
      : onChange_(std::move(onChange)) {
    gWatcher = this;
    hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, &OnEvent, 0, 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~TWinForegroundWatcher() override {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
    if (gWatcher == this) gWatcher = nullptr;
  }
  TWinForegroundWatcher(const TWinForegroundWatcher&) = delete;
  TWinForegroundWatcher& operator=(const TWinForegroundWatcher&) = delete;

  bool Hooked() const { return hook_ != nullptr; }

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (event != EVENT_SYSTEM_FOREGROUND || object != OBJID_WINDOW || window == nullptr || gWatcher == nullptr) {
      return;
    }
    gWatcher->onChange_(DescribeWindow(window));
  }

  std::function<void(const TForegroundWindowInfo&)> onChange_;
  HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace

std::string ForegroundWatchUnavailable() { return {}; }

TForegroundWatch WatchForeground(std::function<void(const TForegroundWindowInfo&)> onChange) {
  if (gWatcher != nullptr) return {nullptr, "已在跟随前台窗口"};
  auto watcher = std::make_unique<TWinForegroundWatcher>(std::move(onChange));
  if (!watcher->Hooked()) return {nullptr, "系统拒绝了前台窗口的通知"};
  return {std::move(watcher), {}};
}

}  // namespace kelvo::platform
