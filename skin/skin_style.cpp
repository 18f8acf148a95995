/*
 * Turns skin colours and pictures into Qt style sheets, fonts and a palette. The $ words in the
 * templates are no Qt syntax, so each such text goes through Sheet before Qt sees it, while
 * picture paths are added outside Sheet. ApplyHouseStyle sets the look of the whole application;
 * ApplyStyle and the picker sheets then refine single widgets, whose own sheet wins over the
 * application's where both set the same property.
 */
#include "skin/skin_style.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <string>

#include "platform/system_conventions.h"
#include "skin/path_text.h"
#include "skin/skin_pictures.h"

namespace kelvo::skin {

// Names are compared exactly, so "Logo" does not find "logo". The selectors name widget types: a
// sheet put on a widget of another type, say "hint" on a push button, changes nothing in that
// widget itself.
QString StyleSheet(const QString& name) {
  if (name == QLatin1String("logo")) {
    return Sheet(
        u"QLabel, QToolButton { color: $text; font-size: 13pt; font-weight: bold;"
        " background: transparent; border: none; }");
  }
  // Carries no font size: one in a style sheet would win over the pixel size that MakeLabel sets
  // with setFont.
  if (name == QLatin1String("norixlabelstyle")) {
    return Sheet(u"QLabel { color: $label; background: transparent; }");
  }
  if (name == QLatin1String("dialogheading")) {
    return Sheet(u"QLabel { color: $text; font-weight: bold; background: transparent; }");
  }
  if (name == QLatin1String("heading")) {
    return Sheet(u"QLabel { color: $text; font-size: 14pt; background: transparent; }");
  }
  // The transparent grid lines hide the lines between cells, while the border still frames the
  // table as a whole.
  if (name == QLatin1String("gridstyle")) {
    return Sheet(
        u"QTableWidget { background: $field; color: $text; border: 1px solid $edge;"
        " gridline-color: transparent; }"
        "QHeaderView::section { background: $header; color: $muted; border: none;"
        " padding: 2px 6px; }");
  }
  if (name == QLatin1String("listbox")) {
    return Sheet(u"QListWidget { background: $field; color: $text; border: 1px solid $edge; }");
  }
  if (name == QLatin1String("hint")) {
    return Sheet(u"QLabel { color: $muted; background: transparent; }");
  }
  if (name == QLatin1String("joyname")) {
    return Sheet(u"QLabel { color: $accent; font-size: 12pt; font-weight: bold; background: transparent; }");
  }
  // Through ApplyStyle an unknown name therefore clears the widget's own sheet, leaving it with
  // the look it inherits.
  return {};
}

// Replaces the widget's whole sheet rather than adding to it, so of two names applied in turn only
// the second counts. A null widget is ignored.
void ApplyStyle(QWidget* widget, const QString& name) {
  if (widget != nullptr) widget->setStyleSheet(StyleSheet(name));
}

// A pressed button is usually under the pointer too, so both state rules match. They are equally
// specific and the later one wins, which is why the pressed rule has to stay below the hover rule.
QString PickerStyleSheet() {
  return Sheet(
      u"QPushButton { color: $text; background: $field; border: 1px solid $pickerEdge; border-radius: 4px;"
      " padding: 0 4px; text-align: center; }"
      "QPushButton:hover { border-color: $accent; background: $fieldHover; }"
      "QPushButton:pressed { background: $fieldDown; border-color: $accent; }"
      "QPushButton::menu-indicator { image: none; width: 0; }");
}

// The arrow's rule is joined on after Sheet has run, so a $ in the picture's path is left as it
// is. The drop-down list is a view of its own and needs its own colours in the last part.
QString ComboPickerStyleSheet() {
  // combobox-popup 0 makes the list open below the field instead of over it.
  return Sheet(
             u"QComboBox { combobox-popup: 0; color: $text; background: $field; border: 1px solid $pickerEdge;"
             " border-radius: 4px; padding: 0 4px; }"
             "QComboBox:hover { border-color: $accent; background: $fieldHover; }"
             "QComboBox::drop-down { border: none; width: 16px; }") +
         ComboArrowStyleSheet() +
         Sheet(
             u"QComboBox QAbstractItemView { color: $text; background: $field; border: 1px solid $pickerEdge;"
             " selection-background-color: $accent; selection-color: $onAccent; outline: none; }");
}

// The path needs forward slashes because a backslash starts an escape in a style sheet:
// C:\skin\combo_arrow.png goes in as C:/skin/combo_arrow.png.
QString ComboArrowStyleSheet() {
  const QString arrow = QDir::fromNativeSeparators(ToQString(PictureFolder() / "combo_arrow.png"));
  return QStringLiteral("QComboBox::down-arrow { image: url(%1); width: 10px; height: 6px; }").arg(arrow);
}

QFont HouseFont(int pointSize) {
  QFont font;
  QStringList families;
  // The order matters: Qt tries the families from first to last, so the platform's list has to
  // start with the preferred one.
  for (const std::string& family : platform::ChineseUiFontFamilies()) families << QString::fromStdString(family);
  font.setFamilies(families);
  font.setPointSize(pointSize);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void ApplyHouseStyle(QApplication& app) {
  app.setStyle(QStringLiteral("Fusion"));
  // setColor without a colour group covers active, inactive and disabled alike, so in these roles
  // the palette does not dim a disabled control.
  QPalette pal;
  pal.setColor(QPalette::Window, colors::kBackground);
  pal.setColor(QPalette::WindowText, colors::kText);
  pal.setColor(QPalette::Base, colors::kPanel);
  pal.setColor(QPalette::Text, colors::kText);
  pal.setColor(QPalette::Button, colors::kPanel);
  pal.setColor(QPalette::ButtonText, colors::kText);
  pal.setColor(QPalette::Highlight, colors::kAccent);
  pal.setColor(QPalette::HighlightedText, colors::kBackground);
  app.setPalette(pal);
  app.setFont(HouseFont());
  // The tick is a picture of the skin (a style sheet draws no mark of its own).
  const QString tick = QDir::fromNativeSeparators(ToQString(PictureFolder() / "check_tick.png"));
  // The tick's path goes in after Sheet, at %1, which must stay the only % followed by a digit in
  // this text, or arg would fill the wrong place. The radio dot is a gradient: in the 14-pixel box
  // a radius of 0.5 is 7 pixels, so the accent fills 0.55 * 7, about 3.9 pixels from the centre,
  // and has faded into the field colour at 0.6 * 7 = 4.2.
  app.setStyleSheet(
      Sheet(u"QCheckBox, QRadioButton { color: $text; background: transparent; spacing: 6px; }"
            "QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; }"
            "QCheckBox::indicator { border: 1px solid $indicatorEdge; border-radius: 3px; background: $field; }"
            "QCheckBox::indicator:checked { background: $accent; border-color: $accent; image: url(%1); }"
            "QRadioButton::indicator { border: 1px solid $indicatorEdge; border-radius: 7px; background: $field; }"
            "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
            " stop:0 $accent, stop:0.55 $accent, stop:0.6 $field); border-color: $accent; }"
            "QMenu { background: $panel; color: $text; border: 1px solid $edge; padding: 4px 0; }"
            "QMenu::item { padding: 5px 24px 5px 26px; min-width: 72px; }"
            "QMenu::item:selected { background: $accent; color: $background; }"
            "QMenu::separator { height: 1px; background: $edge; margin: 3px 6px; }"
            // Scroll bars, list views and their empty parts in the skin's colours,
            // never the default grey.
            "QScrollBar:vertical { background: $field; width: 10px; margin: 0; border: none; }"
            "QScrollBar:horizontal { background: $field; height: 10px; margin: 0; border: none; }"
            "QScrollBar::handle { background: $editEdge; border-radius: 4px; margin: 1px; }"
            "QScrollBar::handle:hover { background: $edgeHover; }"
            "QScrollBar::handle:vertical { min-height: 24px; }"
            "QScrollBar::handle:horizontal { min-width: 24px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
            "QAbstractScrollArea::corner { background: $field; }"
            "QTableCornerButton::section { background: $header; border: none; }"
            "QHeaderView { background: $header; }"
            // Message boxes: room for a path on one line, no stock icons on the buttons.
            "QMessageBox QLabel#qt_msgbox_informativelabel { min-width: 340px; }"
            "QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }")
          .arg(tick));
}

}  // namespace kelvo::skin
