#include "skin/skin_style.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include "skin/path_text.h"
#include "skin/skin_pictures.h"

namespace kelvo::skin {

QString StyleSheet(const QString& name) {
  if (name == QLatin1String("logo")) {
    return QStringLiteral(
        "QLabel, QToolButton { color: #e8eef4; font-size: 13pt; font-weight: bold;"
        " background: transparent; border: none; }");
  }
  if (name == QLatin1String("norixlabelstyle")) {
    return QStringLiteral("QLabel { color: #c9d6e3; background: transparent; }");
  }
  if (name == QLatin1String("heading")) {
    return QStringLiteral("QLabel { color: #e8eef4; font-size: 14pt; background: transparent; }");
  }
  if (name == QLatin1String("gridstyle")) {
    return QStringLiteral(
        "QTableWidget { background: #1b2838; color: #e8eef4; border: 1px solid #2c3e55;"
        " gridline-color: transparent; }"
        "QHeaderView::section { background: #24364d; color: #93a4b8; border: none;"
        " padding: 2px 6px; }");
  }
  if (name == QLatin1String("listbox")) {
    return QStringLiteral("QListWidget { background: #1b2838; color: #e8eef4; border: 1px solid #2c3e55; }");
  }
  if (name == QLatin1String("hint")) {
    return QStringLiteral("QLabel { color: #93a4b8; background: transparent; }");
  }
  if (name == QLatin1String("joyname")) {
    return QStringLiteral("QLabel { color: #2ec4d6; font-size: 12pt; font-weight: bold; background: transparent; }");
  }
  return {};
}

void ApplyStyle(QWidget* widget, const QString& name) {
  if (widget != nullptr) widget->setStyleSheet(StyleSheet(name));
}

QFont HouseFont(int pointSize) {
  QFont font;
#ifdef Q_OS_WIN
  font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
#else
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"), QStringLiteral("Noto Sans")});
#endif
  font.setPointSize(pointSize);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void ApplyHouseStyle(QApplication& app) {
  app.setStyle(QStringLiteral("Fusion"));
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
  app.setStyleSheet(
      QStringLiteral(
          "QCheckBox, QRadioButton { color: #e8eef4; background: transparent; spacing: 6px; }"
          "QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; }"
          "QCheckBox::indicator { border: 1px solid #5d7592; border-radius: 3px; background: #1b2838; }"
          "QCheckBox::indicator:checked { background: #2ec4d6; border-color: #2ec4d6; image: url(%1); }"
          "QRadioButton::indicator { border: 1px solid #5d7592; border-radius: 7px; background: #1b2838; }"
          "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
          " stop:0 #2ec4d6, stop:0.55 #2ec4d6, stop:0.6 #1b2838); border-color: #2ec4d6; }"
          "QMenu { background: #202f45; color: #e8eef4; border: 1px solid #2c3e55; padding: 4px 0; }"
          "QMenu::item { padding: 5px 24px 5px 26px; min-width: 72px; }"
          "QMenu::item:selected { background: #2ec4d6; color: #172233; }"
          "QMenu::separator { height: 1px; background: #2c3e55; margin: 3px 6px; }"
          // Scroll bars, list views and their empty parts in the skin's colours,
          // never the default grey.
          "QScrollBar:vertical { background: #1b2838; width: 10px; margin: 0; border: none; }"
          "QScrollBar:horizontal { background: #1b2838; height: 10px; margin: 0; border: none; }"
          "QScrollBar::handle { background: #3a5070; border-radius: 4px; margin: 1px; }"
          "QScrollBar::handle:hover { background: #4f6a8f; }"
          "QScrollBar::handle:vertical { min-height: 24px; }"
          "QScrollBar::handle:horizontal { min-width: 24px; }"
          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
          "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
          "QAbstractScrollArea::corner { background: #1b2838; }"
          "QTableCornerButton::section { background: #24364d; border: none; }"
          "QHeaderView { background: #24364d; }"
          // Message boxes: room for a path on one line, no stock icons on the buttons.
          "QMessageBox QLabel#qt_msgbox_informativelabel { min-width: 340px; }"
          "QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }")
          .arg(tick));
}

}  // namespace kelvo::skin
