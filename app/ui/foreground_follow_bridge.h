#pragma once
// Loads a game's script when the game comes to the front of the desktop, and
// the script of before when a program that is not a game follows: the
// watcher of the front window (platform/), the decision (games/) and the
// main window's script load ($1404), joined on the main thread.

#include <QObject>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/messages.h"
#include "games/foreground_follow.h"
#include "platform/foreground_window.h"

namespace kelvo {

class TForegroundFollowBridge final : public QObject {
  Q_OBJECT

 public:
  TForegroundFollowBridge(std::filesystem::path programFolder, MessageTarget& target, QObject* parent = nullptr);
  ~TForegroundFollowBridge() override;

  // Starts or stops following; starting again changes nothing. False when
  // the desktop cannot tell (then `Unavailable` says why).
  bool SetEnabled(bool on);
  bool Enabled() const { return watch_.watcher != nullptr; }
  const std::string& Unavailable() const { return watch_.unavailable; }

  // The change as the watcher reports it; main thread (the tests call it).
  void Handle(const platform::TForegroundWindowInfo& info);

 private:
  std::filesystem::path programFolder_;
  MessageTarget& target_;
  TForegroundFollower follower_;
  platform::TForegroundWatch watch_;
};

}  // namespace kelvo
