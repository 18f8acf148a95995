#include "engine/device/sdl_subsystem.h"

#include <SDL.h>

#include <mutex>

namespace kelvo {
namespace {
// SDL_InitSubSystem and SDL_QuitSubSystem are not themselves thread-safe.
std::mutex& InitLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

TSdlJoystickSubsystem::TSdlJoystickSubsystem() {
  std::lock_guard guard(InitLock());
  // The program reads the pad while another window (a game) has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The game-controller layer (it implies the joystick one) reads the pads
  // that SDL's mapping database knows by meaning.
  ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (ok_) {
    // Nobody drains SDL's event queue: states are read directly after
    // SDL_JoystickUpdate, so joystick and controller events would only pile
    // up.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
  }
}

TSdlJoystickSubsystem::~TSdlJoystickSubsystem() {
  if (!ok_) return;
  std::lock_guard guard(InitLock());
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TSdlJoystickLock::TSdlJoystickLock() {
  SDL_LockJoysticks();
  SDL_JoystickUpdate();
}

TSdlJoystickLock::~TSdlJoystickLock() { SDL_UnlockJoysticks(); }

}  // namespace kelvo
