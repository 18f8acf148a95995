#pragma once
// The picture of the pad test window: what the polling manager last read,
// drawn as a user reads a pad: each stick as a dot in its square (the dead
// zone shaded around the centre), the triggers as bars, the hat as an arrow
// on a dial, and the 32 buttons numbered from 1, lit while pressed.

#include <QWidget>

#include "engine/pad_readings.h"

namespace kelvo {

class TPadView final : public QWidget {
  Q_OBJECT

 public:
  explicit TPadView(QWidget* parent = nullptr);

  // Repaints when the reading differs from the one shown.
  void SetReading(const TPadReading& reading);
  const TPadReading& Reading() const { return reading_; }

  // Whether button `number` (1..32) shows as pressed.
  bool ButtonLit(int number) const;

  static constexpr int kButtons = 32;
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 210;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPadReading reading_;
};

// A stick or trigger axis value as a fraction: -1 at the low end of the
// range (-32768), 1 at the high end (32767), clamped.
double AxisFraction(std::int32_t value);

// The hat's direction as text: degrees clockwise from up, or "centred"
// (translated by the caller's context) for kPovCentred and out-of-range
// values.
QString HatText(std::uint32_t pov);

}  // namespace kelvo
