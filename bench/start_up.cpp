// Start-up and idle cost of a windowed program on an X display of its own
// (Xvfb): the time from starting the program to its main window being
// mapped, the CPU time it used until then, its RSS and PSS after it idled,
// and how often its threads woke while idle.
//
// Each run starts the program with a HOME of its own (as a first start)
// unless --keep-home gives every run of a program the same one (a later
// start). Several programs are measured interleaved, A B A B ..., so that
// the load of a shared machine weighs on all of them alike.
//
// With --session-bus the programs find a D-Bus session bus of the
// benchmark's own, as on a desktop; without it there is none, as on a bare
// Xvfb, and every library that asks for one tries to start one first.
//
// Usage: start_up [--runs N] [--idle S] [--wake S] [--keep-home] [--session-bus] [PROGRAM...]
// Without a program it measures the kelvo beside itself.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The window that counts as the main window: the first one of the program
// at least this large (a program may map small helper windows first).
constexpr std::uint16_t kMinWidth = 200;
constexpr std::uint16_t kMinHeight = 150;
constexpr auto kMapTimeout = std::chrono::seconds(30);

struct TOptions {
  int runs = 3;
  double idleSeconds = 5;
  double wakeSeconds = 2;
  bool keepHome = false;
  bool sessionBus = false;
  std::vector<std::string> programs;
};

struct TRun {
  double startMs = 0;  // start to main window mapped
  double cpuMs = 0;    // user + system CPU time until then
  double rssMb = 0;    // after the idle time
  double pssMb = 0;
  double wakeupsPerSecond = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// A server of the benchmark's own (Xvfb, dbus-daemon) that writes where to
// reach it, one line, to a descriptor it is given; ended with the benchmark.
class TServer {
 public:
  // `args` holds "{fd}" where the descriptor's number goes.
  bool Start(std::vector<std::string> args) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    for (std::string& arg : args) {
      if (const std::size_t at = arg.find("{fd}"); at != std::string::npos) {
        arg.replace(at, 4, std::to_string(fds[1]));
      }
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) return false;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') address_ += c;
    ::close(fds[0]);
    return !address_.empty();
  }
  ~TServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// Watches the root window for windows being mapped.
class TMapWatch {
 public:
  explicit TMapWatch(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (reply != nullptr) pidAtom_ = reply->atom;
    std::free(reply);
    xcb_flush(connection_);
  }
  ~TMapWatch() { xcb_disconnect(connection_); }
  bool ok() const { return xcb_connection_has_error(connection_) == 0 && pidAtom_ != XCB_NONE; }

  // Drops what was mapped before (a program of an earlier run).
  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  // Waits until `pid` maps its main window; the moment it was seen.
  std::optional<Clock::time_point> WaitForMainWindow(pid_t pid, Clock::time_point deadline) {
    const int fd = xcb_get_file_descriptor(connection_);
    while (Clock::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto now = Clock::now();
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : XCB_NONE;
        std::free(event);
        if (mapped && IsMainWindowOf(window, pid)) return now;
      }
      if (xcb_connection_has_error(connection_) != 0) return std::nullopt;
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 50);
    }
    return std::nullopt;
  }

 private:
  bool IsMainWindowOf(xcb_window_t window, pid_t pid) {
    auto* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    const bool large = geometry != nullptr && geometry->width >= kMinWidth && geometry->height >= kMinHeight;
    std::free(geometry);
    if (!large) return false;
    auto* property = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    bool match = false;
    if (property != nullptr && xcb_get_property_value_length(property) == 4) {
      std::uint32_t value = 0;
      std::memcpy(&value, xcb_get_property_value(property), 4);
      match = value == static_cast<std::uint32_t>(pid);
    }
    std::free(property);
    return match;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t pidAtom_ = XCB_NONE;
};

// A field of a /proc file such as "Rss:   1234 kB", in its unit.
std::optional<double> ProcField(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr);
  }
  return std::nullopt;
}

double CpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  // The fields after the command, which may hold spaces, in parentheses.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i) {
    if (i == 14 || i == 15) ticks += std::strtod(field.c_str(), nullptr);  // utime, stime
  }
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Context switches of all the process's threads: each wake-up of a
// sleeping thread ends in one.
double Switches(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    total += ProcField(task.path() / "status", "voluntary_ctxt_switches:").value_or(0);
    total += ProcField(task.path() / "status", "nonvoluntary_ctxt_switches:").value_or(0);
  }
  return total;
}

std::string MakeHome() {
  std::string home = (fs::temp_directory_path() / "kelvo-start-up.XXXXXX").string();
  if (::mkdtemp(home.data()) == nullptr) return {};
  fs::create_directories(fs::path(home) / "run");
  fs::permissions(fs::path(home) / "run", fs::perms::owner_all, fs::perm_options::replace);
  return home;
}

struct TDisplay {
  std::string x11;
  std::string sessionBus;  // empty: none
};

pid_t Launch(const std::string& program, const std::string& home, const TDisplay& display) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("DISPLAY", display.x11.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "WAYLAND_DISPLAY"}) ::unsetenv(name);
  if (display.sessionBus.empty()) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  } else {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", display.sessionBus.c_str(), 1);
  }
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  if (std::getenv("KELVO_TRACE_START") == nullptr) ::dup2(null, STDERR_FILENO);
  ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

