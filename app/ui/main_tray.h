#pragma once
// The main window's place in the system tray: its icon, where the desktop
// shows a tray, and the icon's menu ("显示主窗口", "退出"). A click or a
// double-click on the icon shows the window as the menu's first entry does.

#include <QIcon>
#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace kelvo {

// The menu's entry that brings the window back; its texts belong to the
// main window's translations.
inline constexpr const char* kShowWindowText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "显示主窗口");

class TMainTray final : public QObject {
  Q_OBJECT

 public:
  // The menu and the icon belong to `window` (the menu is its child
  // "pmSystem", the icon "TrayIcon1"); without a tray there is no icon.
  TMainTray(QWidget& window, bool trayAvailable);

  // Whether the icon is there to bring a hidden window back.
  bool Available() const { return icon_ != nullptr; }
  // Takes the icon off the tray (the program is ending).
  void HideIcon();
  // Marks the icon while the mapping is paused (a pause sign over it, and
  // its tooltip says so).
  void SetPaused(bool paused);
  QString toolTip() const;

 signals:
  void showWindowRequested();
  void exitRequested();

 private:
  QMenu* menu_ = nullptr;
  QSystemTrayIcon* icon_ = nullptr;  // a child of the window, as the menu
  QIcon plain_;
};

}  // namespace kelvo
