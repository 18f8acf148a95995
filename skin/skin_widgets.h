#pragma once
// The small makers every window uses for its skinned controls: picture
// buttons with or without a caption, the close cross, labels and titles;
// and the size of the pages the function window hosts.

#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

#include "skin/bitmap_state_button.h"

namespace kelvo::skin {

// The function window's page area: every page it hosts has this size.
inline constexpr QSize kPageSize{753, 494};

// A picture button of the skin's pictures `skinName` (see
// TBitmapStateButton::setSkin) named `name` at `geometry`, with `text` as
// its caption unless empty.
TBitmapStateButton* MakeButton(QWidget* parent, const char* name, const char* skinName, QRect geometry,
                               const QString& text = {});
// A button of the skin's "btn_text" with a caption (OK, Apply, add key, ...).
TBitmapStateButton* MakeTextButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
// The small cross in a dialog's top right corner.
TBitmapStateButton* MakeCloseButton(QWidget* parent, const char* name, QRect geometry);
// A label in the skin's "norixlabelstyle"; `pixelSize` for headings (the
// skin's sizes are pixels), 0 keeps the house size.
QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, int pixelSize = 0);
// A dialog's title at its top left; it is part of the background the
// window is dragged by.
QLabel* MakeTitle(QWidget* parent, const QString& text, QRect geometry);

}  // namespace kelvo::skin
