#pragma once
// Virtual 360 mode around a started game: the module and the 360 settings
// copied beside the game before it starts, and on Linux a virtual 360 pad fed
// from the user's controller for as long as the game runs (no mapping script
// plays meanwhile). A normal game, the end of the 360 game or the end of the
// program ends the pad.
//
// Where the pad cannot be made (no write access to /dev/uinput), the game
// runs without it; the mapping script would then type into the game, so the
// mapping is paused (prGameWithoutPad) until the game ends, another game
// starts or the user resumes it. A box says so for as long as the pause
// lasts, with a button that resumes the mapping.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "engine/messages.h"
#include "platform/run_program.h"
#include "x360/virtual360_pad.h"

class QMessageBox;

namespace kelvo {

class TGameStarter;
class TPollingControl;

// The box's texts: the mapping is paused until the game ends, or (a game
// whose end cannot be seen) until the user resumes it.
inline constexpr const char* kPausedUntilGameEndsText = QT_TRANSLATE_NOOP(
    "kelvo::TVirtual360Mode",
    "游戏在没有虚拟360手柄的情况下运行。为了不让脚本向游戏输入按键，映射已暂停，游戏结束后自动恢复。");
inline constexpr const char* kPausedUntilResumedText = QT_TRANSLATE_NOOP(
    "kelvo::TVirtual360Mode",
    "游戏在没有虚拟360手柄的情况下运行。为了不让脚本向游戏输入按键，映射已暂停，点击“恢复映射”后恢复。");
inline constexpr const char* kResumeMappingText = QT_TRANSLATE_NOOP("kelvo::TVirtual360Mode", "恢复映射");

class TVirtual360Mode final : public QObject {
  Q_OBJECT

 public:
  // `polling` outlives this object; `owner` shows the notice.
  TVirtual360Mode(std::filesystem::path programFolder, TPollingControl* polling, QWidget* owner);
  ~TVirtual360Mode() override;

  // Takes over the starter's deployment and started-game hooks.
  void Attach(TGameStarter& starter);
  bool PadRunning() const;
  // Whether the mapping is paused for a 360 game without its pad.
  bool PausedForGame() const { return pausedForGame_; }
  // The box that says so, while it shows.
  QMessageBox* pauseBox() const { return pauseBox_; }

  // How the pad is made; the tests put their own here before the first game.
  TPadOpener openPad = OpenSystem360Pad;

 private:
  void OnStarted(const R_GameProcess& game, platform::StartedProgram program);
  void CheckGameEnded();
  void EndPad();
  void PauseForGame(const std::string& howToGrant);
  // Ends the pause for the game; `userResumed` ends every reason, as the
  // user's resume does.
  void EndPause(bool userResumed);

  std::filesystem::path programFolder_;
  TPollingControl* polling_;
  QPointer<QWidget> owner_;
  std::unique_ptr<TVirtual360Pad> pad_;  // made with the first 360 game
  platform::StartedProgram game_;        // the 360 game the pad (or the pause) serves
  bool pausedForGame_ = false;
  QPointer<QMessageBox> pauseBox_;
  // While a 360 game runs and can be watched: once a second, whether it ended.
  QTimer gameWatch_;
};

}  // namespace kelvo
