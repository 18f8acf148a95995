#pragma once
// SDL2's joystick and game-controller subsystems as the device (engine) and
// the enumeration (devices) share them. SDL counts its own subsystem references; this adds the
// settings both users need before the first one starts it.
//
// Threads: SDL's joystick and game-controller functions keep their state under SDL's own
// recursive joystick lock. Every use here (the enumeration on the main thread,
// the device's open and close on the main thread, its reads on the polling
// thread) runs inside one TSdlJoystickLock and pumps SDL itself with
// SDL_JoystickUpdate, so no SDL event loop is needed and arrivals and
// departures between two checks are seen at the next one.

namespace kelvo {

class TSdlJoystickSubsystem final {
 public:
  TSdlJoystickSubsystem();
  ~TSdlJoystickSubsystem();
  TSdlJoystickSubsystem(const TSdlJoystickSubsystem&) = delete;
  TSdlJoystickSubsystem& operator=(const TSdlJoystickSubsystem&) = delete;

  // Whether SDL's subsystems started.
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Holds SDL's joystick lock and brings SDL's device list and states up to
// date on entry.
class TSdlJoystickLock final {
 public:
  TSdlJoystickLock();
  ~TSdlJoystickLock();
  TSdlJoystickLock(const TSdlJoystickLock&) = delete;
  TSdlJoystickLock& operator=(const TSdlJoystickLock&) = delete;
};

}  // namespace kelvo
