#include <QPainterPath>

#include "skin/skin_window.h"

namespace kelvo::skin {

QRegion RoundedRegion(QSize size, int corner) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, size.width() + 1, size.height() + 1), corner / 2.0, corner / 2.0);
  return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace kelvo::skin
