#pragma once
// TfrmGamsManager: the games page. It lists every game of the game list
// with its icon, filters them by type, adds games through TfrmAddGameItem
// and deletes them; a double-click asks the main window to start a game.
// The function window shows it as one of its pages; it can also stand alone.
// It lists the games as the list holds them when the page is created; its
// widgets and the games' icons are made when it is first shown.

#include <QPixmap>
#include <QPointF>
#include <QScrollArea>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "games/ui/add_game_dialog.h"
#include "games/ui/game_icons.h"
#include "games/ui/game_list_box.h"
#include "skin/built_on_first_show.h"

class QAbstractButton;
class QMenu;

namespace kelvo {

class MessageTarget;
class TGameList;

namespace skin {
class TBitmapStateButton;
}

class TfrmGamsManager final : public skin::TBuiltOnFirstShow<QWidget> {
  Q_OBJECT

 public:
  static constexpr std::uint8_t kAllGames = 255;

  // Lists every game of `games`; $1413 and $1414 go to `mainWindow`. The
  // browse dialogs start in `programFolder`'s "script" folder.
  TfrmGamsManager(TGameList& games, MessageTarget& mainWindow, std::filesystem::path programFolder,
                  TGameIconSource icons = {}, QWidget* parent = nullptr);

  void AddGameListItem(const QString& name, const std::filesystem::path& exe, const QString& script,
                       std::int32_t gameType);
  // Shows the games of type `tag`, or all for kAllGames.
  void FilterGames(std::uint8_t tag);
  // Deletes the game of the item that holds `control`.
  void DeleteGameClick(QWidget* control);

  void btnAllClick();
  void btnNetGameClick();
  void btnGamesClick();
  // The add button and the menu entry "添加游戏": the dialog, then the add.
  void BitmapStateButton5Click();
  // What follows a dialog closed with OK.
  void AddGameFromDialog(TfrmAddGameItem& dialog);

  // The page's parts; asking for one makes the page's widgets.
  TGameListBox* ListBox1();
  QMenu* pm1();
  skin::TBitmapStateButton* button(const QString& name);

  // The browse dialogs of the add dialog; tests put their own here.
  TChooseFile chooseFile = ChooseFileWithDialog;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void BuildPage() override;

 private:
  void FilterClick(skin::TBitmapStateButton* clicked);
  void ListBox1MouseDown(QPointF point);
  void ListBox1MouseUp(Qt::MouseButton button, QPointF point);
  void ListBox1DblClick();
  void ShowFailure(const QString& text, const QString& detail);

  TGameList& games_;
  MessageTarget& mainWindow_;
  std::filesystem::path programFolder_;
  TGameIconSource icons_;
  // The games listed when the page was created, until its list exists.
  std::vector<TGameItemValues> listed_;
  float FListPointX = 0;
  float FListPointY = 0;
  TGameListBox* ListBox1_ = nullptr;
  QMenu* pm1_ = nullptr;
};

}  // namespace kelvo
