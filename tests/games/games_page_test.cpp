// The games page and its add dialog, driven as a user would: clicks on the
// filters, the add button, the list and an item's delete control.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "games/ui/games_page.h"
#include "skin/bitmap_state_button.h"
#include "tests/games/games_ui_support.h"
#include "tests/support/next_dialog.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// A page over a games file with two online games and one single-player game.
struct TPageUnderTest {
  // The page is built on *games and mainWindow and goes on using them. Members are destroyed last
  // to first, so `page` goes before both; keep this order when adding fields.
  TGamesFolder folder;
  TRecordingWindow mainWindow;
  std::unique_ptr<TGameList> games;
  std::unique_ptr<TfrmGamsManager> page;
  fs::path red;
  fs::path plain;
  fs::path single;

  // The three exes are made in either case, as tests of an empty page add games with them later.
  // Without games nothing is written to the file, and the list starts empty.
  explicit TPageUnderTest(bool withGames = true) {
    red = folder.AddExe("Red/red.exe");
    plain = folder.AddExe("Plain/plain.exe");
    single = folder.AddExe("单机/game.exe");
    if (withGames) {
      TGameList writer(folder.gamesFile());
      // The one game with a script, stored with its full path. The last argument is the type: 0
      // twice and 1 once, so the online filter leaves two items and the single-player filter one.
      writer.Add("Red Game", Utf8(red), "", "", "", Utf8(folder.path() / "script" / "red.kv"), 0);
      writer.Add("Plain", Utf8(plain), "", "", "", "", 0);
      writer.Add("仙剑", Utf8(single), "", "", "", "", 1);
    }
    games = std::make_unique<TGameList>(folder.gamesFile());
    page = std::make_unique<TfrmGamsManager>(*games, mainWindow, folder.path(), RedIconFor);
    // Showing is what builds the page's widgets, so ListBox1() and the buttons can be used from
    // here on.
    page->show();
  }
  // Includes items that a filter hides, in list order, so an index keeps meaning the same game
  // while the filters change.
  QList<TGameListItem*> items() const { return page->ListBox1()->items(); }
  QStringList visibleNames() const {
    QStringList names;
    for (TGameListItem* item : items()) {
      if (item->isVisibleTo(page->ListBox1()->content())) names << item->values().name;
    }
    return names;
  }
  skin::TBitmapStateButton* button(const char* name) const { return page->button(QString::fromLatin1(name)); }
  // In the coordinates of the content widget, since a widget's geometry is relative to its parent.
  // Mouse events made with this point are therefore sent to content() and not to the item.
  QPoint centreOf(TGameListItem* item) const { return item->geometry().center(); }
  // Three pixels in from the lower right corner. With three or four games at four to a row the
  // items take up the top row, so none of them lies there.
  QPoint emptyPoint() const {
    return QPoint(page->ListBox1()->content()->width() - 3, page->ListBox1()->content()->height() - 3);
  }
};

// A dialog filled in as the user would.
std::unique_ptr<TfrmAddGameItem> Filled(const fs::path& scriptFolder, const QString& name, const QString& exe, int type,
                                        const QString& script) {
  auto dialog = std::make_unique<TfrmAddGameItem>(scriptFolder);
  dialog->TextBox1()->setText(name);
  dialog->TextBox2()->setText(exe);
  // The index in the box is the game's type: 0 online, 1 single-player.
  dialog->scbType()->setCurrentIndex(type);
  dialog->TextBox3()->setText(script);
  return dialog;
}

// Looks a game up by its exact name and gives nullptr when there is none. The record belongs to
// the list, so the pointer must not outlive it; a temporary list will do for a comparison with
// nullptr in the same expression.
const R_Game* Find(const TGameList& list, const std::string& name) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.GetItem(i)->rf_Name == name) return list.GetItem(i);
  }
  return nullptr;
}

}  // namespace

// The dialogs here are modal: the click that opens one returns when it has closed. So a test first
// leaves a handler with OnNextDialog, then clicks, and checks the outcome after the click.
class GamesPageTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheGamesWithTheirIcons();
  void madeAtFirstShowingWithTheListAsItIsThen();
  void addGame_data();
  void addGame();
  void addThroughTheButtonAndBrowse();
  void programBrowseOpensAtHomeThenWhereTheLastWas();
  void theVirtual360TypeSaysSo();
  void addedGameIsKeptWhenTheFileIsDamaged();
  void filtersStayPressed();
  void singlePlayerFilterHidesANewOnlineGame();
  void deleteShowsOnHoverOrSelection();
  void deleteAsksFirst_data();
  void deleteAsksFirst();
  void followsChangesOfTheListMadeElsewhere();
  void emptyPageSaysHowToAddAGame();
  void emptyHintFillsTheListInsideItsTab();
  void longNamesAreElidedWithATooltip();
  void doubleClickSendsTheItemsValues();
  void contextMenuOnlyOnEmptyList();
};

