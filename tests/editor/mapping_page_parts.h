#pragma once
// The mapping page's parts as the tests reach them: a hot spot by its
// number, a picker by the slot it edits (its "Tag"), by the names and
// properties the page gives them.

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "skin/bitmap_state_button.h"

namespace kelvo::test {

// Hot spot `number` (0..28) of the page, wherever a layout placed it.
inline skin::TBitmapStateButton* HotSpot(const QWidget& page, int number) {
  return page.findChild<skin::TBitmapStateButton*>(QStringLiteral("hotspot%1").arg(number));
}

// The picker of slot `slot`; null when the page has none for it.
inline QPushButton* Picker(const QWidget& page, int slot) {
  for (QPushButton* pb : page.findChildren<QPushButton*>()) {
    const QVariant tag = pb->property("Tag");
    if (tag.isValid() && tag.toInt() == slot) return pb;
  }
  return nullptr;
}

}  // namespace kelvo::test
