#pragma once
// The arithmetic and event rules of the slider with a draggable thumb and a
// progress indicator (TvgProgressThumbBar): thumb size and place, the value
// at a point, value limits, and which of OnChange, OnTracking and OnTracked
// fire when. The widget feeds it mouse positions along the track and draws
// what it computes.

#include <functional>

namespace kelvo {

class TThumbBarModel {
 public:
  enum class TOrientation { Horizontal, Vertical };
  using TNotify = std::function<void()>;

  // Size of the control; length and thickness follow the orientation.
  void SetSize(float width, float height);
  float Width() const { return width_; }
  float Height() const { return height_; }
  float Length() const { return orientation_ == TOrientation::Horizontal ? width_ : height_; }
  float Thickness() const { return orientation_ == TOrientation::Horizontal ? height_ : width_; }

  // Min and Max pull the value into the new range without events.
  void SetMin(float value);
  void SetMax(float value);
  float Min() const { return min_; }
  float Max() const { return max_; }
  // Swaps width and height (not while the form is being loaded).
  void SetOrientation(TOrientation value, bool loading = false);
  TOrientation Orientation() const { return orientation_; }
  void SetViewportSize(float value) { viewportSize_ = value; }
  void SetTracking(bool value) { tracking_ = value; }
  bool Tracking() const { return tracking_; }
  bool IsTracking() const { return pressed_; }

  // A value different from the current one is kept within Min..Max; then
  // OnTracking fires while the thumb is pressed, and OnChange fires unless
  // the thumb is pressed with Tracking off.
  void SetValue(float value);
  float Value() const { return value_; }

  // Thumb length along the track: the viewport's share of the length, or the
  // thickness without a viewport; at least half the thickness, at most the
  // length, rounded half to even; below 5 it is 0. Also decides whether the
  // viewport is ignored in the two functions below.
  float GetThumbSize();
  // Centre of the thumb for value `v` along the track.
  float ThumbCentre(float v);
  // The value at position `p` along the track.
  float ValueAtPoint(float p);

  // Length of the progress indicator for a track whose inner length is
  // `innerLength`, and whether it shows (only when longer than 2).
  float IndicatorLength(float innerLength) const;
  bool IndicatorVisible(float innerLength) const { return max_ > min_ && IndicatorLength(innerLength) > 2; }

  // Left button on the track at `p` along it: the value jumps there.
  void TrackClick(float p);
  // Left button pressed on the track at `p` along it: the thumb jumps there,
  // centred on the pointer, and is held as if pressed on it, so the press
  // goes on as a drag (OnTracking) and its release ends it as a drag does
  // (OnTracked): a click on the track is a drag without a move.
  void TrackPress(float p);
  // Thumb: pressed at `offset` along the thumb (when enabled); moved with the
  // mouse at `p` along the slider; released.
  void ThumbDown(float offset);
  void ThumbMove(float p);
  void ThumbUp();

  TNotify onChange;
  TNotify onTracking;
  TNotify onTracked;

 private:
  float ViewportTerm() const;
  void Fire(const TNotify& event) const {
    if (event) event();
  }

  float width_ = 100;
  float height_ = 20;
  float min_ = 0;
  float value_ = 0;
  float max_ = 100;
  TOrientation orientation_ = TOrientation::Horizontal;
  float viewportSize_ = 0;
  bool ignoreViewportSize_ = false;
  bool tracking_ = true;
  bool pressed_ = false;
  float downOffset_ = 0;
};

}  // namespace kelvo
