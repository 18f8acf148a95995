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
#include "platform/run_program.h"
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

QRect TGameButton::pictureArea() const {
  // The picture above, the name on a band of its own below it, so that the
  // name never covers the picture; the picture grows with the width
  // animation as far as the band leaves room.
  const int side = std::min(width() - 4, height() - 2 - kCaptionHeight - 2);
  return {(width() - side) / 2, 2, side, side};
}

QRect TGameButton::captionArea() const { return {2, height() - kCaptionHeight - 1, width() - 4, kCaptionHeight}; }

QString TGameButton::shownCaption() const {
  QFont small = font();
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
  // Long names are elided where the band ends; the tooltip holds the whole.
  return QFontMetrics(small).elidedText(text(), Qt::ElideRight, captionArea().width() - 4);
}

void TGameButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect area = pictureArea();
  const QRect panel = area.united(captionArea());
  QPainterPath clip;
  clip.addRoundedRect(QRectF(panel), 8, 8);
  painter.setClipPath(clip);
  painter.fillRect(panel, skin::colors::kPanel);
  if (!picture_.isNull()) {
    const QSize fitted = picture_.deviceIndependentSize().toSize().scaled(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(area.center());
    painter.drawPixmap(target, picture_);
  }
  const QRect band = captionArea();
  painter.fillRect(band, skin::colors::kStripShade);
  QFont small = font();
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
  painter.setFont(small);
  painter.setPen(skin::colors::kText);
  painter.drawText(band.adjusted(2, 0, -2, 0), Qt::AlignCenter, shownCaption());
  painter.setClipping(false);
  if (underMouse()) {
    painter.setPen(QPen(skin::colors::kAccent, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(panel).adjusted(0.7, 0.7, -0.7, -0.7), 8, 8);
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
  // A game that cannot start gets no button; a Steam game's address can.
  if (exe.empty() || !platform::IsStartable(exe)) return;
  auto* button = new TGameButton(TGameItemValues{name, exe, gameType, script}, Container_);
  const int pixels = static_cast<int>(TGameButton::kHoverWidth * devicePixelRatioF());
  QPixmap picture;
  if (!image.empty()) picture = LoadGamePicture(image, pixels);
  if (picture.isNull()) picture = GameIcon(icons, exe, pixels);
  button->setPicture(picture);
  connect(button, &TGameButton::widthChanged, this, &TGameStrip::Relayout);
  connect(button, &TGameButton::doubleClicked, this, [this, button] {
    // A game that left the list is never started, even from a button that
    // has not gone yet: the strip shows the list again instead.
    if (!Listed(button->values())) {
      QMetaObject::invokeMethod(this, &TGameStrip::RefreshGameStrip, Qt::QueuedConnection);
      return;
    }
    mainWindow_.send(StartGameMessage(button->values()));
  });
  button->show();
  // A rebuild lays the strip out once, after its last button.
  if (!rebuilding_) {
    Relayout();
    emit stripChanged();
  }
}

bool TGameStrip::Listed(const TGameItemValues& values) const {
  if (games_ == nullptr) return true;  // a strip of buttons added by hand
  const std::string name = values.name.toStdString();
  for (int i = 0; i < games_->Count(); ++i) {
    const R_Game* game = games_->GetItem(i);
    if (game->rf_Name == name && GamePath(game->rf_FileName) == values.exe) return true;
  }
  return false;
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
