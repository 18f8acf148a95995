/*
 * Builds the tray menu and, where a tray exists, the icon that carries it, and turns clicks on
 * either into two signals for the owner to act on. The icon chosen at construction stays in
 * plain_, so SetPaused draws its mark on a copy and can put the plain one back. Without a tray
 * icon_ stays null, which SetPaused, toolTip and HideIcon test first.
 */
#include "app/ui/main_tray.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>

#include "skin/colors.h"
#include "skin/skin_pictures.h"

namespace kelvo {

namespace {

// Lookup goes by context and source text together, so this must equal the context given to
// QT_TRANSLATE_NOOP, or the texts stay untranslated.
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
  plain_ = picture.isNull() ? window.windowIcon() : QIcon(picture);
  icon_->setIcon(plain_);
  icon_->setToolTip(QStringLiteral("Kelvo"));
  icon_->setContextMenu(menu_);
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Other reasons are ignored, so a right click opens the menu without also bringing up the
    // window.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) emit showWindowRequested();
  });
  icon_->show();
}

void TMainTray::SetPaused(bool paused) {
  if (icon_ == nullptr) return;
  if (!paused) {
    icon_->setIcon(plain_);
    icon_->setToolTip(QStringLiteral("Kelvo"));
    return;
  }
  // Two bars over the icon's lower right quarter, on a dark disc.
  QPixmap marked = plain_.pixmap(64, 64);
  // A painter cannot draw on a null pixmap, so an empty icon gets a transparent canvas.
  if (marked.isNull()) {
    marked = QPixmap(64, 64);
    marked.fill(Qt::transparent);
  }
  {
    QPainter painter(&marked);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled from the real size, as an icon may return less than 64 pixels; at 64 the disc runs
    // from 28.8 to 64.
    const QRectF disc(marked.width() * 0.45, marked.height() * 0.45, marked.width() * 0.55, marked.height() * 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(skin::colors::kPanel);
    painter.drawEllipse(disc);
    painter.setBrush(skin::colors::kNotice);
    const qreal bar = disc.width() * 0.16;
    const qreal height = disc.height() * 0.5;
    const qreal top = disc.center().y() - height / 2;
    // The bars span -1.5 to -0.5 and 0.5 to 1.5 bar widths around the centre, leaving a gap one
    // bar wide.
    painter.drawRect(QRectF(disc.center().x() - bar * 1.5, top, bar, height));
    painter.drawRect(QRectF(disc.center().x() + bar * 0.5, top, bar, height));
  }
  icon_->setIcon(QIcon(marked));
  icon_->setToolTip(
      QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("kelvo::TfrmKelvo", "Kelvo（映射已暂停）")));
}

QString TMainTray::toolTip() const { return icon_ != nullptr ? icon_->toolTip() : QString(); }

void TMainTray::HideIcon() {
  if (icon_ != nullptr) icon_->hide();
}

}  // namespace kelvo