void GamesPageTest::listsTheGamesWithTheirIcons() {
  TPageUnderTest t;
  const auto items = t.items();
  QCOMPARE(items.size(), 3);
  QCOMPARE(items[0]->values().name, QStringLiteral("Red Game"));
  QCOMPARE(items[2]->values().name, QStringLiteral("仙剑"));
  QCOMPARE(items[2]->values().exe, t.single);
  QCOMPARE(items[2]->values().gameType, 1);
  QCOMPARE(items[0]->values().script, Q(t.folder.path() / "script" / "red.kv"));
  QVERIFY(t.button("btnAll")->isChecked());
  QVERIFY(!t.button("btnNetGame")->isChecked());
  // Four to a row, 74 high.
  QCOMPARE(items[1]->y(), items[0]->y());
  QVERIFY(items[1]->x() >= items[0]->x() + TGameListItem::kWidth);

  // The icon source's icon, else our generic one.
  auto iconColour = [](TGameListItem* item) { return item->grab().toImage().pixelColor(37, 37); };
  QCOMPARE(iconColour(items[0]), QColor(Qt::red));
  // RedIconFor has no icon for plain.exe, so its item must show this picture. The null check comes
  // first, as a pixel read from an empty picture would prove nothing.
  const QPixmap generic = skin::Picture(QStringLiteral("game_generic"));
  QVERIFY(!generic.isNull());
  QCOMPARE(iconColour(items[1]), generic.toImage().pixelColor(generic.width() / 2, generic.height() / 2));
}

void GamesPageTest::madeAtFirstShowingWithTheListAsItIsThen() {
  TGamesFolder folder;
  TRecordingWindow mainWindow;
  const fs::path red = folder.AddExe("Red/red.exe");
  {
    TGameList writer(folder.gamesFile());
    writer.Add("Red Game", Utf8(red), "", "", "", "", 0);
  }
  TGameList games(folder.gamesFile());
  // The function window's page area, shown with the page in it.
  QWidget area;
  // Made after the area and so destroyed before it, which takes the page out of its parent's
  // children. The area then does not delete it a second time.
  TfrmGamsManager page(games, mainWindow, folder.path(), RedIconFor, &area);
  // Until it is shown the page has no widgets, no icons, and changes of the
  // list cost it nothing.
  QVERIFY(page.findChildren<QWidget*>().isEmpty());
  games.Add("Later", Utf8(red), "", "", "", "", 1);
  games.Delete("Red Game");
  // Deleted and added again, the game goes to the end of the list. The order shown further down,
  // "Later" before "Red Game", thus tells the present list from the one at construction.
  games.Add("Red Game", Utf8(red), "", "", "", "", 0);
  QVERIFY(page.findChildren<QWidget*>().isEmpty());
  QVERIFY(mainWindow.posted.empty());

  // The page was not hidden by hand, so showing its parent shows it too, and this first showing
  // builds it.
  area.show();
  QVERIFY(page.isVisible());
  QStringList shown;
  for (TGameListItem* item : page.ListBox1()->items()) {
    if (item->isVisibleTo(page.ListBox1()->content())) shown << item->values().name;
  }
  QCOMPARE(shown, (QStringList{QStringLiteral("Later"), QStringLiteral("Red Game")}));
  QVERIFY(page.button(QStringLiteral("btnAll"))->isVisible());
  QVERIFY(page.button(QStringLiteral("btnAll"))->isChecked());
  QVERIFY(!page.emptyHint()->isVisible());
  QVERIFY(!page.pm1()->isVisible());
}

