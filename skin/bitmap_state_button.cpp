#include "skin/bitmap_state_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "skin/skin_pictures.h"

namespace kelvo::skin {

TBitmapStateButton::TBitmapStateButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void TBitmapStateButton::setPictures(const QPixmap& normal, const QPixmap& hot, const QPixmap& pressed) {
  normal_ = normal;
  hot_ = hot;
  pressed_ = pressed;
  pendingSkin_.clear();
  updateGeometry();
  update();
}

void TBitmapStateButton::setSkin(const QString& name) {
  setPictures(Picture(name), QPixmap(), QPixmap());
  pendingSkin_ = name;
}

void TBitmapStateButton::ReadStatePictures() const {
  if (pendingSkin_.isEmpty()) return;
  hot_ = Picture(pendingSkin_ + QStringLiteral("_hot"));
  pressed_ = Picture(pendingSkin_ + QStringLiteral("_down"));
  pendingSkin_.clear();
}

QSize TBitmapStateButton::sizeHint() const {
  if (normal_.isNull()) ReadStatePictures();
  const std::array<const QPixmap*, 3> pictures{&normal_, &hot_, &pressed_};
  for (const QPixmap* p : pictures) {
    if (!p->isNull()) return p->deviceIndependentSize().toSize();
  }
  return {24, 24};
}

void TBitmapStateButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool down = isDown() || isChecked();
  if (down || hover_ || normal_.isNull()) ReadStatePictures();
  const QPixmap* picture = &normal_;
  if (down && !pressed_.isNull()) {
    picture = &pressed_;
  } else if ((hover_ || down) && !hot_.isNull()) {
    picture = &hot_;
  }
  // A disabled button is its normal picture, faded.
  if (!isEnabled()) painter.setOpacity(0.45);
  if (!picture->isNull()) painter.drawPixmap(rect(), *picture);
  if (!text().isEmpty()) {
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().marginsRemoved(textMargins_), static_cast<int>(textAlignment_), text());
  }
}

void TBitmapStateButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TBitmapStateButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void TBitmapStateButton::mouseReleaseEvent(QMouseEvent* event) {
  // A page button already pressed stays pressed when clicked again.
  const bool keep = isCheckable() && isChecked();
  QAbstractButton::mouseReleaseEvent(event);
  if (keep) setChecked(true);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit leftReleased();
}

}  // namespace kelvo::skin
