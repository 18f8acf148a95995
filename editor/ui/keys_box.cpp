#include "editor/ui/keys_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSpinBox>

#include "editor/ui/qt_virtual_key.h"
#include "skin/colors.h"

namespace kelvo {

namespace {

constexpr int kKeyItemWidth = 80;
constexpr int kPauseItemWidth = 60;
// Spacing around an item: top 10, left 4, right 4, bottom 10.
constexpr int kItemTop = 10;
constexpr int kItemSide = 4;
constexpr int kItemBottom = 10;

// A key item: a rounded field with the key's name, lit when selected.
class TKeyItemWidget final : public QWidget {
 public:
  explicit TKeyItemWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::OpenHandCursor);
  }
  void setKeyText(const QString& text) {
    keyText_ = text;
    setToolTip(text);
    update();
  }
  QString keyText() const { return keyText_; }
  void setSelected(bool selected) {
    selected_ = selected;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hot = underMouse();
    QColor fill = selected_ ? skin::colors::kAccent : hot ? skin::colors::kChoiceHover : skin::colors::kChoice;
    painter.setPen(QPen(selected_ ? skin::colors::kAccentLight : skin::colors::kChoiceEdge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(selected_ ? skin::colors::kOnAccent : skin::colors::kText);
    // An item without a key yet invites the user to press one.
    // In the dialog's context: this small widget has no meta-object of its own.
    const QString shown = keyText_.isEmpty() ? QCoreApplication::translate("kelvo::TfrmKeySet", "按下按键") : keyText_;
    if (keyText_.isEmpty()) painter.setOpacity(0.6);
    const QString fitted = fontMetrics().elidedText(shown, Qt::ElideRight, width() - 8);
    painter.drawText(rect(), Qt::AlignCenter, fitted);
  }

 private:
  QString keyText_;
  bool selected_ = false;
};

// A pause item: the "number" box with its unit above a small clock.
class TPauseItemWidget final : public QWidget {
 public:
  explicit TPauseItemWidget(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::OpenHandCursor);
    number = new QSpinBox(this);
    number->setObjectName(QStringLiteral("number"));
    number->setRange(static_cast<int>(TKeyListModel::kMinPause), static_cast<int>(TKeyListModel::kMaxPause));
    number->setSingleStep(5);
    number->setButtonSymbols(QAbstractSpinBox::NoButtons);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number->setGeometry(2, 2, width() - 22, 20);
    number->setStyleSheet(skin::Sheet(
        u"QSpinBox { color: $text; background: $fieldDown; border: 1px solid $choiceEdge; border-radius: 3px;"
        " padding: 0 2px; }"
        "QSpinBox:focus { border-color: $accent; }"));
    unit = new QLabel(QStringLiteral("MS"), this);
    unit->setStyleSheet(skin::Sheet(u"color: $muted; background: transparent;"));
  }
  void setSelected(bool selected) {
    selected_ = selected;
    update();
  }
  QSpinBox* number;
  QLabel* unit;

 protected:
  void resizeEvent(QResizeEvent*) override {
    number->setGeometry(1, 1, width() - 20, 20);
    unit->setGeometry(width() - 18, 1, 18, 20);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected_ ? skin::colors::kAccent : skin::colors::kChoiceEdge, 1));
    painter.setBrush(skin::colors::kPauseItem);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // The clock under the number says what the number is.
    const QPointF c(width() / 2.0, 22 + (height() - 22) / 2.0);
    const qreal r = qMin<qreal>(6, (height() - 24) / 2.0);
    painter.setPen(QPen(skin::colors::kMuted, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r, r);
    painter.drawLine(c, c + QPointF(0, -r * 0.7));
    painter.drawLine(c, c + QPointF(r * 0.55, 0));
  }

 private:
  bool selected_ = false;
};

}  // namespace

TKeysBox::TKeysBox(TKeyListModel& model, QWidget* parent) : QScrollArea(parent), model_(model) {
  setObjectName(QStringLiteral("KeysBox"));
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(false);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(
      skin::Sheet(u"TKeysBox { background: $fieldDown; border: 1px solid $edge; border-radius: 4px; }"
                  "QScrollBar:horizontal { height: 8px; background: $strip; }"
                  "QScrollBar::handle:horizontal { background: $pickerEdge; border-radius: 3px; min-width: 20px; }"
                  "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"));
  strip_ = new QWidget;
  strip_->setObjectName(QStringLiteral("strip"));
  strip_->setStyleSheet(skin::Sheet(u"#strip { background: $strip; }"));
  setWidget(strip_);
  Layout();
}

