#pragma once
// The games page's list: one item per game with its icon, name and type, four
// to a row, and the "delete" control of the item under the pointer or
// selected.

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QScrollArea>
#include <QWidget>

#include "games/ui/game_icons.h"

class QAbstractButton;

namespace kelvo {

namespace skin {
class TBitmapStateButton;
}

// One game of the list: its icon, name and type, and a "delete" control
// that shows while the pointer is over the item or the item is selected.
class TGameListItem final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 74;
  static constexpr int kIconSize = 56;

  TGameListItem(TGameItemValues values, QPixmap icon, QWidget* parent);

  const TGameItemValues& values() const { return values_; }
  // The name as the item shows it: whole, or elided to fit (the tooltip
  // holds the whole name).
  QString shownName() const;
  QAbstractButton* deleteControl() const;
  bool selected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ShowDelete();
  QRect nameArea() const;
  QFont nameFont() const;

  TGameItemValues values_;
  QPixmap icon_;
  skin::TBitmapStateButton* delete_ = nullptr;
  bool hover_ = false;
  bool selected_ = false;
};

// The list box: items four to a row, in the order they were added; hidden
// items take no place.
class TGameListBox final : public QScrollArea {
  Q_OBJECT

 public:
  explicit TGameListBox(QWidget* parent = nullptr);

  QWidget* content() const { return widget(); }
  // Every item, hidden ones included, in list order.
  QList<TGameListItem*> items() const;
  // The visible item under `point` (content coordinates), or null.
  TGameListItem* ItemAt(QPointF point) const;
  TGameListItem* selectedItem() const;
  void Select(TGameListItem* item);  // null clears the selection
  void Realign();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace kelvo
