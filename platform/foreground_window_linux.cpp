// The front window under X11: window managers keep it in the root window's
// _NET_ACTIVE_WINDOW, and a client names its process in _NET_WM_PID. XCB
// rather than Xlib: a window that is gone by the time it is asked about is an
// error reply here, where Xlib would call the process-wide error handler.

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "platform/foreground_window.h"
#include "platform/x11_session_linux.h"

namespace kelvo::platform {
namespace {

struct TFreeDeleter {
  void operator()(void* p) const { std::free(p); }  // xcb replies are malloc'ed
};
template <typename T>
using TReply = std::unique_ptr<T, TFreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The first 32-bit value of a window's property, if it has one.
std::optional<std::uint32_t> Cardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  const TReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
  std::uint32_t value = 0;
  std::memcpy(&value, xcb_get_property_value(reply.get()), 4);
  return value;
}

// At most 64 KiB of a /proc file: a command line can be long, not endless.
std::string ReadProcFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(64 * 1024, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return text;
}

TForegroundWindowInfo DescribeProcess(std::uint32_t pid) {
  TForegroundWindowInfo info;
  info.processId = pid;
  info.own = pid == static_cast<std::uint32_t>(getpid());
  const std::string proc = "/proc/" + std::to_string(pid);
  std::array<char, 4096> target{};
  const ssize_t n = readlink((proc + "/exe").c_str(), target.data(), target.size() - 1);
  if (n > 0) info.executable.assign(target.data(), static_cast<std::size_t>(n));
  info.windowsPaths = WindowsExePaths(ReadProcFile(proc + "/cmdline"));
  return info;
}

class TX11ForegroundWatcher final : public TForegroundWatcher {
 public:
  // Takes both: the connection and the event counter that ends the thread.
  TX11ForegroundWatcher(xcb_connection_t* connection, int wake,
                        std::function<void(const TForegroundWindowInfo&)> onChange)
      : connection_(connection), onChange_(std::move(onChange)), wake_(wake) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    active_ = Atom(connection_, "_NET_ACTIVE_WINDOW");
    pid_ = Atom(connection_, "_NET_WM_PID");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    thread_ = std::thread([this] { Run(); });
  }
  ~TX11ForegroundWatcher() override {
    const std::uint64_t one = 1;
    // An event counter's write fails only at its maximum, far from one.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    thread_.join();
    xcb_disconnect(connection_);
    close(wake_);
  }
  TX11ForegroundWatcher(const TX11ForegroundWatcher&) = delete;
  TX11ForegroundWatcher& operator=(const TX11ForegroundWatcher&) = delete;

 private:
  void Run() {
    std::array<pollfd, 2> fds{{{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wake_, POLLIN, 0}}};
    Check();  // the window in front when watching starts
    for (;;) {
      // Every event XCB holds is taken before sleeping: waiting for a reply
      // in Check reads the events that came meanwhile into XCB's own queue,
      // where poll() would never see them.
      bool changed = false;
      while (const TReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
          const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
          if (notify->window == root_ && notify->atom == active_) changed = true;
        }
      }
      if (xcb_connection_has_error(connection_) != 0) return;  // the display went away
      if (changed) {
        Check();
        continue;
      }
      if (poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[1].revents != 0) return;
    }
  }

  void Check() {
    const auto window = Cardinal(connection_, root_, active_, XCB_ATOM_WINDOW);
    if (!window || *window == XCB_WINDOW_NONE || *window == lastWindow_) return;
    lastWindow_ = *window;
    const auto pid = Cardinal(connection_, *window, pid_, XCB_ATOM_CARDINAL);
    onChange_(pid && *pid != 0 ? DescribeProcess(*pid) : TForegroundWindowInfo{});
  }

  xcb_connection_t* connection_;
  std::function<void(const TForegroundWindowInfo&)> onChange_;
  int wake_;
  xcb_window_t root_ = 0;
  xcb_atom_t active_ = XCB_ATOM_NONE;
  xcb_atom_t pid_ = XCB_ATOM_NONE;
  std::uint32_t lastWindow_ = 0;  // the watcher thread's own
  std::thread thread_;
};

}  // namespace

std::string ForegroundWatchUnavailable() {
  switch (CurrentX11Session()) {
    case TX11Session::Wayland:
      // Under Wayland the X server sees only the programs that run on it; the
      // desktop tells nobody which window is in front.
      return "Wayland 下无法得知前台窗口";
    case TX11Session::NoDisplay:
      return "没有 X 显示，无法得知前台窗口";
    case TX11Session::Available:
      break;
  }
  return {};
}

TForegroundWatch WatchForeground(std::function<void(const TForegroundWindowInfo&)> onChange) {
  if (std::string reason = ForegroundWatchUnavailable(); !reason.empty()) return {nullptr, std::move(reason)};
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return {nullptr, "无法连接 X 显示"};
  }
  const int wake = eventfd(0, EFD_CLOEXEC);
  if (wake < 0) {
    xcb_disconnect(connection);
    return {nullptr, "系统资源不足"};
  }
  return {std::make_unique<TX11ForegroundWatcher>(connection, wake, std::move(onChange)), {}};
}

}  // namespace kelvo::platform
