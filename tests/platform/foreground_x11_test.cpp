// The X11 watcher on a virtual X server, with the desktop as a window manager
// keeps it: windows of two child processes that name themselves in
// _NET_WM_PID (one a plain program, one whose command line carries a Windows
// path as Wine's does), and the root window's _NET_ACTIVE_WINDOW switched
// between them, to a window of this process, to one that names no process
// and to one that is already gone.
// GoogleTest first: Xlib's macros (None, Status, ...) would break its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/foreground_window.h"

extern char** environ;

namespace kelvo::platform {
namespace {

class TChild {
 public:
  explicit TChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
  }
  ~TChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

class TInfos {
 public:
  void Add(const TForegroundWindowInfo& info) {
    {
      std::lock_guard lock(mutex_);
      infos_.push_back(info);
    }
    cv_.notify_all();
  }
  // The next report, waiting up to five seconds.
  std::optional<TForegroundWindowInfo> Next() {
    std::unique_lock lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::seconds(5), [&] { return taken_ < infos_.size(); })) return std::nullopt;
    return infos_[taken_++];
  }
  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return infos_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<TForegroundWindowInfo> infos_;
  std::size_t taken_ = 0;
};

class ForegroundX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "needs an X display (run under xvfb-run)";
    root_ = DefaultRootWindow(display_);
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  Window WindowOf(std::optional<long> pid) {
    const Window w = XCreateSimpleWindow(display_, root_, 0, 0, 100, 100, 0, 0, 0);
    if (pid) {
      XChangeProperty(display_, w, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&*pid), 1);
    }
    XMapWindow(display_, w);
    XSync(display_, False);
    return w;
  }

  // What a window manager does when another window comes to the front.
  void Activate(Window w) {
    const long value = static_cast<long>(w);
    XChangeProperty(display_, root_, XInternAtom(display_, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display_, False);
  }

  Display* display_ = nullptr;
  Window root_ = 0;
};

TEST_F(ForegroundX11, ReportsTheProgramOfEachWindowThatComesToTheFront) {
  TChild plain({"/bin/sleep", "30"});
  TChild wine({"/bin/sh", "-c", "sleep 30; true", "C:\\Games\\Shooter\\shooter.exe"});
  ASSERT_GT(plain.pid(), 0);
  ASSERT_GT(wine.pid(), 0);
  const Window plainWindow = WindowOf(plain.pid());
  const Window wineWindow = WindowOf(wine.pid());
  const Window ownWindow = WindowOf(getpid());
  const Window anonymous = WindowOf(std::nullopt);
  const Window gone = WindowOf(plain.pid());
  XDestroyWindow(display_, gone);
  XSync(display_, False);

  TInfos infos;
  auto watch = WatchForeground([&](const TForegroundWindowInfo& info) { infos.Add(info); });
  ASSERT_NE(watch.watcher, nullptr) << watch.unavailable;

  Activate(plainWindow);
  auto info = infos.Next();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->processId, static_cast<std::uint64_t>(plain.pid()));
  EXPECT_FALSE(info->own);
  EXPECT_EQ(std::filesystem::path(info->executable), std::filesystem::canonical("/bin/sleep"));
  EXPECT_TRUE(info->windowsPaths.empty());

  Activate(wineWindow);
  info = infos.Next();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->processId, static_cast<std::uint64_t>(wine.pid()));
  EXPECT_EQ(info->windowsPaths, std::vector<std::string>{"C:\\Games\\Shooter\\shooter.exe"});

  Activate(ownWindow);
  info = infos.Next();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->own);

  Activate(anonymous);
  info = infos.Next();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->processId, 0U);
  EXPECT_TRUE(info->executable.empty());

  Activate(gone);  // the error reply of a vanished window is no reason to stop
  info = infos.Next();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->processId, 0U);

  // The same window again is no change; the next one still arrives.
  Activate(gone);
  Activate(plainWindow);
  info = infos.Next();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->processId, static_cast<std::uint64_t>(plain.pid()));

  watch.watcher.reset();  // ends its thread at once
  const std::size_t seen = infos.Count();
  Activate(wineWindow);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(infos.Count(), seen);
}

TEST(ForegroundWayland, IsReportedAsUnavailable) {
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  const auto watch = WatchForeground([](const TForegroundWindowInfo&) {});
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(watch.watcher, nullptr);
  EXPECT_FALSE(watch.unavailable.empty());
}

}  // namespace
}  // namespace kelvo::platform
