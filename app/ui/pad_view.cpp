/*
 * Paints a controller reading inside a widget of fixed size, so the rectangles here are constant
 * pixel positions. SetReading stores a new reading and schedules a repaint; paintEvent then draws
 * from the stored copy, with helpers for the sticks, triggers and hat and a loop for the buttons.
 * AxisFraction and HatText turn raw values into positions and text.
 */
#include "app/ui/pad_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "skin/colors.h"

namespace kelvo {

namespace {

constexpr int kSquare = 120;   // side of a stick's square
constexpr int kTop = 8;        // top of the squares, bars and dial
constexpr int kBarWidth = 22;  // a trigger's bar
constexpr int kDial = 80;      // the hat's dial
constexpr int kButtonTop = 160;
constexpr int kButtonWidth = 31;
constexpr int kButtonHeight = 20;

const QRect kLeftStick(4, kTop, kSquare, kSquare);
const QRect kRightStick(140, kTop, kSquare, kSquare);
const QRect kLeftTrigger(282, kTop, kBarWidth, kSquare);
const QRect kRightTrigger(314, kTop, kBarWidth, kSquare);
const QRect kHat(372, kTop + 10, kDial, kDial);

QString AxisNumber(std::int32_t value) { return QString::number(value); }

void DrawStick(QPainter& p, QRect square, std::int32_t x, std::int32_t y, int deadZone, const QString& name) {
  using namespace skin::colors;
  p.setPen(kEditEdge);
  p.setBrush(kField);
  p.drawRect(square.adjusted(0, 0, -1, -1));
  const QPointF centre = QRectF(square).center();
  const double half = square.width() / 2.0;
  // Zero or a negative value shades nothing. A value of 2500 gives r = 60 * 0.25 = 15, and the cap
  // at 10000 stops the shading from growing past the square.
  if (deadZone > 0) {
    // The device's dead zone is in hundredths of a percent of the half range
    // on each axis: a square around the centre.
    const double r = half * std::min(deadZone, 10000) / 10000.0;
    p.setPen(Qt::NoPen);
    p.setBrush(kFieldHover);
    p.drawRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
  }
  p.setPen(kEdge);
  p.drawLine(QPointF(centre.x(), square.top() + 1), QPointF(centre.x(), square.bottom()));
  p.drawLine(QPointF(square.left() + 1, centre.y()), QPointF(square.right(), centre.y()));
  // The dot's radius of 5 is taken off the travel, so at full deflection its centre lies 55 pixels
  // from the middle and its edge just meets the square's.
  const QPointF dot(centre.x() + AxisFraction(x) * (half - 5), centre.y() + AxisFraction(y) * (half - 5));
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawEllipse(dot, 5, 5);
  p.setPen(kLabel);
  p.drawText(QRect(square.left(), square.bottom() + 2, square.width(), 16), Qt::AlignHCenter,
             QStringLiteral("%1  %2, %3").arg(name, AxisNumber(x), AxisNumber(y)));
}

void DrawTrigger(QPainter& p, QRect bar, std::int32_t value, const QString& name) {
  using namespace skin::colors;
  p.setPen(kEditEdge);
  p.setBrush(kField);
  p.drawRect(bar.adjusted(0, 0, -1, -1));
  // Released at the bottom (-32768), pulled to the top.
  const double filled = (AxisFraction(value) + 1.0) / 2.0 * (bar.height() - 2);
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  // The fill grows upward from the bottom edge: -32768 fills nothing, 0 about 59 pixels and 32767
  // the whole 118 inside the outline.
  p.drawRect(QRectF(bar.left() + 1, bar.bottom() - filled, bar.width() - 2, filled));
  p.setPen(kLabel);
  p.drawText(QRect(bar.left() - 8, bar.bottom() + 2, bar.width() + 16, 16), Qt::AlignHCenter, name);
}

void DrawHat(QPainter& p, QRect dial, std::uint32_t pov) {
  using namespace skin::colors;
  p.setPen(kEditEdge);
  p.setBrush(kField);
  p.drawEllipse(dial.adjusted(0, 0, -1, -1));
  const QPointF centre = QRectF(dial).center();
  if (pov < 36000) {
    const double angle = pov / 100.0 * std::numbers::pi / 180.0;
    const double r = dial.width() / 2.0 - 8;
    // Sine goes to x and cosine to minus y because the angle runs clockwise from up and y grows
    // downward: 9000 is 90 degrees, which puts the tip 32 pixels right of the centre.
    const QPointF tip(centre.x() + r * std::sin(angle), centre.y() - r * std::cos(angle));
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, tip);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kMuted);
  p.drawEllipse(centre, 4, 4);
  p.setPen(kLabel);
  p.drawText(QRect(dial.left() - 20, dial.bottom() + 12, dial.width() + 40, 16), Qt::AlignHCenter,
             QStringLiteral("POV %1").arg(HatText(pov)));
}

// Sixteen buttons to a row, from a zero-based index: index 17 is column 1, row 1, at x 37, y 184.
QRect ButtonRect(int index) {
  const int column = index % 16;
  const int row = index / 16;
  return {4 + column * (kButtonWidth + 2), kButtonTop + row * (kButtonHeight + 4), kButtonWidth, kButtonHeight};
}

}  // namespace

