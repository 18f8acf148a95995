/*
 * Opens the kernel's uinput node, declares the 360 pad on it and then writes the pad's events as
 * input_event records. OpenSystem360Pad sets the order: open the node, send the set-up requests
 * through TIoctlSetup, then pass the same descriptor to TFdPad. TIoctlSetup only borrows the
 * descriptor, while TFdPad owns and closes it, so a failure before that hand-over has to close it
 * separately.
 */
#include "x360/uinput_pad_linux.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace kelvo {
namespace {

// A code that differs from the kernel's header stops the build here instead of reaching games as a
// wrong button or axis.
static_assert(kPadEvSyn == EV_SYN && kPadEvKey == EV_KEY && kPadEvAbs == EV_ABS && kPadSynReport == SYN_REPORT);
static_assert(kPadBtnA == BTN_A && kPadBtnB == BTN_B && kPadBtnX == BTN_X && kPadBtnY == BTN_Y);
static_assert(kPadBtnTL == BTN_TL && kPadBtnTR == BTN_TR && kPadBtnSelect == BTN_SELECT && kPadBtnStart == BTN_START);
static_assert(kPadBtnMode == BTN_MODE && kPadBtnThumbL == BTN_THUMBL && kPadBtnThumbR == BTN_THUMBR);
static_assert(kPadAbsX == ABS_X && kPadAbsY == ABS_Y && kPadAbsZ == ABS_Z && kPadAbsRx == ABS_RX);
static_assert(kPadAbsRy == ABS_RY && kPadAbsRz == ABS_RZ && kPadAbsHat0X == ABS_HAT0X && kPadAbsHat0Y == ABS_HAT0Y);

constexpr const char* kUinputNode = "/dev/uinput";

class TFdPad final : public TPadDevice {
 public:
  TFdPad(int fd, bool destroy) : fd_(fd), destroy_(destroy) {}
  ~TFdPad() override {
    // Must come before close, since the ioctl needs the descriptor still open.
    if (destroy_) ioctl(fd_, UI_DEV_DESTROY);
    close(fd_);
  }
  // A copy would close the same descriptor twice.
  TFdPad(const TFdPad&) = delete;
  TFdPad& operator=(const TFdPad&) = delete;

  bool Write(std::span<const TPadEvent> events) override {
    std::vector<input_event> records(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
      records[i] = {};
      records[i].type = events[i].type;
      records[i].code = events[i].code;
      records[i].value = events[i].value;
    }
    const char* bytes = reinterpret_cast<const char*>(records.data());
    std::size_t left = records.size() * sizeof(input_event);
    // A write may take only part of the bytes: with 72 to send and 48 taken, the next pass sends
    // the last 24. An interrupted call is repeated; any other error returns false, perhaps with
    // part of the report already out. An empty span writes nothing and succeeds.
    while (left > 0) {
      const ssize_t written = write(fd_, bytes, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes += written;
      left -= static_cast<std::size_t>(written);
    }
    return true;
  }

 private:
  int fd_;
  bool destroy_;
};

class TIoctlSetup final : public TPadSetup {
 public:
  explicit TIoctlSetup(int fd) : fd_(fd) {}
  bool EnableEvent(std::uint16_t type) override { return ioctl(fd_, UI_SET_EVBIT, type) == 0; }
  bool EnableKey(std::uint16_t code) override { return ioctl(fd_, UI_SET_KEYBIT, code) == 0; }
  bool SetupAxis(const TPadAxis& axis) override {
    if (ioctl(fd_, UI_SET_ABSBIT, axis.code) != 0) return false;
    uinput_abs_setup abs{};
    abs.code = axis.code;
    abs.absinfo.minimum = axis.minimum;
    abs.absinfo.maximum = axis.maximum;
    abs.absinfo.fuzz = axis.fuzz;
    abs.absinfo.flat = axis.flat;
    return ioctl(fd_, UI_ABS_SETUP, &abs) == 0;
  }
  bool Create(const TPadIdentity& identity) override {
    uinput_setup setup{};
    setup.id.bustype = identity.bustype;
    setup.id.vendor = identity.vendor;
    setup.id.product = identity.product;
    setup.id.version = identity.version;
    // Cut one byte short of the field, so the zeroed setup keeps its terminating zero.
    const std::size_t n = std::min(identity.name.size(), std::size_t{UINPUT_MAX_NAME_SIZE - 1});
    std::memcpy(setup.name, identity.name.data(), n);
    return ioctl(fd_, UI_DEV_SETUP, &setup) == 0 && ioctl(fd_, UI_DEV_CREATE) == 0;
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<TPadDevice> PadDeviceOnFd(int fd, bool destroy) { return std::make_unique<TFdPad>(fd, destroy); }

std::unique_ptr<TPadSetup> UinputSetup(int fd) { return std::make_unique<TIoctlSetup>(fd); }

bool System360PadNeeded() { return true; }

TPadOpenResult OpenSystem360Pad() {
  // Non-blocking, so a full queue makes Write fail rather than stall the polling thread.
  const int fd = open(kUinputNode, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {nullptr, std::string(k360NoUinputMessage)};
  if (!Setup360Pad(*UinputSetup(fd))) {
    close(fd);
    return {nullptr, std::string(k360NoUinputMessage)};
  }
  return {PadDeviceOnFd(fd, true), {}};
}

}  // namespace kelvo
