#pragma once
// Small pieces the mapping editor's windows share: skinned text buttons, the
// close cross, titles, and the look of the pickers and choice buttons.

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "skin/bitmap_state_button.h"

namespace kelvo::editor_ui {

// A picture button of the skin with a caption (OK, Apply, add key, ...).
skin::TBitmapStateButton* MakeTextButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
// The small cross in a dialog's top right corner.
skin::TBitmapStateButton* MakeCloseButton(QWidget* parent, const char* name, QRect geometry);
// A label in the skin's "norixlabelstyle"; `pixelSize` 0 keeps the house size.
QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, int pixelSize = 0);
// A dialog's title at its top left.
QLabel* MakeTitle(QWidget* parent, const QString& text, QRect geometry);

// The style of the mapping page's pickers: a dark field with a thin edge that
// lights up under the pointer and darkens while pressed.
QString PickerStyleSheet();

// A choice of the mouse action editor drawn in code: a rounded area that
// shows hover and pressed states, with an optional arrow pointing
// `arrowAngle` degrees clockwise from up (negative: no arrow).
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

}  // namespace kelvo::editor_ui