double AxisFraction(std::int32_t value) {
  const double v = std::clamp<double>(value, -32768.0, 32767.0);
  // Each side has its own divisor because the range is uneven; both ends then reach exactly -1 and
  // 1, and 0 stays in the middle.
  return v < 0 ? v / 32768.0 : v / 32767.0;
}

QString HatText(std::uint32_t pov) {
  if (pov >= 36000) return QStringLiteral("-");
  // Whole degrees drop the decimals: 4500 gives 45° and 2250 gives 22.50°.
  return QStringLiteral("%1°").arg(pov / 100.0, 0, 'f', pov % 100 == 0 ? 0 : 2);
}

TPadView::TPadView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("padView"));
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPadView::SetReading(const TPadReading& reading) {
  // The read count alone decides whether a reading is new, so it must change for new values to
  // show; an equal count skips the copy and the repaint.
  if (reading.reads == reading_.reads) return;
  reading_ = reading;
  update();
}

bool TPadView::ButtonLit(int number) const {
  if (number < 1 || number > kButtons) return false;
  // The high bit of the byte marks a pressed button; the range check above keeps the index within
  // 0 to 31.
  return (reading_.state.rgbButtons[static_cast<std::size_t>(number - 1)] & 0x80) != 0;
}

void TPadView::paintEvent(QPaintEvent*) {
  using namespace skin::colors;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const TJoyState& js = reading_.state;
  DrawStick(p, kLeftStick, js.lX, js.lY, reading_.deadZone[0], QStringLiteral("L"));
  DrawStick(p, kRightStick, js.lZ, js.lRz, reading_.deadZone[2], QStringLiteral("R"));
  DrawTrigger(p, kLeftTrigger, js.rglSlider[0], QStringLiteral("LT"));
  DrawTrigger(p, kRightTrigger, js.rglSlider[1], QStringLiteral("RT"));
  DrawHat(p, kHat, js.rgdwPOV[0]);
  // The dead zone the device applies to the sticks (shaded in the squares).
  const int deadZone = reading_.deadZone[0];
  p.setPen(kLabel);
  // A negative dead zone shows as a dash; 1250 shows as 12.50%.
  p.drawText(QRect(466, kTop + 20, 74, 40), Qt::AlignLeft | Qt::AlignTop,
             tr("死区") + QLatin1Char('\n') +
                 (deadZone < 0 ? QStringLiteral("-") : QStringLiteral("%1%").arg(deadZone / 100.0, 0, 'f', 2)));
  for (int i = 0; i < kButtons; ++i) {
    const QRect r = ButtonRect(i);
    const bool lit = ButtonLit(i + 1);
    p.setPen(lit ? kAccentLight : kChoiceEdge);
    p.setBrush(lit ? kAccent : kChoice);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps its straight
    // edges crisp under antialiasing.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(lit ? kOnAccent : kLabel);
    p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
  }
}

}  // namespace kelvo