void GamesPageTest::addGame_data() {
  // The fields as the user types them; OK either closes the dialog and adds
  // the game, or says why not in a box and keeps the dialog open.
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("exe");      // relative to the games folder; "?" a missing file, "" nothing typed
  QTest::addColumn<QString>("refusal");  // the box's text, or how it begins; empty: added

  QTest::newRow("new game") << QStringLiteral("  极品飞车 ") << QStringLiteral("Red/red.exe") << QString();
  QTest::newRow("empty name") << QStringLiteral("   ") << QStringLiteral("Red/red.exe")
                              << QStringLiteral("游戏名称不能为空");
  // The test types a blank before and after the path, so the dialog gets two blanks here and must
  // treat them as nothing typed.
  QTest::newRow("no path") << QStringLiteral("Gone") << QString() << QStringLiteral("请填写游戏程序的路径。");
  QTest::newRow("missing exe") << QStringLiteral("Gone") << QStringLiteral("?") << QStringLiteral("找不到游戏程序：");
  QTest::newRow("folder as exe") << QStringLiteral("Folder") << QStringLiteral("Red")
                                 << QStringLiteral("不是可以启动的程序");
  QTest::newRow("not a program") << QStringLiteral("Notes") << QStringLiteral("readme.txt")
                                 << QStringLiteral("不是可以启动的程序");
  QTest::newRow("relative path") << QStringLiteral("Relative") << QStringLiteral("relative.exe")
                                 << QStringLiteral("请填写游戏程序的完整路径。");
  // The list would keep its record of that name while the file took the new
  // one: refused, so that the page, the strip and the file agree.
  QTest::newRow("duplicate name") << QStringLiteral("Plain") << QStringLiteral("Red/red.exe")
                                  << QStringLiteral("游戏列表中已经有名为“Plain”的游戏。");
}

// Runs one row through the dialog's OK. A refusal has to leave everything as it was: three items,
// three games in memory and in the file, no message. An accepted game has to show up in all of
// these, with one WM_GAMES_CHANGED posted.
void GamesPageTest::addGame() {
  QFETCH(QString, name);
  QFETCH(QString, exe);
  QFETCH(QString, refusal);
  TPageUnderTest t;
  {
    // For the row "not a program": a file that exists, so that the refusal is due to its kind and
    // not to a wrong path.
    QFile notes(Q(t.folder.path() / "games" / "readme.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a program");
  }
  QString exePath;
  if (exe == QStringLiteral("?")) {
    exePath = Q(t.folder.path() / "games" / "missing.exe");
  } else if (exe == QStringLiteral("relative.exe")) {
    exePath = exe;
  } else if (!exe.isEmpty()) {
    // Built from UTF-16, so that names outside ASCII reach the path whole, whatever the system's
    // narrow encoding.
    exePath = Q(t.folder.path() / "games" / exe.toStdU16String());
  }
  // The leading blank tells the two uses of this text apart: rf_Script must keep it, rf_Hint must
  // lose it.
  const QString script = QStringLiteral(" ") + Q(t.folder.path() / "script" / "a.kv");
  bool stayedOpen = false;
  // The refusal's box is answered as it shows; OK returns once it closed.
  TBoxAnswerer answerer;
  OnNextDialog<TfrmAddGameItem>([&](TfrmAddGameItem& dialog) {
    dialog.TextBox1()->setText(name);
    // Typed key by key, unlike the other fields, so that whatever the field does on input happens
    // as it would for a user.
    QTest::keyClicks(dialog.TextBox2(), QStringLiteral(" ") + exePath + QStringLiteral(" "));
    dialog.scbType()->setCurrentIndex(1);
    dialog.TextBox3()->setText(script);
    QTest::mouseClick(dialog.button(QStringLiteral("BitmapStateButton2")), Qt::LeftButton);
    stayedOpen = dialog.isVisible();
    // Refusals about the name contain 名 and those about the path do not, which gives the field to
    // expect. The dialog is then rejected, since otherwise the click that opened it would not
    // return.
    if (stayedOpen) {
      // The field to mend has the focus.
      QVERIFY(dialog.focusWidget() == (refusal.contains(QStringLiteral("名")) ? dialog.TextBox1() : dialog.TextBox2()));
      dialog.reject();
    }
  });
  QTest::mouseClick(t.button("BitmapStateButton5"), Qt::LeftButton);
  const QStringList boxes = answerer.texts;

  if (!refusal.isEmpty()) {
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("提示")});
    QVERIFY2(boxes[0].startsWith(refusal) || boxes[0].contains(refusal), qPrintable(boxes[0]));
    QCOMPARE(t.items().size(), 3);
    QVERIFY(t.mainWindow.posted.empty());
    QCOMPARE(t.games->Count(), 3);
    QCOMPARE(TGameList(t.folder.gamesFile()).Count(), 3);
    return;
  }
  QVERIFY(!stayedOpen);
  QVERIFY(boxes.isEmpty());
  QCOMPARE(t.items().size(), 4);
  QCOMPARE(t.mainWindow.posted.size(), 1u);
  QCOMPARE(t.mainWindow.posted[0].id, WM_GAMES_CHANGED);
  const std::string trimmed = name.trimmed().toStdString();
  TGameItemValues shown = t.items().last()->values();
  QCOMPARE(shown.name, name.trimmed());
  QCOMPARE(shown.exe, fs::path(exePath.toStdU16String()));
  QCOMPARE(shown.gameType, 1);
  QCOMPARE(shown.script, script);  // as typed
  // The file holds the dialog's values: hint trimmed, script as typed.
  TGameList reread(t.folder.gamesFile());
  const R_Game* stored = Find(reread, trimmed);
  QVERIFY(stored != nullptr);
  QCOMPARE(stored->rf_FileName, exePath.toStdString());
  QCOMPARE(stored->rf_Hint, script.trimmed().toStdString());
  QCOMPARE(stored->rf_Script, script.toStdString());
  QCOMPARE(stored->rf_GameType, 1);
  QCOMPARE(stored->rf_RegisterName, std::string());
  QCOMPARE(t.games->Count(), 4);
}

