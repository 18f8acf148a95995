// The main window's global hot keys and the pause of the mapping they
// drive: the parts of TfrmKelvo that answer a hot key.
#include <QLabel>
#include <QTimer>

#include "app/script_order.h"
#include "app/ui/hotkey_bridge.h"
#include "app/ui/main_tray.h"
#include "app/ui/main_window.h"
#include "app/ui/mapping_pause.h"
#include "app/ui/settings_bridge.h"
#include "skin/skin_style.h"

namespace kelvo {

void TfrmKelvo::StartHotKeys() {
  hotKeys_ = new THotKeyBridge(this);
  connect(hotKeys_, &THotKeyBridge::triggered, this, &TfrmKelvo::OnHotKey);
  hotKeys_->Apply(settings::Config().hotKeys);
  // Once the window is up, below what the program said at start: a hot key
  // another program holds is said, not silently left out.
  QTimer::singleShot(0, this, [this] {
    const QString problems = hotKeys_->Problems();
    if (problems.isEmpty()) return;
    const QString shown = notice();
    ShowNotice(shown.isEmpty() ? problems : shown + QLatin1Char('\n') + problems);
  });
}

void TfrmKelvo::OnHotKey(THotKeyAction action) {
  switch (action) {
    case THotKeyAction::PauseMapping:
      SetMappingPaused(!mappingPaused());
      break;
    case THotKeyAction::NextScript:
    case THotKeyAction::PreviousScript: {
      // Through the load message, as a script chosen in the picker.
      const auto script = NeighbourScript(services_.programFolder / "script", settings::Config().lastScript,
                                          action == THotKeyAction::NextScript ? 1 : -1);
      if (!script) break;
      TMessage load;
      load.id = WM_LOAD_SCRIPT;
      load.path = *script;
      send(load);
      break;
    }
    case THotKeyAction::ShowWindow:
      TrayIcon1Click();
      break;
  }
}

bool TfrmKelvo::mappingPaused() const { return pausable_ != nullptr && pausable_->UserPaused(); }

void TfrmKelvo::SetMappingPaused(bool paused) {
  if (pausable_ == nullptr) return;
  pausable_->SetUserPaused(paused);
  if (lblPaused_ == nullptr) {
    // Across the top of the controller's picture, where the user looks for
    // what the pad does.
    lblPaused_ = new QLabel(tr("映射已暂停，手柄不产生任何按键"), this);
    lblPaused_->setObjectName(QStringLiteral("lblPaused"));
    lblPaused_->setAlignment(Qt::AlignCenter);
    lblPaused_->setStyleSheet(
        skin::Sheet(u"QLabel { color: $notice; background: $panel; border: 1px solid $edge;"
                    " border-radius: 6px; padding: 2px 8px; font-size: 9pt; }"));
    lblPaused_->setGeometry(44, 70, 311, 26);
  }
  lblPaused_->setVisible(paused);
  lblPaused_->raise();
  tray_->SetPaused(paused);
}

}  // namespace kelvo
