#pragma once
// Key combinations that reach the program whichever program has the
// keyboard. Windows: RegisterHotKey. Linux under X11: a passive grab of the
// key on the root window, in every combination of the lock keys (Caps,
// Num and Scroll Lock), so a hot key works whatever lights are on. Wayland
// gives no program the keys of another: there the hot keys are unavailable.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelvo::platform {

// A Windows virtual-key code and RegisterHotKey's modifier bits (1 Alt,
// 2 Ctrl, 4 Shift, 8 Win) on every system.
struct HotKeyCombo {
  std::uint8_t virtualKey = 0;
  std::uint8_t modifiers = 0;
};

enum class HotKeyResult {
  kRegistered,
  kTaken,       // another program holds the combination
  kUnknownKey,  // the keyboard has no such key
  kFailed,      // the system refused for another reason
};

class GlobalHotKeys {
 public:
  virtual ~GlobalHotKeys() = default;
  // Makes `combo` the hot key `id`, in place of the one it had; on any
  // result but kRegistered the id has none.
  virtual HotKeyResult Register(int id, HotKeyCombo combo) = 0;
  virtual void Unregister(int id) = 0;
};

struct GlobalHotKeysStart {
  std::unique_ptr<GlobalHotKeys> keys;  // null when the desktop offers none
  std::string unavailable;              // why not, in a line for the settings window
};

// Starts listening. `onPressed(id)` runs once per press of a registered hot
// key (holding it down does not repeat): on Windows on the calling thread,
// from its message loop; on Linux on a thread of its own, so the caller
// hands it to its main thread. It never runs after the keys are gone.
GlobalHotKeysStart StartGlobalHotKeys(std::function<void(int id)> onPressed);

// Why this desktop offers no global hot keys (a line for the settings
// window), or empty when it does. Cheap: opens nothing.
std::string GlobalHotKeysUnavailable();

}  // namespace kelvo::platform
