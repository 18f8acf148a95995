#include "editor/ui/editor_skin.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include "skin/skin_style.h"

namespace kelvo::editor_ui {

skin::TBitmapStateButton* MakeTextButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* b = new skin::TBitmapStateButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setSkin(QStringLiteral("btn_text"));
  b->setGeometry(geometry);
  b->setText(text);
  return b;
}

skin::TBitmapStateButton* MakeCloseButton(QWidget* parent, const char* name, QRect geometry) {
  auto* b = new skin::TBitmapStateButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setSkin(QStringLiteral("btn_cross"));
  b->setGeometry(geometry);
  b->setToolTip(QCoreApplication::translate("TEditorSkin", "关闭"));
  return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, int pixelSize) {
  auto* label = new QLabel(text, parent);
  skin::ApplyStyle(label, QStringLiteral("norixlabelstyle"));
  if (pixelSize > 0) {
    QFont f = skin::HouseFont();
    f.setPixelSize(pixelSize);
    label->setFont(f);
  }
  label->setGeometry(geometry);
  return label;
}

QLabel* MakeTitle(QWidget* parent, const QString& text, QRect geometry) {
  auto* title = MakeLabel(parent, text, geometry, 15);
  title->setObjectName(QStringLiteral("Label1"));
  // The title is part of the background the window is dragged by.
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  return title;
}

QString PickerStyleSheet() {
  return QStringLiteral(
      "QPushButton { color: #e8eef4; background: #1b2838; border: 1px solid #3a506e; border-radius: 4px;"
      " padding: 0 4px; text-align: center; }"
      "QPushButton:hover { border-color: #2ec4d6; background: #22344a; }"
      "QPushButton:pressed { background: #15202d; border-color: #2ec4d6; }"
      "QPushButton::menu-indicator { image: none; width: 0; }");
}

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
  QColor fill(0x24, 0x35, 0x4c);
  if (down) {
    fill = QColor(0x2e, 0xc4, 0xd6);
  } else if (hover_) {
    fill = QColor(0x2f, 0x46, 0x63);
  }
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(down ? QColor(0x7fe3ee) : QColor(0x4a6280), 1));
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
  painter.setBrush(down ? QColor(0x10, 0x1a, 0x26) : QColor(0xc9, 0xd6, 0xe3));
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

}  // namespace kelvo::editor_ui
