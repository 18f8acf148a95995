#include "app/ui/main_tray.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "skin/skin_pictures.h"

namespace kelvo {

namespace {

const char* const kContext = "kelvo::TfrmKelvo";
const char* const kExitText = QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "退出");

}  // namespace

TMainTray::TMainTray(QWidget& window, bool trayAvailable) : QObject(&window) {
  menu_ = new QMenu(&window);
  menu_->setObjectName(QStringLiteral("pmSystem"));
  QAction* N2 = menu_->addAction(QCoreApplication::translate(kContext, kShowWindowText));
  N2->setObjectName(QStringLiteral("N2"));
  connect(N2, &QAction::triggered, this, &TMainTray::showWindowRequested);
  menu_->addSeparator();
  QAction* N1 = menu_->addAction(QCoreApplication::translate(kContext, kExitText));
  N1->setObjectName(QStringLiteral("N1"));
  connect(N1, &QAction::triggered, this, &TMainTray::exitRequested);
  if (!trayAvailable) return;
  icon_ = new QSystemTrayIcon(&window);
  icon_->setObjectName(QStringLiteral("TrayIcon1"));
  QPixmap picture = skin::Picture(QStringLiteral("tray"));
  icon_->setIcon(picture.isNull() ? window.windowIcon() : QIcon(picture));
  icon_->setToolTip(QStringLiteral("Kelvo"));
  icon_->setContextMenu(menu_);
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) emit showWindowRequested();
  });
  icon_->show();
}

void TMainTray::HideIcon() {
  if (icon_ != nullptr) icon_->hide();
}

}  // namespace kelvo
