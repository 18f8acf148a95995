#include <gtest/gtest.h>

#include <string>

#include "editor/thumb_bar.h"

namespace kelvo {
namespace {

// The page's sliders: 170 by 10, range 0 to 100.
TThumbBarModel PageSlider(std::string* events) {
  TThumbBarModel m;
  m.SetSize(170, 10);
  m.onChange = [events] { *events += "C"; };
  m.onTracking = [events] { *events += "T"; };
  m.onTracked = [events] { *events += "R"; };
  return m;
}

TEST(ThumbBar, ThumbSize) {
  struct Case {
    float width, height, viewport, min, max;
    float size;
    bool vertical;
  } cases[] = {
      {170, 10, 0, 0, 100, 10, false},  // the thickness
      {100, 20, 0, 0, 100, 20, false},    {100, 8, 0, 0, 100, 8, false},
      {100, 4, 0, 0, 100, 0, false},                                       // below 5 becomes 0
      {100, 20, 50, 0, 100, 50, false},                                    // the viewport's share
      {100, 20, 5, 0, 100, 10, false},                                     // at least half the thickness
      {100, 20, 500, 0, 100, 100, false},                                  // at most the length
      {100, 20, 12.5, 0, 100, 12, false},                                  // 12.5 rounds to even
      {100, 20, 13.5, 0, 100, 14, false}, {20, 100, 0, 0, 100, 20, true},  // vertical: the thickness is the width
  };
  for (const auto& c : cases) {
    TThumbBarModel m;
    if (c.vertical) m.SetOrientation(TThumbBarModel::TOrientation::Vertical, true);
    m.SetSize(c.width, c.height);
    m.SetMax(c.max);
    m.SetMin(c.min);
    m.SetViewportSize(c.viewport);
    EXPECT_EQ(m.GetThumbSize(), c.size) << c.width << "x" << c.height << " viewport " << c.viewport;
  }
}

TEST(ThumbBar, CentreAndValueAtPoint) {
  std::string events;
  TThumbBarModel m = PageSlider(&events);
  struct Case {
    float point;
    float value;
  } cases[] = {{0, 0}, {-40, 0}, {5, 0}, {85, 50}, {165, 100}, {170, 100}, {400, 100}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(m.ValueAtPoint(c.point), c.value) << c.point;
  EXPECT_FLOAT_EQ(m.ThumbCentre(0), 5);
  EXPECT_FLOAT_EQ(m.ThumbCentre(50), 85);
  EXPECT_FLOAT_EQ(m.ThumbCentre(100), 165);

  // With a viewport the range shrinks by it: the thumb covers the visible part.
  TThumbBarModel scroll;
  scroll.SetSize(100, 20);
  scroll.SetViewportSize(50);
  EXPECT_FLOAT_EQ(scroll.ValueAtPoint(100), 50);
  EXPECT_FLOAT_EQ(scroll.ThumbCentre(50), 75);

  // Max equal to Min: the thumb at the start, the value at Min, no indicator.
  TThumbBarModel flat;
  flat.SetSize(170, 10);
  flat.SetMax(0);
  EXPECT_FLOAT_EQ(flat.ThumbCentre(0), 5);
  EXPECT_FLOAT_EQ(flat.ValueAtPoint(160), 0);
  EXPECT_FALSE(flat.IndicatorVisible(170));
}

TEST(ThumbBar, ValueLimitsAndIndicator) {
  std::string events;
  TThumbBarModel m = PageSlider(&events);
  m.SetValue(150);
  EXPECT_EQ(m.Value(), 100);
  m.SetValue(-3);
  EXPECT_EQ(m.Value(), 0);
  EXPECT_EQ(events, "CC");  // from code: OnChange only
  m.SetValue(60);
  m.SetMax(40);  // pulls the value in, without events
  EXPECT_EQ(m.Value(), 40);
  m.SetMin(45);
  EXPECT_EQ(m.Value(), 45);
  EXPECT_EQ(events, "CCC");

  TThumbBarModel bar = PageSlider(&events);
  bar.SetValue(1);
  EXPECT_FLOAT_EQ(bar.IndicatorLength(160), 1.6f);
  EXPECT_FALSE(bar.IndicatorVisible(160));  // 2 or less is hidden
  bar.SetValue(2);
  EXPECT_TRUE(bar.IndicatorVisible(160));
}

TEST(ThumbBar, EventsOfClicksAndDrags) {
  struct Case {
    const char* name;
    bool tracking;
    std::string events;
  } cases[] = {
      // Track click at the far right; drag from 100 to 30 and back to 40 (three
      // moves, one of them to the same value), release.
      {"tracking", true, "C|TCTC|R"},
      {"not tracking", false, "C|TT|RTC"},
  };
  for (const auto& c : cases) {
    std::string events;
    TThumbBarModel m = PageSlider(&events);
    m.SetTracking(c.tracking);
    m.TrackClick(170);
    m.TrackClick(170);  // no change: no event
    EXPECT_EQ(m.Value(), 100);
    events += "|";
    m.ThumbDown(5);  // the thumb's middle
    EXPECT_TRUE(m.IsTracking());
    m.ThumbMove(53);  // centre at 53: value 30
    EXPECT_FLOAT_EQ(m.Value(), 30);
    m.ThumbMove(53);
    m.ThumbMove(69);  // value 40
    EXPECT_FLOAT_EQ(m.Value(), 40);
    events += "|";
    m.ThumbUp();
    EXPECT_FALSE(m.IsTracking());
    EXPECT_EQ(m.Tracking(), c.tracking);
    m.ThumbMove(5);  // released: moves do nothing
    EXPECT_FLOAT_EQ(m.Value(), 40);
    EXPECT_EQ(events, c.events) << c.name;
  }
}

// A press on the track is a drag without a move: the value jumps there as
// the drag's first change, and the release ends the drag.
TEST(ThumbBar, TrackPressIsADragThatStartsThere) {
  std::string events;
  TThumbBarModel m = PageSlider(&events);
  m.TrackPress(53);  // value 30
  EXPECT_FLOAT_EQ(m.Value(), 30);
  EXPECT_TRUE(m.IsTracking());
  m.ThumbMove(69);  // held: the value follows the pointer, value 40
  EXPECT_FLOAT_EQ(m.Value(), 40);
  m.ThumbUp();
  EXPECT_EQ(events, "TCTCR");
  events.clear();
  m.TrackPress(69);  // where the thumb is: no change, still a drag that ends
  m.ThumbUp();
  EXPECT_EQ(events, "R");
}

TEST(ThumbBar, OrientationSwapsTheSize) {
  TThumbBarModel m;
  m.SetSize(170, 10);
  m.SetOrientation(TThumbBarModel::TOrientation::Vertical);
  EXPECT_EQ(m.Width(), 10);
  EXPECT_EQ(m.Height(), 170);
  EXPECT_EQ(m.Length(), 170);
  m.SetOrientation(TThumbBarModel::TOrientation::Vertical);  // unchanged: no swap
  EXPECT_EQ(m.Width(), 10);
}

}  // namespace
}  // namespace kelvo
