#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPainterPath>

#include "platform/compositing.h"
#include "skin/skin_window.h"

namespace kelvo::skin {

namespace {
// Written once at start (or by a test) on the main thread.
std::optional<bool>& TranslucentChoice() {
  static std::optional<bool> choice;
  return choice;
}
}  // namespace

QPainterPath RoundedPath(QSize size, int corner) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), corner / 2.0, corner / 2.0);
  return path;
}

QRegion RoundedRegion(QSize size, int corner) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, size.width() + 1, size.height() + 1), corner / 2.0, corner / 2.0);
  return QRegion(path.toFillPolygon().toPolygon());
}

bool TranslucentWindows() {
  std::optional<bool>& choice = TranslucentChoice();
  if (!choice) {
    // Only X11 may lack a compositor; Windows, Wayland and the offscreen
    // renderer always blend translucent windows.
    const QString platform = QGuiApplication::platformName();
    choice = platform == QLatin1String("xcb") ? platform::DesktopComposites() : true;
  }
  return *choice;
}

void SetTranslucentWindows(bool translucent) { TranslucentChoice() = translucent; }

QWidget* NoticeOwner(QWidget* owner) {
  if (owner == nullptr) return nullptr;
  const QWidget* top = owner->window();
  QWidget* active = QApplication::activeWindow();
  // Not a dialog: a box must outlive the dialog that may be closing as it
  // reports (the settings window's Apply). A dialog's parent is the window
  // it belongs to.
  while (active != nullptr && qobject_cast<QDialog*>(active) != nullptr && active->parentWidget() != nullptr) {
    active = active->parentWidget()->window();
  }
  if (active == nullptr || qobject_cast<QDialog*>(active) != nullptr) return owner;
  for (const QWidget* w = active; w != nullptr; w = w->parentWidget()) {
    if (w->window() == top) return active;
  }
  return owner;
}

}  // namespace kelvo::skin
