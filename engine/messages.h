#pragma once
// The main window's private messages and the interface through which the
// engine, the polling manager and the pages reach the main window. The Qt
// main window implements MessageTarget with custom events; kvtool and the
// tests implement it with a recorder.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvo {

enum TMessageId : std::uint32_t {
  WM_SCRIPT_SWITCHED = 0x1401,
  WM_CONTROL_DOWN = 0x1402,
  WM_CONTROL_UP = 0x1403,
  WM_LOAD_SCRIPT = 0x1404,
  WM_NEW_SCRIPT = 0x1405,
  WM_JOY_LOST = 0x1410,
  WM_GAMES_CHANGED = 0x1413,
  WM_START_GAME = 0x1414,
  // Our own, beyond the original eight: a text the engine or the controller
  // device reported (a script that cannot be read or written, a device that
  // cannot be opened), posted from whichever thread reported it.
  WM_ENGINE_TEXT = 0x1420,
};

// The parameter of WM_START_GAME: which game to start and how.
struct R_GameProcess {
  std::filesystem::path rf_Exe;     // the game's executable or shortcut
  std::filesystem::path rf_Script;  // script loaded before an online game; may be empty
  std::int32_t rf_GameType = 0;     // 0 online game, otherwise virtual 360 mode
};

// One message. What Windows passes as a pointer in wParam travels here as
// owned data, so a posted message stays valid after its sender moved on.
struct TMessage {
  TMessageId id{};
  std::intptr_t wParam = 0;  // state number of WM_CONTROL_DOWN / WM_CONTROL_UP
  std::intptr_t lParam = 0;
  std::filesystem::path path;  // WM_SCRIPT_SWITCHED, WM_LOAD_SCRIPT, WM_NEW_SCRIPT: full path
  std::string storedPath;      // WM_SCRIPT_SWITCHED: the action's text, relative to the script folder
  R_GameProcess game{};        // WM_START_GAME
  std::string text{};          // WM_ENGINE_TEXT: UTF-8, as the core reported it
};

class MessageTarget {
 public:
  virtual ~MessageTarget() = default;

  // Queues the message for the main thread and returns at once; callable from
  // any thread. The polling thread uses only this, so it never waits for the
  // main thread.
  virtual void post(TMessage message) = 0;

  // Runs the handler before returning. Main thread only.
  virtual void send(const TMessage& message) = 0;

  // The target's native window (an HWND on Windows), which the controller
  // device ties its exclusive access to; null when the target has none.
  // Main thread only: it may make the window.
  virtual void* NativeWindow() { return nullptr; }
};

// A page that follows the main window's messages (the mapping page lights
// held controls on $1402/$1403, the game strip rebuilds on $1413, the script
// library follows $1401/$1404). It registers once with the main window and
// receives every message, on the main thread, after the window's own
// handling.
class TMessageReceiver {
 public:
  virtual ~TMessageReceiver() = default;
  virtual void receive(const TMessage& message) = 0;
};

}  // namespace kelvo
