#pragma once
// The skin's named styles ("logo", "norixlabelstyle", "gridstyle", ...) as
// Qt style sheets, the pickers' style, and the house font (the palette is in
// colors.h).

#include <QFont>
#include <QString>

#include "skin/colors.h"

class QApplication;
class QWidget;

namespace kelvo::skin {

// The style sheet of a named style; empty for an unknown name.
QString StyleSheet(const QString& name);

// Gives `widget` the named style.
void ApplyStyle(QWidget* widget, const QString& name);

// The mapping pages' pickers (push buttons): a dark field with a thin edge
// that lights up under the pointer and darkens while pressed.
QString PickerStyleSheet();
// The same look for pickers that are combo boxes (the 360 page), with the
// skin's arrow and a list that opens below the field.
QString ComboPickerStyleSheet();
// The skin's drop-down arrow for the combo boxes under a style sheet, which
// hides the platform's own arrow.
QString ComboArrowStyleSheet();

// The house font: a CJK face that ships with the system (Microsoft YaHei on
// Windows, Noto Sans CJK elsewhere), at `pointSize`.
QFont HouseFont(int pointSize = 9);

// Palette, font and the default look of labels, check boxes and radio buttons.
void ApplyHouseStyle(QApplication& app);

}  // namespace kelvo::skin
