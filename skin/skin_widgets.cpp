/*
 * Builds the skin's controls on two base makers: the text and close buttons go through MakeButton,
 * titles through MakeLabel. The parent passed in owns and deletes the new control; with a null
 * parent that falls to the caller.
 */
#include "skin/skin_widgets.h"

#include <QCoreApplication>

#include "skin/skin_style.h"

namespace kelvo::skin {

TBitmapStateButton* MakeButton(QWidget* parent, const char* name, const char* skinName, QRect geometry,
                               const QString& text) {
  auto* b = new TBitmapStateButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setSkin(QString::fromLatin1(skinName));
  b->setGeometry(geometry);
  if (!text.isEmpty()) b->setText(text);
  return b;
}

TBitmapStateButton* MakeTextButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  return MakeButton(parent, name, "btn_text", geometry, text);
}

TBitmapStateButton* MakeCloseButton(QWidget* parent, const char* name, QRect geometry) {
  auto* b = MakeButton(parent, name, "btn_cross", geometry);
  b->setToolTip(QCoreApplication::translate("kelvo::skin", "关闭"));
  return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, int pixelSize) {
  auto* label = new QLabel(text, parent);
  ApplyStyle(label, QStringLiteral("norixlabelstyle"));
  if (pixelSize > 0) {
    // Starting from the house font keeps its families; setPixelSize then replaces the point size.
    QFont f = HouseFont();
    f.setPixelSize(pixelSize);
    label->setFont(f);
  }
  label->setGeometry(geometry);
  return label;
}

QLabel* MakeTitle(QWidget* parent, const QString& text, QRect geometry) {
  auto* title = MakeLabel(parent, text, geometry, 15);
  title->setObjectName(QStringLiteral("Label1"));
  // Presses pass through to the window below, so a drag can start on the title's text too.
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  return title;
}

}  // namespace kelvo::skin