void GamesPageTest::addThroughTheButtonAndBrowse() {
  TPageUnderTest t;
  std::vector<TFileChoice> choices;
  // Takes the place of the file dialog and keeps what it was asked for. The two browse buttons are
  // told apart by the first filter: *.kv means the script's.
  t.page->chooseFile = [&](QWidget*, const TFileChoice& choice) {
    choices.push_back(choice);
    return choice.filters.first().contains(QStringLiteral("*.kv")) ? Q(t.folder.path() / "script" / "g.kv")
                                                                   : Q(t.single);
  };
  bool filled = false;
  OnNextDialog<TfrmAddGameItem>([&](TfrmAddGameItem& added) {
    auto* dialog = &added;
    QVERIFY(QApplication::activeModalWidget() == dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("增加游戏"));
    QCOMPARE(dialog->size(), QSize(283, 186));
    QCOMPARE(dialog->scbType()->currentIndex(), 0);
    dialog->TextBox1()->setText(QStringLiteral("Browsed"));
    // Program first, then script: choices[0] and choices[1] below rely on this order.
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton3")), Qt::LeftButton);
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton4")), Qt::LeftButton);
    QCOMPARE(dialog->TextBox2()->text(), QDir::toNativeSeparators(Q(t.single)));
    // A failed check in the handler leaves just the handler, not the test. As this is set after
    // the handler's checks, the test can tell from it that they were reached and passed.
    filled = true;
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton2")), Qt::LeftButton);
  });
  QTest::mouseClick(t.button("BitmapStateButton5"), Qt::LeftButton);
  QVERIFY(filled);
  QCOMPARE(choices.size(), 2u);
  // The program's browse: programs first, as the system knows them.
  const TFileChoice& program = choices[0];
  QVERIFY(program.filters.size() >= 2);
#ifdef _WIN32
  QCOMPARE(program.filters.first(), QStringLiteral("程序 (*.exe)"));
  QVERIFY(!program.runnableFirst);
#else
  QCOMPARE(program.filters.first(), QStringLiteral("程序 (*)"));
  QVERIFY(program.runnableFirst);
  QVERIFY(program.filters.contains(QStringLiteral("桌面启动器 (*.desktop)")));
#endif
  QCOMPARE(program.filters.last(), QStringLiteral("所有文件 (*)"));
  // The script's browse: the script folder, scripts only.
  QCOMPARE(choices[1].folder, Q(t.folder.path() / "script"));
  QCOMPARE(choices[1].filters, QStringList{QStringLiteral("脚本 (*.kv)")});
  QCOMPARE(t.items().size(), 4);
  QCOMPARE(t.items().last()->values().script, QDir::toNativeSeparators(Q(t.folder.path() / "script" / "g.kv")));
  QCOMPARE(t.mainWindow.posted.size(), 1u);

  // Cancel adds nothing.
  OnNextDialog<TfrmAddGameItem>([](TfrmAddGameItem& cancelled) {
    auto* dialog = &cancelled;
    QVERIFY(QApplication::activeModalWidget() == dialog);
    dialog->TextBox1()->setText(QStringLiteral("Cancelled"));
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton1")), Qt::LeftButton);
  });
  QTest::mouseClick(t.button("BitmapStateButton5"), Qt::LeftButton);
  // Still four: the three from the start and the one added above. The count of posted messages
  // stays at one too.
  QCOMPARE(t.items().size(), 4);
  QCOMPARE(t.mainWindow.posted.size(), 1u);
}

