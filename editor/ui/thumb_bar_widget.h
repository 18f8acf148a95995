#pragma once
// TvgProgressThumbBar: a slider with a draggable thumb and a progress
// indicator filling the track from its start up to the value. Besides the
// value change it reports the drag itself: OnTracking for each change while
// the thumb is held, OnTracked once when it is let go, so a page can apply a
// value live and save it only at the end of the drag. The arithmetic and the
// event rules are TThumbBarModel's; this widget feeds it mouse positions
// and draws what it computes.

#include <QPixmap>
#include <QWidget>

#include "editor/thumb_bar.h"

namespace kelvo {

class TvgProgressThumbBar final : public QWidget {
  Q_OBJECT

 public:
  using TOrientation = TThumbBarModel::TOrientation;

  explicit TvgProgressThumbBar(QWidget* parent = nullptr);

  float Min() const { return model_.Min(); }
  float Max() const { return model_.Max(); }
  float Value() const { return model_.Value(); }
  // Min and Max pull the value into the new range without events.
  void SetMin(float value);
  void SetMax(float value);
  // A value from code: OnChange fires (as for any value change), OnTracking
  // and OnTracked do not.
  void SetValue(float value);
  TOrientation Orientation() const { return model_.Orientation(); }
  // Swaps width and height, as turning the control does.
  void SetOrientation(TOrientation value);
  void SetViewportSize(float value);
  // On (the default): OnChange fires during a drag; off: once at release.
  void SetTracking(bool value) { model_.SetTracking(value); }
  bool Tracking() const { return model_.Tracking(); }
  // True while the thumb is held.
  bool IsTracking() const { return model_.IsTracking(); }
  // The thumb's picture; none draws the skin's round thumb.
  void SetBitmap(const QPixmap& picture);

  // The thumb's place in widget coordinates (empty when it is too small to
  // show), and the indicator's.
  QRectF ThumbRect();
  QRectF IndicatorRect() const;
  bool IndicatorVisible() const;

  QSize sizeHint() const override { return {100, 20}; }

 signals:
  void OnChange();
  void OnTracking();
  void OnTracked();
  // A left-button click on the control, on the track or on the thumb.
  void OnClick();
  void OnDblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The model follows the widget's size, also while the widget is hidden
  // (which delivers no resize events).
  TThumbBarModel& Model() const;
  float Along(QPointF point) const;
  float InnerLength() const;

  mutable TThumbBarModel model_;
  QPixmap bitmap_;
  bool hover_ = false;
  bool leftDown_ = false;  // a left press inside, for the click at release
};

}  // namespace kelvo
