#pragma once
// TfrmGamsManager: the games page. It lists every game of the game list
// with its icon, filters them by type, adds games through TfrmAddGameItem
// and deletes them (after asking); a double-click asks the main window to
// start a game. It follows the list itself, so a game that detection adds
// shows at once and the page never shows what the list does not hold; after
// its own changes it posts $1413, on which the main window's strip follows.
// The function window shows it as one of its pages; it can also stand alone.
// Its widgets and the games' icons are made when it is first shown; until
// then it only watches the list.

#include <QPixmap>
#include <QPointF>
#include <QScrollArea>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "games/game_list.h"
#include "games/ui/add_game_dialog.h"
#include "games/ui/game_icons.h"
#include "games/ui/game_list_box.h"
#include "skin/built_on_first_show.h"

class QAbstractButton;
class QLabel;
class QMenu;

namespace kelvo {

class MessageTarget;

namespace skin {
class TBitmapStateButton;
}

class TfrmGamsManager final : public skin::TBuiltOnFirstShow<QWidget> {
  Q_OBJECT

 public:
  static constexpr std::uint8_t kAllGames = 255;

  // Lists every game of `games`, and follows it; $1413 and $1414 go to
  // `mainWindow`. The script's browse starts in `programFolder`'s "script"
  // folder, the program's in the user's home (then where the last one was).
  TfrmGamsManager(TGameList& games, MessageTarget& mainWindow, std::filesystem::path programFolder,
                  TGameIconSource icons = {}, QWidget* parent = nullptr);

  void AddGameListItem(const QString& name, const std::filesystem::path& exe, const QString& script,
                       std::int32_t gameType);
  // Shows the games of type `tag`, or all for kAllGames.
  void FilterGames(std::uint8_t tag);
  // Asks, then deletes the game of the item that holds `control`.
  void DeleteGameClick(QWidget* control);
  // Shows what the game list holds now: items of games that left it go, new
  // games get items (in list order), the others keep theirs. Nothing to do
  // before the page is built: building shows the list as it is then.
  void SyncWithList();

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
  // Over the list while it shows no game: how to add one.
  QLabel* emptyHint();
  skin::TBitmapStateButton* button(const QString& name);

  // The browse dialogs of the add dialog; tests put their own here.
  TChooseFile chooseFile = ChooseFileWithDialog;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void BuildPage() override;

 private:
  skin::TBitmapStateButton* FindButton(const QString& name) const;
  void FilterClick(skin::TBitmapStateButton* clicked);
  void ListBox1MouseDown(QPointF point);
  void ListBox1MouseUp(Qt::MouseButton button, QPointF point);
  void ListBox1DblClick();
  void ShowFailure(const QString& text, const QString& detail);
  void PostGamesChanged();
  void UpdateEmptyHint();
  void PlaceEmptyHint();
  std::uint8_t CurrentFilter() const;

  TGameList& games_;
  MessageTarget& mainWindow_;
  std::filesystem::path programFolder_;
  TGameIconSource icons_;
  float FListPointX = 0;
  float FListPointY = 0;
  TGameListBox* ListBox1_ = nullptr;
  QMenu* pm1_ = nullptr;
  QLabel* emptyHint_ = nullptr;
  // The add dialog's program browse opens where the last program was.
  std::filesystem::path lastProgramFolder_;
  TGameList::TWatch watch_;  // last: it ends before the items go
};

}  // namespace kelvo
