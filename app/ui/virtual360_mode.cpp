#include "app/ui/virtual360_mode.h"

#include <QMessageBox>
#include <utility>

#include "app/ui/shell_services.h"
#include "engine/joy_manager.h"
#include "games/ui/game_starter.h"
#include "skin/skin_window.h"
#include "translations/core_texts.h"
#include "x360/kv360_store.h"
#include "x360/virtual360_pad.h"
#include "x360/xinput_deploy.h"

namespace kelvo {

TVirtual360Mode::TVirtual360Mode(std::filesystem::path programFolder, TPollingControl* polling, QWidget* owner)
    : programFolder_(std::move(programFolder)), polling_(polling), owner_(owner) {
  gameWatch_.setInterval(1000);
  connect(&gameWatch_, &QTimer::timeout, this, &TVirtual360Mode::CheckGameEnded);
}

TVirtual360Mode::~TVirtual360Mode() { EndPad(); }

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
  if (game.rf_GameType == 0) {
    EndPad();  // a normal game wants its script, not the 360 pad
    return;
  }
  // Where games read our XInput module (Windows) there is no pad to drive.
  if (!System360PadNeeded()) return;
  TStateRoute* states = polling_ != nullptr ? polling_->States() : nullptr;
  if (states == nullptr) return;
  if (!pad_) pad_ = std::make_unique<TVirtual360Pad>(*states);
  const TPadStart start = pad_->Begin(Kv360Path(programFolder_));
  if (!start.message.empty() && owner_) {
    // Once per program run: the game has started all the same.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kelvo"), ShowText(start.message),
                                QMessageBox::Ok, skin::NoticeOwner(owner_));
    box->setObjectName(QStringLiteral("virtual360NoticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  }
  if (!start.running) return;
  game_ = std::move(program);
  if (game_.Watchable()) gameWatch_.start();
}

void TVirtual360Mode::CheckGameEnded() {
  if (game_.ExitCode(false)) EndPad();
}

void TVirtual360Mode::EndPad() {
  gameWatch_.stop();
  if (pad_) pad_->End();
  game_ = {};
}

}  // namespace kelvo
