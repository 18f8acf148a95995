#include "editor/ui/choice_button.h"

#include <QPainter>
#include <QPainterPath>

#include "skin/colors.h"

namespace kelvo {

using namespace skin::colors;

TChoiceButton::TChoiceButton(QWidget* parent, int arrowAngle, int radius)
    : QAbstractButton(parent), arrowAngle_(arrowAngle), radius_(radius) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void TChoiceButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool down = isDown() || isChecked();
  QColor fill = kChoice;
  if (down) {
    fill = kAccent;
  } else if (hover_) {
    fill = kChoiceHover;
  }
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(down ? kAccentLight : kChoiceEdge, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(r, radius_, radius_);
  if (arrowAngle_ < 0) return;
  painter.translate(r.center());
  painter.rotate(arrowAngle_);
  QPainterPath arrow;
  arrow.moveTo(0, -6);
  arrow.lineTo(7, 3);
  arrow.lineTo(-7, 3);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(down ? kOnAccent : kLabel);
  painter.drawPath(arrow);
}

void TChoiceButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TChoiceButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace kelvo
