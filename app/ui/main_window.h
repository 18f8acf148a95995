#pragma once
// TfrmKelvo: the program's main window. It owns the polling manager, loads
// the last script at start, looks for a controller once a second and starts
// polling when one is attached, shows the model's picture and name, and
// lives in the tray when the settings say so. The core reaches it only
// through its MessageTarget side (the private messages $1401..$1414).

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/shell_services.h"
#include "engine/messages.h"
#include "skin/skin_window.h"

class QLabel;
class QMenu;
class QScrollArea;
class QSystemTrayIcon;

namespace kelvo {

class TForegroundFollowBridge;

namespace skin {
class TBitmapStateButton;
}
class TGameStarter;
class TVirtual360Mode;
class TOnlineGameList;
class TGameStrip;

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
// The line above the system's text when the settings could not be saved.
inline constexpr const char* kSaveFailedText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "设置没有保存。");
// The tray menu's entry that brings the window back.
inline constexpr const char* kShowWindowText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "显示主窗口");

// The address a link button opens ("Home", "Help", "Shop"): the value of
// that key in section LINKS of the settings file, else the bundled local
// page; empty for an address that is not http, https or file.
QUrl LinkUrl(const std::filesystem::path& programFolder, const char* key);

// Saves SystemConfig; a failure is shown to the user in a modal box owned by
// `owner` (the main window, so that the box outlives a closing dialog).
// False when the save failed.
bool SaveSettingsReporting(const std::filesystem::path& programFolder, QWidget* owner);

class TfrmKelvo final : public skin::TSkinWindow, public MessageTarget {
  Q_OBJECT

 public:
  explicit TfrmKelvo(TShellServices services, QWidget* parent = nullptr);
  // Frees the polling manager: it stops polling and releases held keys.
  ~TfrmKelvo() override;

  // MessageTarget: post from any thread, send from the main thread.
  void post(TMessage message) override;
  void send(const TMessage& message) override;
  // The window's own native handle: the controller device's owner window.
  void* NativeWindow() override;

  // The controller check of one tick of tmrCheckJoy.
  void tmrCheckJoyTimer();
  // Shows the model picture at `path` (falling back to the default model's),
  // or clears the picture.
  void ShowJoyPicture(const std::filesystem::path& path, bool clear);
  // Ends the program as the tray's exit does.
  void ExitProgram();

  // Close and minimise buttons, as the settings choose.
  void btnCloseClick();
  void btnWindowClick();
  void TrayIcon1Click();

  // Pages follow the messages through one registration each; it ends when
  // the returned object goes (or with the window, whichever is first).
  class TReceiverRegistration {
   public:
    TReceiverRegistration() = default;
    TReceiverRegistration(TfrmKelvo* window, TMessageReceiver* receiver);
    ~TReceiverRegistration();
    TReceiverRegistration(TReceiverRegistration&& other) noexcept;
    TReceiverRegistration& operator=(TReceiverRegistration&& other) noexcept;

   private:
    void End();
    QPointer<TfrmKelvo> window_;
    TMessageReceiver* receiver_ = nullptr;
  };
  [[nodiscard]] TReceiverRegistration AddReceiver(TMessageReceiver& receiver);

  // A notice for the user below the function tiles (how to open the driver
  // route, ...); an empty text hides it.
  void ShowNotice(const QString& text);

  // The script picker dialog behind btnScript; unset, the button does nothing.
  std::function<std::optional<std::filesystem::path>()> pickScript;

  // The $1414 handler (its 360 deployment seam is set by the program) and
  // the start-up load of the online game list, which the program starts.
  TGameStarter& gameStarter() const { return *gameStarter_; }
  TOnlineGameList& onlineGameList() const { return *onlineList_; }

  // For the tests and the screenshot script.
  TPollingControl* polling() const { return polling_.get(); }
  bool checking() const { return tmrCheckJoy_.isActive(); }
  bool trayAvailable() const { return trayAvailable_; }
  bool exiting() const { return FisClose; }
  const std::filesystem::path& shownPicture() const { return shownPicture_; }
  QMenu* modelMenu() const { return pmJoystick_; }
  QLabel* joyNameLabel() const { return lblJoyName_; }
  QLabel* scriptLabel() const { return Label2_; }
  QLabel* stripHint() const { return stripHint_; }
  QLabel* noticeLabel() const { return lblNotice_; }
  TGameStrip* gameStrip() const { return gameStrip_; }
  QMenu* trayMenu() const { return pmSystem_; }
  QSystemTrayIcon* trayIcon() const { return TrayIcon1_; }
  skin::TBitmapStateButton* button(const QString& name) const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildTray();
  void LoadLastScript(bool firstStart);
  void Dispatch(const TMessage& message);
  void DispatchOwn(const TMessage& message);
  void RemoveReceiver(TMessageReceiver* receiver);
  void WMScriptSwitched(const std::filesystem::path& path);
  void WMLoadScript(const std::filesystem::path& path);
  void WMNewScript(const std::filesystem::path& path);
  void WMJoyLost();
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

  TShellServices services_;
  std::unique_ptr<TPollingControl> polling_;
  bool FisClose = false;  // the window may really close and end the program
  bool trayAvailable_ = false;
  std::filesystem::path shownPicture_;

  QTimer tmrCheckJoy_;
  QLabel* Image1_ = nullptr;
  QLabel* lblJoyName_ = nullptr;
  QLabel* Label2_ = nullptr;
  skin::TBitmapStateButton* btnChoose_ = nullptr;
  QLabel* stripHint_ = nullptr;
  QLabel* lblNotice_ = nullptr;  // made by the first ShowNotice
  QMenu* pmJoystick_ = nullptr;
  QMenu* pmSystem_ = nullptr;
  QSystemTrayIcon* TrayIcon1_ = nullptr;
  QScrollArea* vsbContainer_ = nullptr;
  TGameStrip* gameStrip_ = nullptr;
  std::vector<TMessageReceiver*> receivers_;
  TForegroundFollowBridge* followGame_ = nullptr;  // a child: the game in front brings its script
  std::unique_ptr<TGameStarter> gameStarter_;
  std::unique_ptr<TOnlineGameList> onlineList_;
  std::unique_ptr<TVirtual360Mode> virtual360_;
  TReceiverRegistration stripRegistration_;
};

}  // namespace kelvo