QWidget* TKeysBox::itemWidget(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QSpinBox* TKeysBox::numberBox(int index) const {
  auto* pause = dynamic_cast<TPauseItemWidget*>(itemWidget(index));
  return pause != nullptr ? pause->number : nullptr;
}

void TKeysBox::Rebuild(int fadeIn) {
  for (QWidget* w : items_) w->deleteLater();
  items_.clear();
  const auto& items = model_.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    QWidget* w = nullptr;
    if (items[i].kind == TKeyItem::Kind::Key) {
      auto* key = new TKeyItemWidget(strip_);
      key->setObjectName(QStringLiteral("CustomItem"));
      key->resize(kKeyItemWidth, 10);
      w = key;
    } else {
      auto* pause = new TPauseItemWidget(strip_);
      pause->setObjectName(QStringLiteral("sleeplistboxitemstyle"));
      pause->resize(kPauseItemWidth, 10);
      pause->number->setValue(static_cast<int>(items[i].pause));
      // A click lands on the number box's text field, inside the box.
      pause->number->installEventFilter(this);
      for (QWidget* part : pause->number->findChildren<QWidget*>()) part->installEventFilter(this);
      connect(pause->number, &QSpinBox::valueChanged, this,
              [this, pause](int value) { model_.SetPause(IndexOf(pause), value); });
      w = pause;
    }
    w->installEventFilter(this);
    items_.push_back(w);
    w->show();
    if (static_cast<int>(i) == fadeIn) {
      // A new item fades in over half a second.
      auto* effect = new QGraphicsOpacityEffect(w);
      effect->setOpacity(0);
      w->setGraphicsEffect(effect);
      auto* fade = new QPropertyAnimation(effect, "opacity", w);
      fade->setDuration(500);
      fade->setStartValue(0.0);
      fade->setEndValue(1.0);
      fade->setEasingCurve(QEasingCurve::Linear);
      // The effect goes when done: it would blur the item's text otherwise.
      connect(fade, &QPropertyAnimation::finished, w, [w] { w->setGraphicsEffect(nullptr); });
      fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
  }
  Layout();
  Refresh();
}

void TKeysBox::Refresh() {
  const auto& items = model_.Items();
  const auto selected = model_.Selected();
  for (std::size_t i = 0; i < items_.size() && i < items.size(); ++i) {
    const bool isSelected = selected && *selected == static_cast<int>(i);
    if (auto* key = dynamic_cast<TKeyItemWidget*>(items_[i])) {
      key->setKeyText(QString::fromStdString(items[i].keyText));
      key->setSelected(isSelected);
    } else if (auto* pause = dynamic_cast<TPauseItemWidget*>(items_[i])) {
      pause->setSelected(isSelected);
    }
  }
}

void TKeysBox::Layout() {
  // The scroll bar, when shown, takes its height from the bottom spacing.
  const QScrollBar* bar = horizontalScrollBar();
  const int barHeight = bar != nullptr && bar->isVisible() ? bar->height() : 0;
  const int itemHeight = qMax(24, height() - kItemTop - qMax(kItemBottom, barHeight + 2));
  int x = 0;
  for (QWidget* w : items_) {
    x += kItemSide;
    w->setGeometry(x, kItemTop, w->width(), itemHeight);
    x += w->width() + kItemSide;
  }
  strip_->resize(qMax(x, viewport()->width()), qMax(1, viewport()->height()));
}

void TKeysBox::ScrollTo(int index) {
  QWidget* w = itemWidget(index);
  QScrollBar* bar = horizontalScrollBar();
  if (w == nullptr || bar == nullptr) return;
  ensureWidgetVisible(w, kItemSide, 0);
}

int TKeysBox::IndexOf(const QObject* object) const {
  // The item itself or any part of it (the number box, its text field).
  for (; object != nullptr && object != strip_; object = object->parent()) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == object) return static_cast<int>(i);
    }
  }
  return -1;
}

int TKeysBox::DropIndex(int stripX) const {
  // The place among the other items whose middle lies left of the drop point.
  int target = 0;
  for (int i = 0; i < count(); ++i) {
    if (i == pressed_) continue;
    const QRect g = items_[static_cast<std::size_t>(i)]->geometry();
    if (g.center().x() < stripX) ++target;
  }
  return target;
}

bool TKeysBox::event(QEvent* event) {
  // Tab is a key to capture here, not a move to the next control.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  const bool handled = QScrollArea::event(event);
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Layout();
  return handled;
}

void TKeysBox::keyPressEvent(QKeyEvent* event) {
  // Only the list's own capture writes key items. A key typed into a pause's
  // number box that the box does not use (Enter, Shift, Ctrl) comes up here
  // too: it belongs to the box, never to the selected key item.
  if (const QWidget* focused = window()->focusWidget();
      focused != nullptr && focused != this && isAncestorOf(focused)) {
    event->ignore();
    return;
  }
  model_.KeyDown(VirtualKeyOf(*event), ShiftStateOf(*event));
  Refresh();
  if (const auto selected = model_.Selected()) ScrollTo(*selected);
  event->accept();
}

bool TKeysBox::eventFilter(QObject* watched, QEvent* event) {
  const int index = IndexOf(watched);
  if (index < 0) return QScrollArea::eventFilter(watched, event);
  // The number box and its parts take their own clicks and drags.
  const bool onNumber = watched != items_[static_cast<std::size_t>(index)];
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      model_.Select(index);
      Refresh();
      pressed_ = index;
      pressPos_ = strip_->mapFromGlobal(mouse->globalPosition().toPoint());
      dragging_ = false;
      if (!onNumber) {
        setFocus(Qt::MouseFocusReason);
        return true;
      }
      break;
    }
    case QEvent::MouseMove: {
      if (pressed_ < 0 || onNumber) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint pos = strip_->mapFromGlobal(mouse->globalPosition().toPoint());
      if (!dragging_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) dragging_ = true;
      if (dragging_) {
        // The dragged item follows the pointer along the row.
        QWidget* w = items_[static_cast<std::size_t>(pressed_)];
        w->raise();
        w->move(qBound(0, pos.x() - w->width() / 2, strip_->width() - w->width()), w->y());
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (pressed_ < 0) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int from = pressed_;
      const bool dropped = dragging_;
      pressed_ = -1;
      dragging_ = false;
      if (dropped) {
        const QPoint pos = strip_->mapFromGlobal(mouse->globalPosition().toPoint());
        pressed_ = from;
        const int to = DropIndex(pos.x());
        pressed_ = -1;
        model_.Move(from, to);
        Rebuild();
        return true;
      }
      if (onNumber) break;
      return true;
    }
    default:
      break;
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace kelvo