std::optional<TRun> Measure(TMapWatch& watch, const TOptions& options, const std::string& program,
                            const std::string& home, const TDisplay& display) {
  watch.Drain();
  const auto start = Clock::now();
  const pid_t pid = Launch(program, home, display);
  if (pid < 0) return std::nullopt;
  const auto mapped = watch.WaitForMainWindow(pid, start + kMapTimeout);
  if (!mapped) {
    Stop(pid);
    return std::nullopt;
  }
  TRun run;
  run.cpuMs = CpuMs(pid);
  run.startMs = std::chrono::duration<double, std::milli>(*mapped - start).count();
  std::this_thread::sleep_for(std::chrono::duration<double>(options.idleSeconds));
  const fs::path rollup = "/proc/" + std::to_string(pid) + "/smaps_rollup";
  run.rssMb = ProcField(rollup, "Rss:").value_or(0) / 1024;
  run.pssMb = ProcField(rollup, "Pss:").value_or(0) / 1024;
  const double before = Switches(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(options.wakeSeconds));
  run.wakeupsPerSecond = (Switches(pid) - before) / options.wakeSeconds;
  Stop(pid);
  return run;
}

std::optional<TOptions> Parse(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--runs") {
      const char* v = value();
      if (v == nullptr) return std::nullopt;
      options.runs = std::max(1, std::atoi(v));
    } else if (arg == "--idle") {
      const char* v = value();
      if (v == nullptr) return std::nullopt;
      options.idleSeconds = std::max(0.0, std::atof(v));
    } else if (arg == "--wake") {
      const char* v = value();
      if (v == nullptr) return std::nullopt;
      options.wakeSeconds = std::max(0.5, std::atof(v));
    } else if (arg == "--keep-home") {
      options.keepHome = true;
    } else if (arg == "--session-bus") {
      options.sessionBus = true;
    } else if (arg.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      options.programs.push_back(fs::absolute(arg).string());
    }
  }
  if (options.programs.empty()) {
    std::error_code ec;
    options.programs.push_back((fs::read_symlink("/proc/self/exe", ec).parent_path() / "kelvo").string());
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TOptions> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: start_up [--runs N] [--idle S] [--wake S] [--keep-home] [--session-bus] [PROGRAM...]\n");
    return 2;
  }
  TServer xvfb;
  if (!xvfb.Start({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"})) {
    std::fprintf(stderr, "start_up: Xvfb did not start\n");
    return 1;
  }
  TDisplay display{":" + xvfb.address(), {}};
  TServer bus;
  if (options->sessionBus) {
    if (!bus.Start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"})) {
      std::fprintf(stderr, "start_up: dbus-daemon did not start\n");
      return 1;
    }
    display.sessionBus = bus.address();
  }
  TMapWatch watch(display.x11);
  if (!watch.ok()) {
    std::fprintf(stderr, "start_up: cannot watch display %s\n", display.x11.c_str());
    return 1;
  }
  const std::size_t count = options->programs.size();
  std::vector<std::string> homes(count);
  std::vector<std::vector<TRun>> runs(count);
  bool failed = false;
  std::printf("%-4s %-40s %9s %8s %8s %8s %9s\n", "run", "program", "start ms", "cpu ms", "RSS MB", "PSS MB",
              "wakeups/s");
  for (int r = 0; r < options->runs; ++r) {
    for (std::size_t p = 0; p < count; ++p) {
      const std::string& program = options->programs[p];
      if (homes[p].empty() || !options->keepHome) homes[p] = MakeHome();
      const auto run = Measure(watch, *options, program, homes[p], display);
      if (!options->keepHome) fs::remove_all(homes[p]);
      if (!run) {
        std::printf("%-4d %-40s no main window within %lld s\n", r + 1, program.c_str(),
                    static_cast<long long>(kMapTimeout.count()));
        failed = true;
        continue;
      }
      runs[p].push_back(*run);
      std::printf("%-4d %-40s %9.1f %8.1f %8.1f %8.1f %9.1f\n", r + 1, program.c_str(), run->startMs, run->cpuMs,
                  run->rssMb, run->pssMb, run->wakeupsPerSecond);
      std::fflush(stdout);
    }
  }
  if (options->keepHome) {
    for (const std::string& home : homes) fs::remove_all(home);
  }
  std::printf("\nmedians over %d runs (idle %.0f s before RSS/PSS, wake-ups over %.0f s, %s):\n", options->runs,
              options->idleSeconds, options->wakeSeconds, options->sessionBus ? "a session bus" : "no session bus");
  auto column = [](const std::vector<TRun>& list, double TRun::*field) {
    std::vector<double> values;
    for (const TRun& run : list) values.push_back(run.*field);
    return Median(values);
  };
  const double firstStart = column(runs[0], &TRun::startMs);
  for (std::size_t p = 0; p < count; ++p) {
    const double start = column(runs[p], &TRun::startMs);
    std::printf("%-45s start %7.1f ms (%.2fx)  cpu %6.1f ms  RSS %5.1f MB  PSS %5.1f MB  %5.1f wakeups/s\n",
                options->programs[p].c_str(), start, firstStart > 0 ? start / firstStart : 0.0,
                column(runs[p], &TRun::cpuMs), column(runs[p], &TRun::rssMb), column(runs[p], &TRun::pssMb),
                column(runs[p], &TRun::wakeupsPerSecond));
  }
  return failed ? 1 : 0;
}
