#include "editor/ui/thumb_bar_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kelvo {
namespace {

// The track's padding at each end: the indicator fills the track's inner
// length, so it never pokes out of the track's rounded ends.
constexpr float kTrackPadding = 1;

const QColor kTrack{0x1b, 0x28, 0x38};
const QColor kTrackEdge{0x3a, 0x50, 0x70};
const QColor kIndicator{0x2e, 0xc4, 0xd6};
const QColor kThumb{0xf4, 0xf8, 0xfc};
const QColor kThumbHot{0xff, 0xff, 0xff};
const QColor kThumbEdge{0x1d, 0x4f, 0x86};

}  // namespace

TvgProgressThumbBar::TvgProgressThumbBar(QWidget* parent) : QWidget(parent) {
  // The control does not take the keyboard focus by itself.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  resize(100, 20);
  model_.onChange = [this] {
    update();
    emit OnChange();
  };
  model_.onTracking = [this] { emit OnTracking(); };
  model_.onTracked = [this] { emit OnTracked(); };
}

void TvgProgressThumbBar::SetMin(float value) {
  model_.SetMin(value);
  update();
}

void TvgProgressThumbBar::SetMax(float value) {
  model_.SetMax(value);
  update();
}

void TvgProgressThumbBar::SetValue(float value) {
  model_.SetValue(value);
  update();
}

void TvgProgressThumbBar::SetOrientation(TOrientation value) {
  if (value == model_.Orientation()) return;
  Model().SetOrientation(value);
  resize(static_cast<int>(model_.Width()), static_cast<int>(model_.Height()));
  update();
}

void TvgProgressThumbBar::SetViewportSize(float value) {
  model_.SetViewportSize(value);
  update();
}

void TvgProgressThumbBar::SetBitmap(const QPixmap& picture) {
  bitmap_ = picture;
  update();
}

TThumbBarModel& TvgProgressThumbBar::Model() const {
  model_.SetSize(static_cast<float>(width()), static_cast<float>(height()));
  return model_;
}

float TvgProgressThumbBar::Along(QPointF point) const {
  return static_cast<float>(model_.Orientation() == TOrientation::Horizontal ? point.x() : point.y());
}

float TvgProgressThumbBar::InnerLength() const { return std::max(0.0f, Model().Length() - 2 * kTrackPadding); }

QRectF TvgProgressThumbBar::ThumbRect() {
  const float size = Model().GetThumbSize();
  if (size <= 0) return {};
  const float start = model_.ThumbCentre(model_.Value()) - size / 2;
  if (model_.Orientation() == TOrientation::Horizontal) return {start, 0, size, model_.Thickness()};
  return {0, start, model_.Thickness(), size};
}

bool TvgProgressThumbBar::IndicatorVisible() const { return model_.IndicatorVisible(InnerLength()); }

QRectF TvgProgressThumbBar::IndicatorRect() const {
  if (!IndicatorVisible()) return {};
  const float length = model_.IndicatorLength(InnerLength());
  if (model_.Orientation() == TOrientation::Horizontal) {
    return {kTrackPadding, kTrackPadding, length, model_.Thickness() - 2 * kTrackPadding};
  }
  return {kTrackPadding, kTrackPadding, model_.Thickness() - 2 * kTrackPadding, length};
}

void TvgProgressThumbBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = std::min(track.width(), track.height()) / 2;
  painter.setPen(QPen(kTrackEdge, 1));
  painter.setBrush(kTrack);
  painter.drawRoundedRect(track, radius, radius);
  if (IndicatorVisible()) {
    const QRectF bar = IndicatorRect();
    const qreal r = std::min(bar.width(), bar.height()) / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? kIndicator : kTrackEdge);
    painter.drawRoundedRect(bar, r, r);
  }
  const QRectF thumb = ThumbRect();
  if (thumb.isEmpty()) return;
  if (!bitmap_.isNull()) {
    painter.drawPixmap(thumb, bitmap_, QRectF(QPointF(0, 0), bitmap_.deviceIndependentSize()));
    return;
  }
  // Round thumb; brighter under the pointer, ringed in the accent while held.
  const QRectF knob = thumb.adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(model_.IsTracking() ? kIndicator : kThumbEdge, model_.IsTracking() ? 2 : 1));
  painter.setBrush(hover_ || model_.IsTracking() ? kThumbHot : kThumb);
  painter.drawEllipse(knob);
}

void TvgProgressThumbBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  leftDown_ = true;
  Model();
  const QRectF thumb = ThumbRect();
  const QPointF point = event->position();
  if (!thumb.isEmpty() && thumb.contains(point)) {
    const float start = Along(thumb.topLeft());
    model_.ThumbDown(Along(point) - start);
    update();
  } else {
    // A click on the track ends as a drag does: a page that saves at the
    // end of a drag saves what the click set.
    model_.TrackPress(Along(point));
    update();
  }
  event->accept();
}

void TvgProgressThumbBar::mouseMoveEvent(QMouseEvent* event) {
  if (model_.IsTracking()) {
    Model().ThumbMove(Along(event->position()));
    update();
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void TvgProgressThumbBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  model_.ThumbUp();
  update();
  const bool click = leftDown_ && rect().contains(event->position().toPoint());
  leftDown_ = false;
  if (click) emit OnClick();
  event->accept();
}

void TvgProgressThumbBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit OnDblClick();
  // The second press of a double click also moves the value, as a press does.
  mousePressEvent(event);
}

void TvgProgressThumbBar::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QWidget::enterEvent(event);
}

void TvgProgressThumbBar::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace kelvo
