#pragma once
// TfrmKelvo: the program's main window. It owns the polling manager, loads
// the last script at start, looks for a controller once a second and starts
// polling when one is attached, shows the model's picture and name, and
// lives in the tray when the settings say so. The core reaches it only
// through its messages ($1401..$1414, message_bus.h).

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/message_bus.h"
#include "app/ui/shell_services.h"
#include "engine/messages.h"
#include "skin/skin_window.h"

class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}
class TForegroundFollowBridge;
class TGameStarter;
class TGameStrip;
class TMainTray;
class TOnlineGameList;
class TVirtual360Mode;

// The window's own texts, in the translation context "kelvo::TfrmKelvo" (shown
// through tr()).
// The text of btnLogo, which is also the window caption.
inline constexpr const char* kLogoText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "Kelvoveva第二版V1.0 Beta");
inline constexpr const char* kScriptLabelPrefix = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "当前使用脚本：");
inline constexpr const char* kNoControllerText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "没有检测到手柄！");
// The script label's name when no script is in use.
inline constexpr const char* kNoScriptText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "无");
// What the game strip says while it holds no game.
inline constexpr const char* kEmptyStripText =
    QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "还没有游戏，点击“检测游戏”找出本机的游戏");

class TfrmKelvo final : public skin::TSkinWindow, public MessageTarget {
  Q_OBJECT

 public:
  explicit TfrmKelvo(TShellServices services, QWidget* parent = nullptr);
  // Frees the polling manager: it stops polling and releases held keys.
  ~TfrmKelvo() override;

  // MessageTarget, through the window's message bus: post from any thread,
  // send from the main thread.
  void post(TMessage message) override { messages_.post(std::move(message)); }
  void send(const TMessage& message) override { messages_.send(message); }

  // Pages follow the messages through one registration each; it ends when
  // the returned object goes (or with the window, whichever is first).
  using TReceiverRegistration = TMessageBus::TRegistration;
  [[nodiscard]] TReceiverRegistration AddReceiver(TMessageReceiver& receiver) {
    return messages_.AddReceiver(receiver);
  }

  // The controller check of one tick of tmrCheckJoy.
  void tmrCheckJoyTimer();
  // Shows the model picture at `path` (falling back to the default model's),
  // or clears the picture.
  void ShowJoyPicture(const std::filesystem::path& path, bool clear);
  // The model picture shown now; empty when none.
  const std::filesystem::path& shownPicture() const { return shownPicture_; }
  // Ends the program as the tray's exit does.
  void ExitProgram();
  // True once the window is ending the program (the tray's exit, or a close
  // request of the system).
  bool exiting() const { return FisClose; }

  // Close and minimise buttons, as the settings choose.
  void btnCloseClick();
  // "手柄检测": the pad test window, modal, over this one.
  void btnDetectionClick();
  void btnWindowClick();
  void TrayIcon1Click();

  // A notice for the user below the function tiles (how to open the driver
  // route, ...); an empty text hides it.
  void ShowNotice(const QString& text);

  // The script in use was deleted (the script library): the default script
  // takes its place, else the bundled one, else none at all; the pad never
  // plays a script that is no longer there.
  void ScriptInUseGone();

  // The script picker dialog behind btnScript; unset, the button does nothing.
  std::function<std::optional<std::filesystem::path>()> pickScript;

  // What the program wires to the window: the polling manager it made (null
  // when the services had no factory), the buttons by name, the game strip
  // (its icons and list), the $1414 handler (its 360 deployment seam) and
  // the start-up load of the online game list, which the program starts.
  TPollingControl* polling() const { return polling_.get(); }
  skin::TBitmapStateButton* button(const QString& name) const;
  TGameStrip* gameStrip() const { return gameStrip_; }
  TGameStarter& gameStarter() const { return *gameStarter_; }
  TOnlineGameList& onlineGameList() const { return *onlineList_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void LoadLastScript(bool firstStart);
  void DispatchOwn(const TMessage& message);
  void WMScriptSwitched(const std::filesystem::path& path);
  void WMLoadScript(const std::filesystem::path& path);
  void WMNewScript(const std::filesystem::path& path);
  void WMJoyLost();
  // No script: nothing is mapped, nothing remembered, the label says so.
  void UseNoScript();
  void JoyModelItemClick(QAction* item);
  // Empty: no script.
  void SetScriptLabel(const std::filesystem::path& path);
  void ShowModelButton();
  void UpdateStripHint();
  void ShowModelPicture(const std::string& model);
  void OpenLink(const char* key);
  void SaveSettings();
  void btnSettingClick();
  void btnScriptClick();
  void btnJCGameClick();
  // Hides the window where a tray can bring it back, else minimises it.
  void HideToTray();

  // First of the members, so that it outlives every registration below.
  TMessageBus messages_;
  TShellServices services_;
  std::unique_ptr<TPollingControl> polling_;
  bool FisClose = false;  // the window may really close and end the program
  std::filesystem::path shownPicture_;

  QTimer* tmrCheckJoy_ = nullptr;
  QLabel* Image1_ = nullptr;
  QLabel* lblJoyName_ = nullptr;
  QLabel* Label2_ = nullptr;
  skin::TBitmapStateButton* btnChoose_ = nullptr;
  QLabel* stripHint_ = nullptr;
  QLabel* lblNotice_ = nullptr;  // made by the first ShowNotice
  QMenu* pmJoystick_ = nullptr;
  TMainTray* tray_ = nullptr;
  QScrollArea* vsbContainer_ = nullptr;
  TGameStrip* gameStrip_ = nullptr;
  TForegroundFollowBridge* followGame_ = nullptr;  // a child: the game in front brings its script
  std::unique_ptr<TGameStarter> gameStarter_;
  std::unique_ptr<TOnlineGameList> onlineList_;
  std::unique_ptr<TVirtual360Mode> virtual360_;
  TReceiverRegistration stripRegistration_;
};

}  // namespace kelvo