// The program's browse opens in the user's home, and afterwards where the
// last program was chosen (also from a dialog that was cancelled).
void GamesPageTest::programBrowseOpensAtHomeThenWhereTheLastWas() {
  TPageUnderTest t;
  QStringList folders;
  t.page->chooseFile = [&](QWidget*, const TFileChoice& choice) {
    folders << choice.folder;
    return Q(t.single);
  };
  // Each round opens a new dialog and rejects it, so the folder of the first choice has to be
  // remembered beyond the dialog's end.
  for (int i = 0; i < 2; ++i) {
    OnNextDialog<TfrmAddGameItem>([](TfrmAddGameItem& dialog) {
      QTest::mouseClick(dialog.button(QStringLiteral("BitmapStateButton3")), Qt::LeftButton);
      dialog.reject();
    });
    QTest::mouseClick(t.button("BitmapStateButton5"), Qt::LeftButton);
  }
  QCOMPARE(folders, (QStringList{QDir::homePath(), Q(t.single.parent_path())}));
}

void GamesPageTest::theVirtual360TypeSaysSo() {
  TfrmAddGameItem dialog(fs::path("script"));
  QCOMPARE(dialog.scbType()->count(), 2);
  QCOMPARE(dialog.scbType()->itemText(0), QStringLiteral("网络游戏"));
  QCOMPARE(dialog.scbType()->itemText(1), QStringLiteral("单机游戏（虚拟360）"));
  QVERIFY(!dialog.scbType()->itemData(1, Qt::ToolTipRole).toString().isEmpty());
  // The text fits its box.
  const QFontMetrics metrics(dialog.scbType()->font());
  QVERIFY(metrics.horizontalAdvance(dialog.scbType()->itemText(1)) < dialog.scbType()->width() - 24);
}

// The page loaded its three games before the damage. Adding must then fail as a whole: one box, no
// new item, no message, and the file byte for byte as the user left it, so that what it still
// holds is not overwritten.
void GamesPageTest::addedGameIsKeptWhenTheFileIsDamaged() {
  TPageUnderTest t;
  // The user edited the file by hand and cut it short.
  {
    QFile f(Q(t.folder.gamesFile()));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"({"games":{"Red Game":{"gamename":"Red)");
  }
  auto dialog = Filled(t.folder.path() / "script", QStringLiteral("New"), Q(t.red), 0, {});
  TBoxAnswerer answerer;
  t.page->AddGameFromDialog(*dialog);
  QCOMPARE(answerer.texts.size(), 1);
  QCOMPARE(t.items().size(), 3);
  QVERIFY(t.mainWindow.posted.empty());
  QFile f(Q(t.folder.gamesFile()));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray(R"({"games":{"Red Game":{"gamename":"Red)"));
}

void GamesPageTest::filtersStayPressed() {
  TPageUnderTest t;
  // Selected so that the change of filter has a selection to clear; the filter hides this very
  // item.
  t.page->ListBox1()->Select(t.items()[0]);
  QTest::mouseClick(t.button("btnGames"), Qt::LeftButton);
  QCOMPARE(t.visibleNames(), QStringList{QStringLiteral("仙剑")});
  QVERIFY(t.button("btnGames")->isChecked());
  QVERIFY(!t.button("btnAll")->isChecked());
  QVERIFY(t.page->ListBox1()->selectedItem() == nullptr);
  // The shown item moves to the first place.
  QCOMPARE(t.items()[2]->pos(), QPoint(t.items()[0]->pos()));

  // A click on the pressed filter changes nothing.
  t.page->ListBox1()->Select(t.items()[2]);
  // An ordinary checkable button would come up on a second click. The filter in force stays down,
  // and the selection survives as well, unlike on a change of filter.
  QTest::mouseClick(t.button("btnGames"), Qt::LeftButton);
  QVERIFY(t.button("btnGames")->isChecked());
  QCOMPARE(t.visibleNames(), QStringList{QStringLiteral("仙剑")});
  QVERIFY(t.page->ListBox1()->selectedItem() == t.items()[2]);

  QTest::mouseClick(t.button("btnNetGame"), Qt::LeftButton);
  QCOMPARE(t.visibleNames(), (QStringList{QStringLiteral("Red Game"), QStringLiteral("Plain")}));
  QVERIFY(!t.button("btnGames")->isChecked());
  QTest::mouseClick(t.button("btnAll"), Qt::LeftButton);
  QCOMPARE(t.visibleNames().size(), 3);
  QVERIFY(t.button("btnAll")->isChecked() && !t.button("btnNetGame")->isChecked());
}

