#pragma once
// Virtual 360 mode around a started game: the module and the 360 settings
// copied beside the game before it starts, and on Linux a virtual 360 pad fed
// from the user's controller for as long as the game runs (no mapping script
// plays meanwhile). A normal game, the end of the 360 game or the end of the
// program ends the pad.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "engine/messages.h"
#include "platform/run_program.h"

namespace kelvo {

class TGameStarter;
class TPollingControl;
class TVirtual360Pad;

class TVirtual360Mode final : public QObject {
  Q_OBJECT

 public:
  // `polling` outlives this object; `owner` shows the one-time notice.
  TVirtual360Mode(std::filesystem::path programFolder, TPollingControl* polling, QWidget* owner);
  ~TVirtual360Mode() override;

  // Takes over the starter's deployment and started-game hooks.
  void Attach(TGameStarter& starter);
  bool PadRunning() const;

 private:
  void OnStarted(const R_GameProcess& game, platform::StartedProgram program);
  void CheckGameEnded();
  void EndPad();

  std::filesystem::path programFolder_;
  TPollingControl* polling_;
  QPointer<QWidget> owner_;
  std::unique_ptr<TVirtual360Pad> pad_;  // made with the first 360 game
  platform::StartedProgram game_;        // the 360 game the pad serves
  // While a 360 game runs and can be watched: once a second, whether it ended.
  QTimer gameWatch_;
};

}  // namespace kelvo
