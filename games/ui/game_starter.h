#pragma once
// Starting a game of the library ($1414). An online game (type 0) first has
// its script loaded through $1404, so that the mapping is in place when the
// game opens; any other type runs in virtual 360 mode: the XInput module and
// the 360 settings are deployed beside the game instead, and no script is
// loaded. Then the game starts. Only the game's own file is ever started.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "engine/messages.h"
#include "platform/run_program.h"

namespace kelvo {

// The line above the system's reason when a game did not start.
inline constexpr const char* kStartFailedText = QT_TRANSLATE_NOOP("TGameStarter", "游戏没有启动。");

class TGameStarter final {
 public:
  // Copies the virtual 360 files from the program folder beside the game.
  using TDeployXInput =
      std::function<void(const std::filesystem::path& programFolder, const std::filesystem::path& exe)>;
  // Shows a failure to the user: a short line and the system's reason.
  using TReportError = std::function<void(const QString& text, const QString& detail)>;
  // Receives a started game; a 360 game's mode lasts until the program ends.
  using TOnStarted = std::function<void(const R_GameProcess& game, platform::StartedProgram program)>;

  // `window` receives $1404; failures are shown in a box over `owner`.
  TGameStarter(std::filesystem::path programFolder, MessageTarget& window, QWidget* owner);

  // The handler of $1414.
  void WMStartGame(const R_GameProcess& game);

  // Unset: a 360 game starts without deployment.
  TDeployXInput deployXInput;
  TReportError reportError;
  TOnStarted onStarted;

 private:
  std::filesystem::path programFolder_;
  MessageTarget& window_;
  QPointer<QWidget> owner_;
};

}  // namespace kelvo
