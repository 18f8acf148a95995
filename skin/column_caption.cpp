/*
 * Paints a rounded accent band, fading from left to right, with bold spaced text centred over it.
 */
#include "skin/column_caption.h"

#include <QLinearGradient>
#include <QPainter>

#include "skin/colors.h"

namespace kelvo::skin {

TColumnCaption::TColumnCaption(const QString& text, int inset, int pixelSize, QWidget* parent)
    : QWidget(parent), text_(text), inset_(inset), pixelSize_(pixelSize) {
  // Clicks and pointer moves go to whatever lies beneath the caption.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TColumnCaption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor strong = colors::kAccent;
  strong.setAlpha(0x50);
  QColor faint = colors::kAccent;
  faint.setAlpha(0x08);
  QLinearGradient fill(0, 0, width(), 0);
  fill.setColorAt(0, strong);
  fill.setColorAt(1, faint);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  // With a height of 30 and an inset of 4 the band runs from 4 to 26; equal insets keep it centred
  // behind the text.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0, inset_, 0, -inset_), 6, 6);
  QFont f = font();
  f.setPixelSize(pixelSize_);
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  painter.setFont(f);
  painter.setPen(colors::kAccent);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace kelvo::skin
