#pragma once
// Virtual 360 mode on Linux: a virtual Xbox 360 pad of the kernel's own
// (uinput), shaped as the kernel's xpad driver presents a wired 360 pad, so
// that games and SDL recognise it as one. While a 360 game runs, the polling
// thread hands each controller state to the session, which maps it through
// the same portable mapping as our XInput module and writes the pad's events.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/joystick.h"
#include "x360/x360_map.h"

namespace kelvo {

class TStateRoute;

// Event types and codes of the kernel's input layer (linux/input.h), spelled
// out so that the portable part needs no Linux header.
inline constexpr std::uint16_t kPadEvSyn = 0x00;
inline constexpr std::uint16_t kPadEvKey = 0x01;
inline constexpr std::uint16_t kPadEvAbs = 0x03;
inline constexpr std::uint16_t kPadSynReport = 0;
inline constexpr std::uint16_t kPadBtnA = 0x130;
inline constexpr std::uint16_t kPadBtnB = 0x131;
inline constexpr std::uint16_t kPadBtnX = 0x133;
inline constexpr std::uint16_t kPadBtnY = 0x134;
inline constexpr std::uint16_t kPadBtnTL = 0x136;
inline constexpr std::uint16_t kPadBtnTR = 0x137;
inline constexpr std::uint16_t kPadBtnSelect = 0x13a;
inline constexpr std::uint16_t kPadBtnStart = 0x13b;
inline constexpr std::uint16_t kPadBtnMode = 0x13c;
inline constexpr std::uint16_t kPadBtnThumbL = 0x13d;
inline constexpr std::uint16_t kPadBtnThumbR = 0x13e;
inline constexpr std::uint16_t kPadAbsX = 0x00;
inline constexpr std::uint16_t kPadAbsY = 0x01;
inline constexpr std::uint16_t kPadAbsZ = 0x02;
inline constexpr std::uint16_t kPadAbsRx = 0x03;
inline constexpr std::uint16_t kPadAbsRy = 0x04;
inline constexpr std::uint16_t kPadAbsRz = 0x05;
inline constexpr std::uint16_t kPadAbsHat0X = 0x10;
inline constexpr std::uint16_t kPadAbsHat0Y = 0x11;

struct TPadEvent {
  std::uint16_t type = 0;
  std::uint16_t code = 0;
  std::int32_t value = 0;
  bool operator==(const TPadEvent&) const = default;
};

struct TPadAxis {
  std::uint16_t code;
  std::int32_t minimum, maximum, fuzz, flat;
};

struct TPadIdentity {
  std::uint16_t bustype, vendor, product, version;
  std::string_view name;
};

// What xpad gives a wired Microsoft Xbox 360 pad: USB ids 045e:028e, its
// name, eleven buttons, the sticks at full 16-bit range, the triggers 0..255
// and the d-pad as a hat.
inline constexpr TPadIdentity k360PadIdentity{0x03, 0x045e, 0x028e, 0x0114, "Microsoft X-Box 360 pad"};
inline constexpr std::array<std::uint16_t, 11> k360PadButtons{kPadBtnA,     kPadBtnB,      kPadBtnX,      kPadBtnY,
                                                              kPadBtnStart, kPadBtnSelect, kPadBtnThumbL, kPadBtnThumbR,
                                                              kPadBtnTL,    kPadBtnTR,     kPadBtnMode};
inline constexpr std::array<TPadAxis, 8> k360PadAxes{{
    {kPadAbsX, -32768, 32767, 16, 128},
    {kPadAbsY, -32768, 32767, 16, 128},
    {kPadAbsRx, -32768, 32767, 16, 128},
    {kPadAbsRy, -32768, 32767, 16, 128},
    {kPadAbsZ, 0, 255, 0, 0},
    {kPadAbsRz, 0, 255, 0, 0},
    {kPadAbsHat0X, -1, 1, 0, 0},
    {kPadAbsHat0Y, -1, 1, 0, 0},
}};

// The set-up requests of a uinput device, one call per request; false when
// the kernel refused it.
class TPadSetup {
 public:
  virtual ~TPadSetup() = default;
  virtual bool EnableEvent(std::uint16_t type) = 0;
  virtual bool EnableKey(std::uint16_t code) = 0;
  virtual bool SetupAxis(const TPadAxis& axis) = 0;
  // Sets the identity and creates the device: the last request.
  virtual bool Create(const TPadIdentity& identity) = 0;
};

// Makes the requests of a wired 360 pad, stopping at the first refusal.
bool Setup360Pad(TPadSetup& setup);

// The events of one report as xpad writes them: only what changed since the
// last report (all at rest before the first), in xpad's order, then one sync.
// The sticks' vertical axes point down as on the wire (~value), the d-pad is
// the hat. Nothing at all when nothing changed.
class T360PadEvents {
 public:
  std::vector<TPadEvent> Update(const TXInputGamepad& report);

