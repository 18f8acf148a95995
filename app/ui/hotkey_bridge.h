#pragma once
// The program's global hot keys (app/hotkeys.h) on this desktop: registers
// the ones the settings name with the system, keeps how each one fared for
// the settings window and the main window, and hands each press to the main
// thread as the action it stands for. Nothing of the system is touched
// while no hot key is set.

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <string>

#include "app/hotkeys.h"

namespace kelvo {

namespace platform {
class GlobalHotKeys;
}

class THotKeyBridge final : public QObject {
  Q_OBJECT

 public:
  enum class TState { Off, Active, Taken, UnknownKey, Failed, Unavailable };
  using TKeys = std::array<THotKey, kHotKeyActions.size()>;

  explicit THotKeyBridge(QObject* parent = nullptr);
  ~THotKeyBridge() override;

  // Makes `keys` the hot keys, by THotKeyAction (an empty key: none).
  void Apply(const TKeys& keys);
  // While the settings window records a new key, the hot keys step aside:
  // a key the system hands to this program would never reach the window.
  void SetSuspended(bool suspended);

  TState State(THotKeyAction action) const { return states_[static_cast<std::size_t>(action)]; }
  // Why this desktop has no global hot keys, in the program's language;
  // empty where it has them.
  QString Unavailable() const;
  // One line per hot key that is set but does not work, for the main
  // window; empty when every one works.
  QString Problems() const;

 signals:
  void triggered(kelvo::THotKeyAction action);

 private:
  void Register();

  TKeys wanted_{};
  std::array<TState, kHotKeyActions.size()> states_{};
  bool suspended_ = false;
  bool started_ = false;
  std::string unavailable_;  // the platform's reason, in the core's words
  std::unique_ptr<platform::GlobalHotKeys> keys_;
};

// The action's name in the settings window's list, in the program's language.
QString HotKeyActionName(THotKeyAction action);

}  // namespace kelvo
