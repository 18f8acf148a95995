#include "app/ui/virtual360_mode.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "app/ui/shell_services.h"
#include "engine/joy_manager.h"
#include "games/ui/game_starter.h"
#include "skin/skin_window.h"
#include "translations/core_texts.h"
#include "x360/kv360_store.h"
#include "x360/xinput_deploy.h"

namespace kelvo {

TVirtual360Mode::TVirtual360Mode(std::filesystem::path programFolder, TPollingControl* polling, QWidget* owner)
    : programFolder_(std::move(programFolder)), polling_(polling), owner_(owner) {
  gameWatch_.setInterval(1000);
  connect(&gameWatch_, &QTimer::timeout, this, &TVirtual360Mode::CheckGameEnded);
}

TVirtual360Mode::~TVirtual360Mode() {
  EndPad();
  EndPause(false);
}

void TVirtual360Mode::Attach(TGameStarter& starter) {
  starter.deployXInput = [](const std::filesystem::path& folder, const std::filesystem::path& exe) {
    DeployXInput(folder, exe);
  };
  starter.onStarted = [this](const R_GameProcess& game, platform::StartedProgram program) {
    OnStarted(game, std::move(program));
  };
}

bool TVirtual360Mode::PadRunning() const { return pad_ && pad_->Running(); }

void TVirtual360Mode::OnStarted(const R_GameProcess& game, platform::StartedProgram program) {
  // Whatever starts now is the game the pad or the pause serves from here.
  EndPad();
  EndPause(false);
  // A normal game wants its script, not the 360 pad.
  if (game.rf_GameType == 0) return;
  // Where games read our XInput module (Windows) there is no pad to drive.
  if (!System360PadNeeded()) return;
  TStateRoute* states = polling_ != nullptr ? polling_->States() : nullptr;
  if (states == nullptr) return;
  if (!pad_) pad_ = std::make_unique<TVirtual360Pad>(*states, openPad);
  const TPadStart start = pad_->Begin(Kv360Path(programFolder_));
  game_ = std::move(program);
  if (game_.Watchable()) gameWatch_.start();
  if (!start.running) PauseForGame(start.message);
}

void TVirtual360Mode::PauseForGame(const std::string& howToGrant) {
  // The game has started all the same; what the pad would have sent, the
  // mapping script must not send in its place.
  polling_->SetPaused(prGameWithoutPad, true);
  pausedForGame_ = true;
  if (!owner_) return;
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kelvo"),
                              tr(game_.Watchable() ? kPausedUntilGameEndsText : kPausedUntilResumedText),
                              QMessageBox::NoButton, skin::NoticeOwner(owner_));
  box->setObjectName(QStringLiteral("virtual360PausedBox"));
  // How to grant the pad, the first time in a run.
  if (!howToGrant.empty()) box->setInformativeText(ShowText(howToGrant));
  QPushButton* resume = box->addButton(tr(kResumeMappingText), QMessageBox::ActionRole);
  resume->setObjectName(QStringLiteral("btnResumeMapping"));
  connect(resume, &QAbstractButton::clicked, this, [this] { EndPause(true); });
  // Without a watched game the box is the way back: it has no other button.
  if (game_.Watchable()) {
    QPushButton* ok = box->addButton(tr("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
  }
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
  pauseBox_ = box;
}

void TVirtual360Mode::EndPause(bool userResumed) {
  if (!pausedForGame_ && !userResumed) return;
  if (polling_ != nullptr) polling_->SetPaused(userResumed ? prAll : prGameWithoutPad, false);
  pausedForGame_ = false;
  if (pauseBox_) {
    // Gone with the pause, whichever of its buttons it has.
    pauseBox_->hide();
    pauseBox_->deleteLater();
  }
}

void TVirtual360Mode::CheckGameEnded() {
  if (!game_.ExitCode(false)) return;
  EndPad();
  EndPause(false);
}

void TVirtual360Mode::EndPad() {
  gameWatch_.stop();
  if (pad_) pad_->End();
  game_ = {};
}

}  // namespace kelvo
