#pragma once
// A choice of the mouse action editor drawn in code: a rounded area that
// shows hover and pressed states, with an optional arrow pointing
// `arrowAngle` degrees clockwise from up (negative: no arrow).

#include <QAbstractButton>

namespace kelvo {

class TChoiceButton final : public QAbstractButton {
  Q_OBJECT

 public:
  TChoiceButton(QWidget* parent, int arrowAngle, int radius);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int arrowAngle_;
  int radius_;
  bool hover_ = false;
};

}  // namespace kelvo
