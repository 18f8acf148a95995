/*
 * Paints the game cards and places them in a scrolling grid. A card keeps its own hover and
 * selection flags; either one shows the delete control, and a change repaints the card. The list
 * holds no array of its own: lookup, selection and layout walk the direct children of the content
 * widget, so child order is grid order. Realign places the visible cards and sizes the content. A
 * resize runs it, but adding, hiding or removing a card does not, so the caller runs it after such
 * a change.
 */
#include "games/ui/game_list_box.h"

#include <QEnterEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"

namespace kelvo {

using skin::TBitmapStateButton;

namespace {

// List padding: 5 left, 5 top, 5 right, 0 bottom.
constexpr int kPadLeft = 5;
constexpr int kPadTop = 5;
constexpr int kPadRight = 5;
constexpr int kColumns = 4;

}  // namespace

TGameListItem::TGameListItem(TGameItemValues values, QPixmap icon, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), icon_(std::move(icon)) {
  setObjectName(QStringLiteral("gameitem"));
  setFixedSize(kWidth, kHeight);
  setToolTip(values_.name);
  delete_ = new TBitmapStateButton(this);
  delete_->setObjectName(QStringLiteral("delete"));
  delete_->setSkin(QStringLiteral("btn_delete"));
  // Left edge at 180 - 16 - 6 = 158, two pixels past the end of nameArea.
  delete_->setGeometry(kWidth - 16 - 6, 6, 16, 16);
  delete_->setToolTip(tr("删除"));
  delete_->hide();
}

QAbstractButton* TGameListItem::deleteControl() const { return delete_; }

void TGameListItem::setSelected(bool selected) {
  // Select calls this on every card, so only those whose state changes are repainted.
  if (selected_ == selected) return;
  selected_ = selected;
  ShowDelete();
  update();
}

void TGameListItem::ShowDelete() {
  delete_->setVisible(hover_ || selected_);
  delete_->raise();
}

void TGameListItem::enterEvent(QEnterEvent* event) {
  hover_ = true;
  ShowDelete();
  update();
  QWidget::enterEvent(event);
}

void TGameListItem::leaveEvent(QEvent* event) {
  hover_ = false;
  ShowDelete();
  update();
  QWidget::leaveEvent(event);
}

void TGameListItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the thicker selected edge, which would otherwise be cut off at the
  // widget's border.
  const QRectF panel = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
  QColor fill = skin::colors::kPanel;
  if (hover_) fill = fill.lighter(118);
  const QColor edge = selected_ ? skin::colors::kAccent : skin::colors::kEdge;
  painter.setPen(QPen(edge, selected_ ? 1.6 : 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(panel, 6, 6);

  const QRect iconArea(9, (kHeight - kIconSize) / 2, kIconSize, kIconSize);
  if (!icon_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Small icons are enlarged too: 32 by 16 becomes 56 by 28, centred in the square.
    const QSize fitted = icon_.deviceIndependentSize().toSize().scaled(iconArea.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(iconArea.center());
    painter.drawPixmap(target, icon_);
  }

  const int textLeft = nameArea().left();
  painter.setFont(nameFont());
  painter.setPen(skin::colors::kText);
  painter.drawText(nameArea(), Qt::AlignLeft | Qt::AlignVCenter, shownName());
  painter.setFont(font());
  painter.setPen(skin::colors::kMuted);
  painter.drawText(QRect(textLeft, 40, kWidth - textLeft - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   GameTypeText(values_.gameType));
}

QRect TGameListItem::nameArea() const {
  // Right of the icon, clear of the delete control.
  const int left = 9 + kIconSize + 9;
  // The text starts at 9 + 56 + 9 = 74 and is 180 - 74 - 24 = 82 wide, ending at 156.
  return {left, 14, kWidth - left - 24, 24};
}

QFont TGameListItem::nameFont() const {
  QFont bold = font();
  bold.setBold(true);
  return bold;
}

QString TGameListItem::shownName() const {
  // Measured in the bold font that paintEvent draws with; the plain font would give a width that
  // does not match.
  return QFontMetrics(nameFont()).elidedText(values_.name, Qt::ElideRight, nameArea().width());
}

TGameListBox::TGameListBox(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("ListBox1"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  // Realign sets the content's size itself, so the scroll area must not stretch it.
  setWidgetResizable(false);
  setStyleSheet(
      skin::Sheet(u"QScrollArea#ListBox1 { background: $field; border: 1px solid $edge;"
                  " border-radius: 6px; }"));
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("ListBox1Content"));
  content->setAttribute(Qt::WA_StyledBackground);
  content->setStyleSheet(skin::Sheet(u"QWidget#ListBox1Content { background: $field; }"));
  setWidget(content);
}

QList<TGameListItem*> TGameListBox::items() const {
  return content()->findChildren<TGameListItem*>(Qt::FindDirectChildrenOnly);
}

TGameListItem* TGameListBox::ItemAt(QPointF point) const {
  for (TGameListItem* item : items()) {
    // Asks about visibility relative to the content, so the answer holds even while the page
    // itself is not shown.
    if (item->isVisibleTo(content()) && item->geometry().contains(point.toPoint())) return item;
  }
  return nullptr;
}

TGameListItem* TGameListBox::selectedItem() const {
  for (TGameListItem* item : items()) {
    if (item->selected()) return item;
  }
  return nullptr;
}

void TGameListBox::Select(TGameListItem* item) {
  for (TGameListItem* each : items()) each->setSelected(each == item);
}

void TGameListBox::Realign() {
  // The same columns whether the scroll bar shows or not.
  const int inner = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - kPadLeft - kPadRight;
  // An inner width of 800 gives a pitch of 200, with each card centred in it by 10 pixels. Below
  // 720 the pitch stays at 180, so cards never overlap.
  const int pitch = std::max(TGameListItem::kWidth, inner / kColumns);
  int index = 0;
  for (TGameListItem* item : items()) {
    if (!item->isVisibleTo(content())) continue;
    const int column = index % kColumns;
    const int row = index / kColumns;
    item->move(kPadLeft + column * pitch + (pitch - TGameListItem::kWidth) / 2, kPadTop + row * TGameListItem::kHeight);
    ++index;
  }
  // Rounds up: 5 visible cards make (5 + 3) / 4 = 2 rows, and none make 0. The content is then at
  // least as high as the viewport, so its background fills a short list.
  const int rows = (index + kColumns - 1) / kColumns;
  content()->resize(viewport()->width(), std::max(viewport()->height(), kPadTop + rows * TGameListItem::kHeight));
}

void TGameListBox::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Realign();
}

}  // namespace kelvo
