#pragma once
// The main window's game strip: one picture button per game of the game
// list, left to right, in a frame that shows part of them and scrolls by
// 105 pixels. A button widens from 68 to 74 while the pointer is over it;
// a double-click asks the main window to start its game ($1414), and $1413
// rebuilds the strip.

#include <QAbstractButton>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QWidget>
#include <cstdint>
#include <filesystem>

#include "engine/messages.h"
#include "games/ui/game_icons.h"

namespace kelvo {

class TGameList;

class TGameButton final : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(int buttonWidth READ width WRITE setButtonWidth)

 public:
  static constexpr int kWidth = 68;
  static constexpr int kHoverWidth = 74;
  static constexpr int kHeight = 73;
  static constexpr int kPictureSize = 64;
  static constexpr int kCaptionHeight = 16;

  TGameButton(TGameItemValues values, QWidget* parent);

  const TGameItemValues& values() const { return values_; }
  const QPixmap& picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  void setButtonWidth(int width);
  // Where the picture and the name are drawn; they never overlap.
  QRect pictureArea() const;
  QRect captionArea() const;
  // The name as the band shows it: whole, or elided to fit.
  QString shownCaption() const;
  // The two width animations: pointer over the button, pointer gone.
  QPropertyAnimation& growAnimation() { return grow_; }
  QPropertyAnimation& shrinkAnimation() { return shrink_; }

 signals:
  void widthChanged();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TGameItemValues values_;
  QPixmap picture_;
  QPropertyAnimation grow_;
  QPropertyAnimation shrink_;
};

class TGameStrip final : public QWidget, public TMessageReceiver {
  Q_OBJECT

 public:
  static constexpr int kStep = 105;

  // Start requests go to `mainWindow`.
  explicit TGameStrip(MessageTarget& mainWindow, QWidget* parent = nullptr);

  // The list the strip shows; it is rebuilt from it at once and on $1413.
  void SetGameList(const TGameList* games);
  // The icon of a game without a picture of its own; unset, every such game
  // shows our generic icon.
  TGameIconSource icons;

  void AddGameButton(const QString& name, const std::filesystem::path& image, const std::filesystem::path& exe,
                     const QString& script, std::int32_t gameType);
  void ClearGameStrip();
  void RefreshGameStrip();
  void btnLeftClick();
  void btnRightClick();
  void btnWebgameClick();
  void btnDJClick();

  // The layout that holds the buttons and moves inside the strip.
  QWidget* Container() const { return Container_; }
  QList<TGameButton*> buttons() const;

  void receive(const TMessage& message) override;

 signals:
  // Buttons were added or removed.
  void stripChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  void ShowType(std::int32_t gameType);
  // Whether the list still holds the game a button starts.
  bool Listed(const TGameItemValues& values) const;

  MessageTarget& mainWindow_;
  const TGameList* games_ = nullptr;
  bool rebuilding_ = false;
  QWidget* Container_ = nullptr;
};

}  // namespace kelvo
