#include "editor/thumb_bar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo {

void TThumbBarModel::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
}

void TThumbBarModel::SetMin(float value) {
  min_ = value;
  if (value_ < min_) value_ = min_;
}

void TThumbBarModel::SetMax(float value) {
  max_ = value;
  if (value_ > max_) value_ = max_;
}

void TThumbBarModel::SetOrientation(TOrientation value, bool loading) {
  if (value == orientation_) return;
  orientation_ = value;
  if (!loading) std::swap(width_, height_);
}

void TThumbBarModel::SetValue(float value) {
  if (value == value_) return;
  value_ = std::max(min_, std::min(value, max_));
  if (pressed_) Fire(onTracking);
  if (!pressed_ || tracking_) Fire(onChange);
}

float TThumbBarModel::GetThumbSize() {
  const float length = Length();
  const float thickness = Thickness();
  const float base = viewportSize_ > 0 ? viewportSize_ / (max_ - min_) * length : thickness;
  // Rounded as the platform's Round: half to even (std::nearbyint in the
  // default rounding mode).
  float size = std::nearbyint(std::min(std::max(base, thickness / 2), length));
  if (size < 5) size = 0;
  ignoreViewportSize_ = base - 1 >= size;
  return size;
}

float TThumbBarModel::ViewportTerm() const { return viewportSize_ >= 0 && !ignoreViewportSize_ ? viewportSize_ : 0; }

float TThumbBarModel::ThumbCentre(float v) {
  const float size = GetThumbSize();
  const float range = max_ - min_ - ViewportTerm();
  if (range > 0) return size / 2 + (Length() - size) * (v - min_) / range;
  return size / 2;
}

float TThumbBarModel::ValueAtPoint(float p) {
  const float size = GetThumbSize();
  const float free = Length() - size;
  if (free <= 0) return min_;
  const float f = std::clamp((p - size / 2) / free, 0.0f, 1.0f);
  return min_ + f * (max_ - min_ - ViewportTerm());
}

float TThumbBarModel::IndicatorLength(float innerLength) const {
  if (max_ <= min_) return 0;
  return (value_ - min_) / (max_ - min_) * innerLength;
}

void TThumbBarModel::TrackClick(float p) {
  const float v = ValueAtPoint(p);
  if (v != value_) SetValue(v);
}

void TThumbBarModel::TrackPress(float p) {
  ThumbDown(GetThumbSize() / 2);
  ThumbMove(p);
}

void TThumbBarModel::ThumbDown(float offset) {
  pressed_ = true;
  downOffset_ = offset;
}

void TThumbBarModel::ThumbMove(float p) {
  if (!pressed_) return;
  SetValue(ValueAtPoint(p - downOffset_ + GetThumbSize() / 2));
}

void TThumbBarModel::ThumbUp() {
  if (!pressed_) return;
  Fire(onTracked);
  if (!tracking_ && onChange) {
    // The final value once more with Tracking on for that moment, so that a
    // slider without live tracking reports its value once at release.
    tracking_ = true;
    Fire(onTracking);
    Fire(onChange);
    tracking_ = false;
  }
  pressed_ = false;
}

}  // namespace kelvo