 private:
  std::array<std::int32_t, 19> last_{};  // what the kernel holds, in event order
};

// The created device: writes events. Destroying it removes the pad.
class TPadDevice {
 public:
  virtual ~TPadDevice() = default;
  virtual bool Write(std::span<const TPadEvent> events) = 0;
};

struct TPadOpenResult {
  std::unique_ptr<TPadDevice> device;  // null on failure
  std::string message;                 // why, for the user, on failure
};
using TPadOpener = std::function<TPadOpenResult()>;

// Whether games on this system need the program's own 360 pad while they
// run: on Linux they do; Windows games read our XInput module instead.
bool System360PadNeeded();

// The system's 360 pad: uinput on Linux; elsewhere a failure (Windows games
// get our XInput module instead).
TPadOpenResult OpenSystem360Pad();

// The text for a system without write access to /dev/uinput: what is wrong
// and how to grant it. The package's udev rule (70-kelvo-uinput.rules) gives
// the logged-in user the node; a build folder copies the rule in first.
inline constexpr std::string_view k360NoUinputMessage =
    "虚拟360手柄需要 /dev/uinput 的写权限, 游戏照常启动但看不到360手柄。授权: 安装本程序的 udev 规则 "
    "70-kelvo-uinput.rules, 执行 sudo modprobe uinput, 然后重新登录";

struct TPadStart {
  bool running = false;
  // Set on the first failure of this session object only, so the caller
  // shows it once and starts the game anyway.
  std::string message;
};

// One virtual 360 session at a time, for as long as a 360 game runs. Begin and
// End on the main thread; the manager's polling thread feeds the pad.
class TVirtual360Pad final {
 public:
  // `route` is the polling manager's; it outlives the session.
  explicit TVirtual360Pad(TStateRoute& route, TPadOpener open = OpenSystem360Pad);
  ~TVirtual360Pad();
  TVirtual360Pad(const TVirtual360Pad&) = delete;
  TVirtual360Pad& operator=(const TVirtual360Pad&) = delete;

  // Reads the mapping of `kv360File` (the program folder's kv360.ini), opens
  // the pad and routes the polled states to it: no mapping script plays
  // meanwhile. A running session is ended first, so a new game gets the
  // settings as they are now.
  TPadStart Begin(const std::filesystem::path& kv360File);
  // Gives the states back to the engine and removes the pad. Harmless when
  // nothing runs.
  void End();
  bool Running() const { return running_; }

 private:
  void Feed(const TJoyState& js);  // polling thread, under the manager's sink lock

  TStateRoute& route_;
  TPadOpener open_;
  bool running_ = false;
  bool reported_ = false;
  // Written by Begin before the sink is set and released by End after it
  // was removed; in between only Feed touches them.
  std::unique_ptr<TPadDevice> device_;
  T360Map map_;
  T360PadEvents events_;
};

}  // namespace kelvo