// The game is added while all types are shown, and appears. Once the filter is pressed it must be
// gone, so items added later take part in filtering like the loaded ones.
void GamesPageTest::singlePlayerFilterHidesANewOnlineGame() {
  TPageUnderTest t;
  auto dialog = Filled(t.folder.path() / "script", QStringLiteral("Online"), Q(t.red), 0, {});
  t.page->AddGameFromDialog(*dialog);
  QVERIFY(t.visibleNames().contains(QStringLiteral("Online")));
  QTest::mouseClick(t.button("btnGames"), Qt::LeftButton);
  QVERIFY(!t.visibleNames().contains(QStringLiteral("Online")));
}

void GamesPageTest::deleteShowsOnHoverOrSelection() {
  TPageUnderTest t;
  TGameListItem* item = t.items()[1];
  QAbstractButton* control = item->deleteControl();
  QVERIFY(!control->isVisibleTo(item));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(item, &enter);
  QVERIFY(control->isVisibleTo(item));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(item, &leave);
  QVERIFY(!control->isVisibleTo(item));

  // A press selects the item and shows its control; another item's press
  // hides it again.
  QTest::mousePress(t.page->ListBox1()->content(), Qt::LeftButton, {}, t.centreOf(item));
  QVERIFY(item->selected());
  QVERIFY(control->isVisibleTo(item));
  // One item is selected at a time: this press selects the first, which deselects the other and
  // hides its control again.
  QTest::mousePress(t.page->ListBox1()->content(), Qt::LeftButton, {}, t.centreOf(t.items()[0]));
  QVERIFY(!item->selected());
  QVERIFY(!control->isVisibleTo(item));
}

void GamesPageTest::deleteAsksFirst_data() {
  QTest::addColumn<bool>("confirm");
  // The row names are the captions of the box's two buttons, delete and cancel.
  QTest::newRow("删除") << true;
  QTest::newRow("取消") << false;
}

void GamesPageTest::deleteAsksFirst() {
  QFETCH(bool, confirm);
  TPageUnderTest t;
  TGameListItem* item = t.items()[0];
  // Taken now, because after the deletion the item is gone, and the next one is expected to move
  // into its place.
  const QPoint first = item->pos();
  t.page->ListBox1()->Select(item);
  QString question;
  OnNextDialog<QMessageBox>([&](QMessageBox& box) {
    question = box.text();
    for (QAbstractButton* b : box.buttons()) {
      if (b->text() == (confirm ? QStringLiteral("删除") : QStringLiteral("取消")))
        QTest::mouseClick(b, Qt::LeftButton);
    }
  });
  QTest::mouseClick(item->deleteControl(), Qt::LeftButton);
  QCOMPARE(question, QStringLiteral("要从游戏列表中删除“Red Game”吗？"));
  // After a cancel nothing may have changed: not the items, not the list in memory, not the file,
  // and no message goes out.
  if (!confirm) {
    QCOMPARE(t.items().size(), 3);
    QVERIFY(Find(*t.games, "Red Game") != nullptr);
    QCOMPARE(TGameList(t.folder.gamesFile()).Count(), 3);
    QVERIFY(t.mainWindow.posted.empty());
    return;
  }
  QCOMPARE(t.items().size(), 2);
  QCOMPARE(t.items()[0]->values().name, QStringLiteral("Plain"));
  QCOMPARE(t.items()[0]->pos(), first);
  QVERIFY(Find(*t.games, "Red Game") == nullptr);
  QVERIFY(Find(TGameList(t.folder.gamesFile()), "Red Game") == nullptr);
  QCOMPARE(TGameList(t.folder.gamesFile()).Count(), 2);
  // The main window is told, so that its strip follows at once.
  QCOMPARE(t.mainWindow.posted.size(), 1u);
  QCOMPARE(t.mainWindow.posted[0].id, WM_GAMES_CHANGED);
  QVERIFY(t.mainWindow.sent.empty());
}

