#pragma once
// A button drawn from pictures: one for the normal state, one while the
// pointer is over it (hot) and one while it is pressed. A button that stays
// pressed (page buttons) keeps its pressed picture until released in code.

#include <QAbstractButton>
#include <QPixmap>

namespace kelvo::skin {

class TBitmapStateButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TBitmapStateButton(QWidget* parent = nullptr);

  // Sets the three pictures; a null hot or pressed picture falls back to the
  // normal one. The button takes the size of the first non-null picture unless
  // a fixed size was set.
  void setPictures(const QPixmap& normal, const QPixmap& hot, const QPixmap& pressed);
  // The skin pictures `name`, `name_hot` and `name_down` (the last two are
  // read when the button is first drawn hot or pressed: most buttons of a
  // window are never pointed at before it is closed).
  void setSkin(const QString& name);

  // Stays pressed after a click (a page button); setChecked releases it.
  void setStaysPressed(bool stays) { setCheckable(stays); }

  // Where the caption sits (centred by default; tiles put it under the icon).
  void setTextPlacement(Qt::Alignment alignment, QMargins margins) {
    textAlignment_ = alignment;
    textMargins_ = margins;
    update();
  }

  QSize sizeHint() const override;

 signals:
  // Left button released over the button (the popup buttons open here).
  void leftReleased();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Reads the hot and pressed pictures of the skin set by setSkin, if any.
  void ReadStatePictures() const;

  QPixmap normal_;
  mutable QPixmap hot_;
  mutable QPixmap pressed_;
  mutable QString pendingSkin_;  // setSkin's name until its state pictures are read
  bool hover_ = false;
  Qt::Alignment textAlignment_ = Qt::AlignCenter;
  QMargins textMargins_;
};

}  // namespace kelvo::skin
