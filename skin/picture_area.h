#pragma once
// An area that shows a picture fitted into it (aspect kept, centred), in
// which the pictures' own coordinates place controls: the mapping pages show
// a controller model's pictures with their hot spots this way.

#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QWidget>

namespace kelvo::skin {

class TPictureArea final : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }
  // A rectangle of the picture in the area's own coordinates.
  QRect Map(QRectF pictureRect) const;
  // The area's size of one pixel of the picture.
  double Scale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF Target() const;
  QPixmap picture_;
};

}  // namespace kelvo::skin
