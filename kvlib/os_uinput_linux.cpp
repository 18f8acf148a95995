#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "kvlib/os_uinput.h"

namespace kelvo::kv {
namespace {

constexpr uint16_t kVendor = 0x4B56;  // "KV"

bool SetBits(int fd, unsigned long request, std::initializer_list<int> bits) {
  for (int bit : bits) {
    if (ioctl(fd, request, bit) < 0) return false;
  }
  return true;
}

bool SetupAbsAxis(int fd, uint16_t axis) {
  uinput_abs_setup abs{};
  abs.code = axis;
  abs.absinfo.minimum = 0;
  abs.absinfo.maximum = kAbsMax;
  return ioctl(fd, UI_ABS_SETUP, &abs) == 0;
}

bool Configure(int fd, UinputKind kind) {
  uinput_setup setup{};
  setup.id.bustype = BUS_VIRTUAL;
  setup.id.vendor = kVendor;
  const char* name = "Kelvo KV keyboard";
  switch (kind) {
    case UinputKind::keyboard: {
      if (!SetBits(fd, UI_SET_EVBIT, {EV_KEY, EV_SYN})) return false;
      for (int key = 1; key < 256; ++key) {
        if (ioctl(fd, UI_SET_KEYBIT, key) < 0) return false;
      }
      setup.id.product = 1;
      break;
    }
    case UinputKind::relativeMouse:
      if (!SetBits(fd, UI_SET_EVBIT, {EV_KEY, EV_REL, EV_SYN}) ||
          !SetBits(fd, UI_SET_RELBIT, {REL_X, REL_Y, REL_WHEEL, REL_WHEEL_HI_RES}) ||
          !SetBits(fd, UI_SET_KEYBIT, {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA})) {
        return false;
      }
      setup.id.product = 2;
      name = "Kelvo KV mouse";
      break;
    case UinputKind::absolutePointer:
      if (!SetBits(fd, UI_SET_EVBIT, {EV_KEY, EV_ABS, EV_REL, EV_SYN}) ||
          !SetBits(fd, UI_SET_RELBIT, {REL_WHEEL, REL_WHEEL_HI_RES}) ||
          !SetBits(fd, UI_SET_KEYBIT, {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA}) ||
          !SetBits(fd, UI_SET_PROPBIT, {INPUT_PROP_POINTER}) || !SetupAbsAxis(fd, ABS_X) || !SetupAbsAxis(fd, ABS_Y)) {
        return false;
      }
      setup.id.product = 3;
      name = "Kelvo KV absolute pointer";
      break;
  }
  std::strncpy(setup.name, name, UINPUT_MAX_NAME_SIZE - 1);
  return ioctl(fd, UI_DEV_SETUP, &setup) == 0 && ioctl(fd, UI_DEV_CREATE) == 0;
}

}  // namespace

bool UinputAvailable() {
  int fd = open(kUinputPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

int CreateUinputDevice(UinputKind kind) {
  int fd = open(kUinputPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (!Configure(fd, kind)) {
    close(fd);
    return -1;
  }
  return fd;
}

void DestroyUinputDevice(int fd) {
  if (fd < 0) return;
  ioctl(fd, UI_DEV_DESTROY);
  close(fd);
}

bool WriteInputEvents(int fd, std::span<const EvdevEvent> events) {
  if (fd < 0) return false;
  std::vector<input_event> records(events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    records[i] = {};
    records[i].type = events[i].type;
    records[i].code = events[i].code;
    records[i].value = events[i].value;
  }
  const char* bytes = reinterpret_cast<const char*>(records.data());
  size_t left = records.size() * sizeof(input_event);
  while (left > 0) {
    ssize_t written = write(fd, bytes, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace kelvo::kv