// What another part of the program does to the list (detection adds the
// games it found) shows on the page at once; items that stay keep their
// place and selection.
void GamesPageTest::followsChangesOfTheListMadeElsewhere() {
  TPageUnderTest t;
  TGameListItem* plain = t.items()[1];
  // The filter is set before the games arrive, so that the check below is about items made while
  // it is in force.
  QTest::mouseClick(t.button("btnGames"), Qt::LeftButton);
  // The second game's type is not set. The single-player filter hides it, so a game counts as
  // online unless told otherwise.
  std::vector<R_Game> found(2);
  found[0].rf_Name = "假赛车";
  found[0].rf_FileName = Utf8(t.folder.AddExe("假赛车/car.exe"));
  found[0].rf_GameType = 1;
  found[1].rf_Name = "Online";
  found[1].rf_FileName = Utf8(t.red);
  t.games->AddGames(found);
  QCOMPARE(t.items().size(), 5);
  QCOMPARE(t.items()[3]->values().name, QStringLiteral("假赛车"));
  // The same object and not merely an equal one: the page adds to the items it has and does not
  // build them afresh.
  QVERIFY(t.items()[1] == plain);
  // The filter in force applies to the new games too.
  QCOMPARE(t.visibleNames(), (QStringList{QStringLiteral("仙剑"), QStringLiteral("假赛车")}));
  QTest::mouseClick(t.button("btnAll"), Qt::LeftButton);
  QCOMPARE(t.visibleNames().size(), 5);
  t.page->ListBox1()->Select(plain);
  // The deleted game stands before the selected one, so "Plain" moves up a place and must stay
  // selected.
  t.games->Delete("Red Game");
  QCOMPARE(t.visibleNames(), (QStringList{QStringLiteral("Plain"), QStringLiteral("仙剑"), QStringLiteral("假赛车"),
                                          QStringLiteral("Online")}));
  QVERIFY(plain->selected());
}

void GamesPageTest::emptyPageSaysHowToAddAGame() {
  TPageUnderTest t(false);
  QLabel* hint = t.page->emptyHint();
  QVERIFY(hint->isVisible());
  QVERIFY(hint->text().startsWith(QStringLiteral("还没有游戏。")));
  QVERIFY(hint->text().contains(QStringLiteral("添加游戏")));
  QVERIFY(hint->text().contains(QStringLiteral("检测游戏")));
  QVERIFY(t.page->ListBox1()->viewport()->rect().contains(hint->geometry()));
  // Added to the list itself and not through the dialog. The page follows within the call, so the
  // hint is gone without a wait.
  t.games->Add("Only", Utf8(t.red), "", "", "", "", 0);
  QVERIFY(!hint->isVisible());
  // A filter that leaves nothing to show says so too.
  QTest::mouseClick(t.button("btnGames"), Qt::LeftButton);
  QVERIFY(hint->isVisible());
  QVERIFY(hint->text().startsWith(QStringLiteral("这一类还没有游戏。")));
  QTest::mouseClick(t.button("btnAll"), Qt::LeftButton);
  QVERIFY(!hint->isVisible());
}

// As the function window holds it: a hidden child of a shown tab area,
// shown when its tab is picked. The hint is laid over the list's whole
// viewport, however late that viewport gets its size.
void GamesPageTest::emptyHintFillsTheListInsideItsTab() {
  TGamesFolder folder;
  TRecordingWindow mainWindow;
  TGameList games(folder.gamesFile());
  QWidget area;
  area.resize(800, 560);
  // Owned by `area`, which deletes it with its other children, so there is no delete here.
  auto* page = new TfrmGamsManager(games, mainWindow, folder.path(), RedIconFor, &area);
  page->setGeometry(0, 0, 753, 494);
  // Hidden by hand, or showing the area would show the page with it. The page then comes up when
  // the area already stands on the screen, as on a pick of its tab.
  page->hide();
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  page->show();
  QLabel* hint = page->emptyHint();
  const QRect viewport = page->ListBox1()->viewport()->rect();
  QTRY_VERIFY(hint->isVisible());
  // More than half in both directions is enough to tell a hint that fills the list from one left
  // at a small starting size.
  QVERIFY2(hint->width() > viewport.width() / 2 && hint->height() > viewport.height() / 2,
           qPrintable(QStringLiteral("hint %1x%2 in a list of %3x%4")
                          .arg(hint->width())
                          .arg(hint->height())
                          .arg(viewport.width())
                          .arg(viewport.height())));
  QVERIFY(viewport.contains(hint->geometry()));
}

