#include "games/ui/game_strip.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <system_error>
#include <utility>

#include "games/game_list.h"
#include "skin/skin_style.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {
constexpr int kAnimationMs = 150;
}  // namespace

// ---- one button

TGameButton::TGameButton(TGameItemValues values, QWidget* parent)
    : QAbstractButton(parent), values_(std::move(values)), grow_(this, "buttonWidth"), shrink_(this, "buttonWidth") {
  setObjectName(QStringLiteral("gamebutton"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setText(values_.name);
  setToolTip(values_.name);
  resize(kWidth, kHeight);
  grow_.setDuration(kAnimationMs);
  grow_.setEndValue(kHoverWidth);
  shrink_.setDuration(kAnimationMs);
  shrink_.setEndValue(kWidth);
}

void TGameButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TGameButton::setButtonWidth(int width) {
  if (width == this->width()) return;
  resize(width, height());
  emit widthChanged();
}

void TGameButton::enterEvent(QEnterEvent* event) {
  // Each animation starts where the other left the width.
  shrink_.stop();
  grow_.setStartValue(width());
  grow_.start();
  QAbstractButton::enterEvent(event);
}

void TGameButton::leaveEvent(QEvent* event) {
  grow_.stop();
  shrink_.setStartValue(width());
  shrink_.start();
  QAbstractButton::leaveEvent(event);
}

void TGameButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit doubleClicked();
    event->accept();
    return;
  }
  QAbstractButton::mouseDoubleClickEvent(event);
}

void TGameButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture fills the button (its size follows the width animation);
  // the name lies on a band across its foot.
  const int side = std::min(width(), height()) - 4;
  const QRect area((width() - side) / 2, 2, side, side);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(area), 8, 8);
  painter.setClipPath(clip);
  painter.fillRect(area, skin::colors::kPanel);
  if (!picture_.isNull()) {
    const QSize fitted = picture_.deviceIndependentSize().toSize().scaled(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(area.center());
    painter.drawPixmap(target, picture_);
  }
  const QRect band(area.left(), area.bottom() - 16, area.width(), 17);
  painter.fillRect(band, skin::colors::kStripShade);
  QFont small = font();
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
  painter.setFont(small);
  painter.setPen(skin::colors::kText);
  painter.drawText(band.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, band.width() - 6));
  painter.setClipping(false);
  if (underMouse()) {
    painter.setPen(QPen(skin::colors::kAccent, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(area).adjusted(0.7, 0.7, -0.7, -0.7), 8, 8);
  }
}

// ---- the strip

TGameStrip::TGameStrip(MessageTarget& mainWindow, QWidget* parent) : QWidget(parent), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("gameStrip"));
  Container_ = new QWidget(this);
  Container_->setObjectName(QStringLiteral("Container"));
  Container_->resize(0, height());
}

QList<TGameButton*> TGameStrip::buttons() const {
  return Container_->findChildren<TGameButton*>(Qt::FindDirectChildrenOnly);
}

void TGameStrip::SetGameList(const TGameList* games) {
  games_ = games;
  RefreshGameStrip();
}

void TGameStrip::receive(const TMessage& message) {
  if (message.id == WM_GAMES_CHANGED) RefreshGameStrip();
}

void TGameStrip::AddGameButton(const QString& name, const fs::path& image, const fs::path& exe, const QString& script,
                               std::int32_t gameType) {
  std::error_code ec;
  if (exe.empty() || !fs::is_regular_file(exe, ec)) return;  // a game that cannot start gets no button
  auto* button = new TGameButton(TGameItemValues{name, exe, gameType, script}, Container_);
  const int pixels = static_cast<int>(TGameButton::kHoverWidth * devicePixelRatioF());
  QPixmap picture;
  if (!image.empty()) picture = LoadGamePicture(image, pixels);
  if (picture.isNull()) picture = GameIcon(icons, exe, pixels);
  button->setPicture(picture);
  connect(button, &TGameButton::widthChanged, this, &TGameStrip::Relayout);
  connect(button, &TGameButton::doubleClicked, this,
          [this, button] { mainWindow_.send(StartGameMessage(button->values())); });
  button->show();
  // A rebuild lays the strip out once, after its last button.
  if (!rebuilding_) {
    Relayout();
    emit stripChanged();
  }
}

void TGameStrip::ClearGameStrip() {
  const QList<TGameButton*> all = buttons();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    // A button may be inside its own double-click when the strip empties.
    (*it)->hide();
    (*it)->setParent(nullptr);
    (*it)->deleteLater();
  }
  // The container keeps its width.
  emit stripChanged();
}

void TGameStrip::RefreshGameStrip() {
  ClearGameStrip();
  if (games_ == nullptr) return;
  rebuilding_ = true;
  for (int i = 0; i < games_->Count(); ++i) {
    const R_Game* game = games_->GetItem(i);
    AddGameButton(QString::fromStdString(game->rf_Name), GamePath(game->rf_Image), GamePath(game->rf_FileName),
                  QString::fromStdString(game->rf_Script), game->rf_GameType);
  }
  rebuilding_ = false;
  Relayout();
  emit stripChanged();
}

void TGameStrip::Relayout() {
  // Left-aligned one after another; hidden buttons take no place. The
  // container is as wide as the buttons it shows.
  const int top = std::max(0, (height() - TGameButton::kHeight) / 2);
  int x = 0;
  for (TGameButton* button : buttons()) {
    if (!button->isVisibleTo(Container_)) continue;
    button->move(x, top);
    x += button->width();
  }
  // Emptied by ClearGameStrip, the container keeps its width.
  if (x > 0 || !buttons().isEmpty()) Container_->resize(x, height());
}

void TGameStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Container_->resize(Container_->width(), height());
  Relayout();
}

void TGameStrip::btnLeftClick() {
  const int W = width();
  const int C = Container_->width();
  int X = Container_->x();
  if (W >= C) return;
  if (W < C + X) {
    X -= kStep;
    if (C + X <= W) X = W - C;  // the strip's right end meets the right edge
  }
  Container_->move(X, 0);
}

void TGameStrip::btnRightClick() {
  const int W = width();
  const int C = Container_->width();
  int X = Container_->x();
  if (W >= C) return;
  if (X >= 0) return;
  X += kStep;
  if (X >= 0) X = 0;
  Container_->move(X, 0);
}

void TGameStrip::ShowType(std::int32_t gameType) {
  for (TGameButton* button : buttons()) button->setVisible(button->values().gameType == gameType);
  // The shown buttons start at the left edge.
  Container_->move(0, 0);
  Relayout();
}

void TGameStrip::btnWebgameClick() { ShowType(0); }
void TGameStrip::btnDJClick() { ShowType(1); }

}  // namespace kelvo
