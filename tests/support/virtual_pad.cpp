#include "tests/support/virtual_pad.h"

namespace kelvo::test {
namespace {

// Sticks of a used pad rest a little off centre (inside any dead zone).
constexpr std::array<Sint16, 8> kXpadRest{-1180, 860, -32768, 610, -730, -32768, 0, 0};

// Takes SDL's joystick lock for a scope: the virtual pad's state is read by
// the polling thread while the test thread changes it.
class TSdlLock final {
 public:
  TSdlLock() { SDL_LockJoysticks(); }
  ~TSdlLock() { SDL_UnlockJoysticks(); }
  TSdlLock(const TSdlLock&) = delete;
  TSdlLock& operator=(const TSdlLock&) = delete;
};

}  // namespace

TPadModel Xbox360Pad() {
  return {.name = "Microsoft X-Box 360 pad",
          .vendor = 0x045E,
          .product = 0x028E,
          .axes = 6,
          .hats = 1,
          .buttons = 11,
          .rest = kXpadRest,
          .rumble = true};
}

TPadModel XboxOnePad() {
  TPadModel pad = Xbox360Pad();
  pad.name = "Microsoft X-Box One pad";
  pad.product = 0x02D1;
  return pad;
}

TPadModel Xbox360WirelessPad() {
  TPadModel pad = Xbox360Pad();
  pad.name = "Xbox 360 Wireless Receiver";
  pad.product = 0x0719;
  pad.hats = 0;
  pad.buttons = 15;
  return pad;
}

TPadModel UnknownSixAxisPad() {
  TPadModel pad = Xbox360Pad();
  pad.name = "USB Gamepad";
  pad.vendor = 0x1209;
  pad.product = 0x0001;
  pad.rumble = false;
  return pad;
}

TPadModel GenericFourAxisPad() {
  // Axes of 0..255 resting at 128 read as SDL scales them.
  return {.name = "USB Joystick",
          .vendor = 0x1209,
          .product = 0x0001,
          .axes = 4,
          .hats = 1,
          .buttons = 12,
          .rest = {128, 128, 128, 128, 0, 0, 0, 0},
          .rumble = false};
}

TVirtualPad::TVirtualPad(const TPadModel& model) : model_(model) {
  if (!sdl_.Ok()) return;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // Not SDL_JOYSTICK_TYPE_GAMECONTROLLER: that makes SDL invent a mapping of
  // its own for the virtual pad. Like a real pad, it is known (or not) by
  // its ids and name.
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = static_cast<Uint16>(model_.axes);
  desc.nhats = static_cast<Uint16>(model_.hats);
  desc.nbuttons = static_cast<Uint16>(model_.buttons);
  desc.vendor_id = model_.vendor;
  desc.product_id = model_.product;
  desc.name = model_.name.c_str();
  // The pad accepts rumble requests, as xpad does, and keeps them.
  if (model_.rumble) {
    desc.Rumble = &TVirtualPad::Rumble;
    desc.userdata = this;
  }

  TSdlLock lock;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return;
  attached_ = true;
  // SDL keeps what a pad reports when it is opened as the axes' rest values
  // (a real driver reports the controls' positions at that moment). So the
  // rest values go in through a first handle, and the pad is opened afresh.
  SDL_Joystick* first = SDL_JoystickOpen(index);
  if (first == nullptr) {
    SDL_JoystickDetachVirtual(index);
    attached_ = false;
    return;
  }
  for (int axis = 0; axis < model_.axes && axis < static_cast<int>(model_.rest.size()); ++axis) {
    SDL_JoystickSetVirtualAxis(first, axis, model_.rest[static_cast<std::size_t>(axis)]);
  }
  SDL_JoystickClose(first);
  joystick_ = SDL_JoystickOpen(index);
}

TVirtualPad::~TVirtualPad() {
  Detach();
  if (joystick_ != nullptr) {
    TSdlLock lock;
    SDL_JoystickClose(joystick_);
  }
}

int TVirtualPad::DeviceIndex() const {
  if (joystick_ == nullptr || !attached_) return -1;
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  }
  return -1;
}

bool TVirtualPad::IsGameController() const {
  TSdlLock lock;
  const int index = DeviceIndex();
  return index >= 0 && SDL_IsGameController(index) == SDL_TRUE;
}

std::string TVirtualPad::Mapping() const {
  TSdlLock lock;
  const int index = DeviceIndex();
  if (index < 0) return {};
  char* mapping = SDL_GameControllerMappingForDeviceIndex(index);
  if (mapping == nullptr) return {};
  std::string text(mapping);
  SDL_free(mapping);
  return text;
}

void TVirtualPad::SetAxis(int axis, Sint16 value) {
  TSdlLock lock;
  SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void TVirtualPad::SetButton(int button, bool down) {
  TSdlLock lock;
  SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void TVirtualPad::SetHat(int hat, Uint8 value) {
  TSdlLock lock;
  SDL_JoystickSetVirtualHat(joystick_, hat, value);
}

void TVirtualPad::Release() {
  TSdlLock lock;
  for (int axis = 0; axis < model_.axes && axis < static_cast<int>(model_.rest.size()); ++axis) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, model_.rest[static_cast<std::size_t>(axis)]);
  }
  for (int button = 0; button < model_.buttons; ++button) SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
  for (int hat = 0; hat < model_.hats; ++hat) SDL_JoystickSetVirtualHat(joystick_, hat, SDL_HAT_CENTERED);
}

int TVirtualPad::Rumble(void* self, Uint16 low, Uint16 high) {
  auto* pad = static_cast<TVirtualPad*>(self);
  std::lock_guard lock(pad->rumbleMutex_);
  pad->rumbles_.push_back({low, high});
  return 0;
}

std::vector<TVirtualPad::TRumble> TVirtualPad::Rumbles() const {
  std::lock_guard lock(rumbleMutex_);
  return rumbles_;
}

void TVirtualPad::Detach() {
  TSdlLock lock;
  const int index = DeviceIndex();
  if (index >= 0) SDL_JoystickDetachVirtual(index);
  attached_ = false;
}

}  // namespace kelvo::test