void GamesPageTest::longNamesAreElidedWithATooltip() {
  const QString names[] = {QStringLiteral("仙剑"), QStringLiteral("仙剑奇侠传四"),
                           QStringLiteral("The Elder Scrolls V: Skyrim Special Edition"),
                           QStringLiteral("英雄传说：零之轨迹与碧之轨迹合集重制版")};
  TPageUnderTest t(false);
  for (const QString& name : names) t.games->Add(name.toStdString(), Utf8(t.red), "", "", "", "", 0);
  for (TGameListItem* item : t.items()) {
    const QString name = item->values().name;
    QCOMPARE(item->toolTip(), name);
    // A name has 80 pixels of room. It is measured with the item's own font, since what fits
    // depends on the widths of the characters and not on their count.
    const bool fits = QFontMetrics(item->font()).horizontalAdvance(name) < 80;
    if (fits) {
      QCOMPARE(item->shownName(), name);  // not cut at some count of characters
    } else {
      QVERIFY2(item->shownName().endsWith(QChar(0x2026)), qPrintable(item->shownName()));
      // With the ellipsis taken off, the rest must be the unchanged start of the name.
      QVERIFY(name.startsWith(item->shownName().chopped(1)));
    }
  }
  QCOMPARE(t.items()[1]->shownName(), QStringLiteral("仙剑奇侠传四"));  // six characters fit whole
}

void GamesPageTest::doubleClickSendsTheItemsValues() {
  TPageUnderTest t;
  // An item carries its game's values.
  auto dialog = Filled(t.folder.path() / "script", QStringLiteral("Plain 2"), Q(t.single), 1, QStringLiteral("s.kv"));
  t.page->AddGameFromDialog(*dialog);
  QCOMPARE(t.items().size(), 4);
  QWidget* content = t.page->ListBox1()->content();
  // The game just added, last in the list. Its message must carry the exe, the type 1 and the
  // script as they were entered in the dialog.
  QTest::mouseDClick(content, Qt::LeftButton, {}, t.centreOf(t.items()[3]));
  QCOMPARE(t.mainWindow.sent.size(), 1u);
  const TMessage& m = t.mainWindow.sent[0];
  QCOMPARE(m.id, WM_START_GAME);
  QCOMPARE(m.game.rf_Exe, t.single);
  QCOMPARE(m.game.rf_GameType, 1);
  QCOMPARE(m.game.rf_Script, fs::path("s.kv"));

  QTest::mouseDClick(content, Qt::LeftButton, {}, t.centreOf(t.items()[0]));
  QCOMPARE(t.mainWindow.sent.size(), 2u);
  QCOMPARE(t.mainWindow.sent[1].game.rf_Exe, t.red);
  QCOMPARE(t.mainWindow.sent[1].game.rf_Script, t.folder.path() / "script" / "red.kv");
  QCOMPARE(t.mainWindow.sent[1].game.rf_GameType, 0);

  // Below the items there is no game to start, so the count stays at two.
  QTest::mouseDClick(content, Qt::LeftButton, {}, t.emptyPoint());
  QCOMPARE(t.mainWindow.sent.size(), 2u);
}

void GamesPageTest::contextMenuOnlyOnEmptyList() {
  TPageUnderTest t;
  QWidget* content = t.page->ListBox1()->content();
  QTest::mouseClick(content, Qt::RightButton, {}, t.centreOf(t.items()[0]));
  QVERIFY(!t.page->pm1()->isVisible());
  QTest::mouseClick(content, Qt::RightButton, {}, t.emptyPoint());
  // Waited for, as the menu may come up after the click has returned.
  QTRY_VERIFY(t.page->pm1()->isVisible());
  QCOMPARE(t.page->pm1()->actions().size(), 1);
  QCOMPARE(t.page->pm1()->actions()[0]->text(), QStringLiteral("添加游戏"));
  // Put away here, so that the popup is not left open when the page is destroyed.
  t.page->pm1()->hide();
}

// Makes the QApplication that widgets need and runs the slots. The class stands in this .cpp, so
// its moc output is included after it.
QTEST_MAIN(GamesPageTest)
#include "games_page_test.moc"
