#pragma once
// TfrmKelvo: the program's main window. It owns the polling manager, loads
// the last script at start, looks for a controller once a second and starts
// polling when one is attached, shows the model's picture and name, and
// lives in the tray when the settings say so. The core reaches it only
// through its messages ($1401..$1414, message_bus.h).

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/hotkeys.h"
#include "app/ui/main_notice.h"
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
class TGameList;
struct TDetectionResult;
class TGameStarter;
class TGameStrip;
class THotKeyBridge;
class TPausablePolling;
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
// What installed-game detection did.
inline constexpr const char* kDetectionAddedText =
    QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "找到 %1 个新游戏，已加入游戏列表。");
inline constexpr const char* kDetectionAllListedText =
    QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "没有新游戏：本机安装的 %1 个游戏都已在游戏列表中。");
inline constexpr const char* kDetectionNoneText =
    QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "本机没有安装游戏列表中的游戏。");
inline constexpr const char* kDetectionNoListText =
    QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "游戏列表还不可用，无法检测游戏。请稍后再试。");
// The notice when the start-up load could not bring a new game list.
inline constexpr const char* kGameListNotUpdatedText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "游戏列表无法更新。");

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
  // The window's own native handle: the controller device's owner window.
  void* NativeWindow() override;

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
  // route, ...); an empty text hides it. The core's reports share the panel.
  void ShowNotice(const QString& text);
  // The notice shown now; empty when none.
  QString notice() const;

  // Pauses or resumes the mapping: while paused the pad produces nothing,
  // and the window and the tray icon say so.
  void SetMappingPaused(bool paused);
  bool mappingPaused() const;
  // The global hot keys the settings name (main_window_hotkeys.cpp).
  THotKeyBridge& hotKeys() const { return *hotKeys_; }

  // The script whose mappings the engine holds now: the last one that really
  // loaded (or was made new, or switched to by the pad); empty when none
  // did. Saves of the pages go there and nowhere else, so a script that
  // failed to load is never overwritten. The settings' last script may name
  // another (one that could not be read at start keeps its place there).
  const std::filesystem::path& ScriptInUse() const { return scriptInUse_; }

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
  // Starts that load, with the pictures of the games listed now.
  void StartGameListLoad();
  // Virtual 360 mode around the games it starts (its pad, or the pause).
  TVirtual360Mode& virtual360() const { return *virtual360_; }
  // The game list the window's strip shows and its detection adds to.
  TGameList& games() const;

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
  void WMEngineText(const std::string& text);
  // The script in use changed to `path` (empty: none): label and notice.
  void UseScript(const std::filesystem::path& path);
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
  void ShowDetectionResult(const TDetectionResult& result);
  // Hides the window where a tray can bring it back, else minimises it.
  void HideToTray();
  // The hot keys, from the settings; a hot key that does not work is said
  // in the notice once the window is up.
  void StartHotKeys();
  void OnHotKey(THotKeyAction action);

  // First of the members, so that it outlives every registration below.
  TMessageBus messages_;
  TShellServices services_;
  std::unique_ptr<TPollingControl> polling_;
  TPausablePolling* pausable_ = nullptr;  // polling_ itself, with its pause
  THotKeyBridge* hotKeys_ = nullptr;      // a child
  QLabel* lblPaused_ = nullptr;           // made at the first pause
  bool FisClose = false;                  // the window may really close and end the program
  bool detecting_ = false;                // a detection's search is running
  std::filesystem::path shownPicture_;
  std::filesystem::path scriptInUse_;
  TMainNotice notice_{*this};

  QTimer* tmrCheckJoy_ = nullptr;
  QLabel* Image1_ = nullptr;
  QLabel* lblJoyName_ = nullptr;
  QLabel* Label2_ = nullptr;
  skin::TBitmapStateButton* btnChoose_ = nullptr;
  QLabel* stripHint_ = nullptr;
  QMenu* pmJoystick_ = nullptr;
  TMainTray* tray_ = nullptr;
  QScrollArea* vsbContainer_ = nullptr;
  TGameStrip* gameStrip_ = nullptr;
  TForegroundFollowBridge* followGame_ = nullptr;  // a child: the game in front brings its script
  std::unique_ptr<TGameStarter> gameStarter_;
  std::unique_ptr<TOnlineGameList> onlineList_;
  std::unique_ptr<TVirtual360Mode> virtual360_;
  QPointer<QMessageBox> detectionBox_;  // what the last detection did, while it shows
  TReceiverRegistration stripRegistration_;
};

}  // namespace kelvo
