#pragma once
// The skin's named styles ("logo", "norixlabelstyle", "gridstyle", ...) as
// Qt style sheets, and the house palette and font.

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QWidget;

namespace kelvo::skin {

namespace colors {
inline const QColor kBackground{0x17, 0x22, 0x33};
inline const QColor kPanel{0x20, 0x2f, 0x45};
inline const QColor kAccent{0x2e, 0xc4, 0xd6};
inline const QColor kText{0xe8, 0xee, 0xf4};
inline const QColor kMuted{0x93, 0xa4, 0xb8};
}  // namespace colors

// The style sheet of a named style; empty for an unknown name.
QString StyleSheet(const QString& name);

// Gives `widget` the named style.
void ApplyStyle(QWidget* widget, const QString& name);

// The house font: a CJK face that ships with the system (Microsoft YaHei on
// Windows, Noto Sans CJK elsewhere), at `pointSize`.
QFont HouseFont(int pointSize = 9);

// Palette, font and the default look of labels, check boxes and radio buttons.
void ApplyHouseStyle(QApplication& app);

}  // namespace kelvo::skin
