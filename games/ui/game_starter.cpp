#include "games/ui/game_starter.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <system_error>
#include <utility>

#include "platform/unicode_text.h"
#include "skin/path_text.h"
#include "skin/skin_window.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

using skin::ToQString;

}  // namespace

TGameStarter::TGameStarter(fs::path programFolder, MessageTarget& window, QWidget* owner)
    : programFolder_(std::move(programFolder)), window_(window), owner_(owner) {
  reportError = [this](const QString& text, const QString& detail) {
    // Not modal to the game: the box waits over the main window while the
    // user reads it, and the handler has returned long before.
    // Over the games page when the game was started there.
    QWidget* over = skin::NoticeOwner(owner_);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kelvo"), text, QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("startFailedBox"));
    box->setInformativeText(detail);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    if (over) skin::CentreOn(*box, *over);
  };
}

void TGameStarter::WMStartGame(const R_GameProcess& game) {
  // A game whose file is gone does nothing at all: no copy, no script.
  if (game.rf_Exe.empty() || !platform::IsStartable(game.rf_Exe)) return;
  if (game.rf_GameType != 0) {
    if (deployXInput) deployXInput(programFolder_, game.rf_Exe);
  } else if (std::error_code ec; !game.rf_Script.empty() && fs::is_regular_file(game.rf_Script, ec)) {
    TMessage load;
    load.id = WM_LOAD_SCRIPT;
    load.path = game.rf_Script;
    window_.send(load);
  }
  platform::RunResult started = platform::RunProgram(game.rf_Exe);
  if (!started.ok) {
    if (reportError) {
      reportError(QCoreApplication::translate("TGameStarter", kStartFailedText),
                  ToQString(game.rf_Exe) + QStringLiteral("\n") + QString::fromStdString(started.error));
    }
    return;
  }
  if (onStarted) onStarted(game, std::move(started.program));
}

}  // namespace kelvo
