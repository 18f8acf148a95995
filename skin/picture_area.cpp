/*
 * Fits a picture into the widget; painting and Map() share Target(), so mapped rectangles follow
 * the drawn picture at any widget size.
 */
#include "skin/picture_area.h"

#include <QPainter>

namespace kelvo::skin {

void TPictureArea::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

QRectF TPictureArea::Target() const {
  if (picture_.isNull()) return QRectF(rect());
  const QSizeF fitted = picture_.deviceIndependentSize().scaled(QSizeF(size()), Qt::KeepAspectRatio);
  return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

double TPictureArea::Scale() const {
  if (picture_.isNull()) return 1.0;
  return Target().width() / picture_.deviceIndependentSize().width();
}

// A 400 by 200 picture in a 300 by 300 area gets scale 0.75 and top 75, so (100, 40, 20, 20) maps
// to (75, 105, 15, 15).
QRect TPictureArea::Map(QRectF pictureRect) const {
  const QRectF target = Target();
  const double s = Scale();
  return QRectF(target.x() + pictureRect.x() * s, target.y() + pictureRect.y() * s, pictureRect.width() * s,
                pictureRect.height() * s)
      .toRect();
}

void TPictureArea::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The source is in raw pixels, Target() in device-independent ones: a picture with ratio 2 still
  // draws whole.
  painter.drawPixmap(Target(), picture_, QRectF(picture_.rect()));
}

}  // namespace kelvo::skin
