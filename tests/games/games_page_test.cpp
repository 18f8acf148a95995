// The games page and its add dialog, driven as a user would: clicks on the
// filters, the add button, the list and an item's delete control.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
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
  TGamesFolder folder;
  TRecordingWindow mainWindow;
  std::unique_ptr<TGameList> games;
  std::unique_ptr<TfrmGamsManager> page;
  fs::path red;
  fs::path plain;
  fs::path single;

  explicit TPageUnderTest(bool withGames = true) {
    red = folder.AddExe("Red/red.exe");
    plain = folder.AddExe("Plain/plain.exe");
    single = folder.AddExe("单机/game.exe");
    if (withGames) {
      TGameList writer(folder.gamesFile());
      writer.Add("Red Game", Utf8(red), "", "", "", Utf8(folder.path() / "script" / "red.kv"), 0);
      writer.Add("Plain", Utf8(plain), "", "", "", "", 0);
      writer.Add("仙剑", Utf8(single), "", "", "", "", 1);
    }
    games = std::make_unique<TGameList>(folder.gamesFile());
    page = std::make_unique<TfrmGamsManager>(*games, mainWindow, folder.path(), RedIconFor);
    page->show();
  }
  QList<TGameListItem*> items() const { return page->ListBox1()->items(); }
  QStringList visibleNames() const {
    QStringList names;
    for (TGameListItem* item : items()) {
      if (item->isVisibleTo(page->ListBox1()->content())) names << item->values().name;
    }
    return names;
  }
  skin::TBitmapStateButton* button(const char* name) const { return page->button(QString::fromLatin1(name)); }
  QPoint centreOf(TGameListItem* item) const { return item->geometry().center(); }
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
  dialog->scbType()->setCurrentIndex(type);
  dialog->TextBox3()->setText(script);
  return dialog;
}

const R_Game* Find(const TGameList& list, const std::string& name) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.GetItem(i)->rf_Name == name) return list.GetItem(i);
  }
  return nullptr;
}

}  // namespace

class GamesPageTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheGamesWithTheirIcons();
  void addGame_data();
  void addGame();
  void addThroughTheButtonAndBrowse();
  void addedGameIsKeptWhenTheFileIsDamaged();
  void filtersStayPressed();
  void singlePlayerFilterHidesANewOnlineGame();
  void deleteShowsOnHoverOrSelection();
  void deleteRemovesTheGame();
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
  const QPixmap generic = skin::Picture(QStringLiteral("game_generic"));
  QVERIFY(!generic.isNull());
  QCOMPARE(iconColour(items[1]), generic.toImage().pixelColor(generic.width() / 2, generic.height() / 2));
}

void GamesPageTest::addGame_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("exe");  // relative to the games folder; empty: a missing file
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("items");
  QTest::addColumn<bool>("changed");

  QTest::newRow("new game") << QStringLiteral("  极品飞车 ") << QStringLiteral("Red/red.exe") << QString() << 4 << true;
  QTest::newRow("empty name") << QStringLiteral("   ") << QStringLiteral("Red/red.exe")
                              << QStringLiteral("游戏名称不能为空") << 3 << false;
  QTest::newRow("missing exe") << QStringLiteral("Gone") << QString() << QString() << 3 << false;
  QTest::newRow("folder as exe") << QStringLiteral("Folder") << QStringLiteral("Red") << QString() << 3 << false;
  // The file takes the new values, the list keeps its record, the page shows both.
  QTest::newRow("duplicate name") << QStringLiteral("Plain") << QStringLiteral("Red/red.exe") << QString() << 4 << true;
}

void GamesPageTest::addGame() {
  QFETCH(QString, name);
  QFETCH(QString, exe);
  QFETCH(QString, box);
  QFETCH(int, items);
  QFETCH(bool, changed);
  TPageUnderTest t;
  const QString exePath = exe.isEmpty() ? Q(t.folder.path() / "games" / "missing.exe")
                                        : Q(t.folder.path() / "games" / exe.toStdU16String());
  const QString script = QStringLiteral(" ") + Q(t.folder.path() / "script" / "a.kv");
  auto dialog =
      Filled(t.folder.path() / "script", name, QStringLiteral(" ") + exePath + QStringLiteral(" "), 1, script);
  TBoxAnswerer answerer;
  t.page->AddGameFromDialog(*dialog);

  QCOMPARE(answerer.texts, box.isEmpty() ? QStringList() : QStringList{box});
  if (!box.isEmpty()) QCOMPARE(answerer.titles, QStringList{QStringLiteral("提示")});
  QCOMPARE(t.items().size(), items);
  QCOMPARE(t.mainWindow.posted.size(), changed ? 1u : 0u);
  if (!changed) {
    QCOMPARE(t.games->Count(), 3);
    QCOMPARE(TGameList(t.folder.gamesFile()).Count(), 3);
    return;
  }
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
  if (name == QStringLiteral("Plain")) {
    // The list keeps the record it had.
    QCOMPARE(Find(*t.games, "Plain")->rf_FileName, Utf8(t.plain));
    QCOMPARE(t.games->Count(), 3);
  } else {
    QCOMPARE(t.games->Count(), 4);
  }
}

void GamesPageTest::addThroughTheButtonAndBrowse() {
  TPageUnderTest t;
  QStringList folders;
  QStringList filters;
  t.page->chooseFile = [&](QWidget*, const QString& folder, const QString& filter) {
    folders << folder;
    filters << filter;
    return filter.contains(QStringLiteral("*.kv")) ? Q(t.folder.path() / "script" / "g.kv") : Q(t.single);
  };
  bool filled = false;
  OnNextDialog<TfrmAddGameItem>([&](TfrmAddGameItem& added) {
    auto* dialog = &added;
    QVERIFY(QApplication::activeModalWidget() == dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("增加游戏"));
    QCOMPARE(dialog->size(), QSize(283, 186));
    QCOMPARE(dialog->scbType()->currentIndex(), 0);
    QCOMPARE(dialog->scbType()->itemText(1), QStringLiteral("单机游戏"));
    dialog->TextBox1()->setText(QStringLiteral("Browsed"));
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton3")), Qt::LeftButton);
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton4")), Qt::LeftButton);
    QCOMPARE(dialog->TextBox2()->text(), QDir::toNativeSeparators(Q(t.single)));
    filled = true;
    QTest::mouseClick(dialog->button(QStringLiteral("BitmapStateButton2")), Qt::LeftButton);
  });
  QTest::mouseClick(t.button("BitmapStateButton5"), Qt::LeftButton);
  QVERIFY(filled);
  const QString scriptFolder = Q(t.folder.path() / "script");
  QCOMPARE(folders, (QStringList{scriptFolder, scriptFolder}));
  QVERIFY(filters[0].startsWith(QStringLiteral("*.exe")));
  QCOMPARE(filters[1], QStringLiteral("*.kv"));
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
  QCOMPARE(t.items().size(), 4);
  QCOMPARE(t.mainWindow.posted.size(), 1u);
}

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
  QTest::mousePress(t.page->ListBox1()->content(), Qt::LeftButton, {}, t.centreOf(t.items()[0]));
  QVERIFY(!item->selected());
  QVERIFY(!control->isVisibleTo(item));
}

void GamesPageTest::deleteRemovesTheGame() {
  TPageUnderTest t;
  TGameListItem* item = t.items()[0];
  const QPoint first = item->pos();
  t.page->ListBox1()->Select(item);
  QTest::mouseClick(item->deleteControl(), Qt::LeftButton);
  QCOMPARE(t.items().size(), 2);
  QCOMPARE(t.items()[0]->values().name, QStringLiteral("Plain"));
  QCOMPARE(t.items()[0]->pos(), first);
  QVERIFY(Find(*t.games, "Red Game") == nullptr);
  QVERIFY(Find(TGameList(t.folder.gamesFile()), "Red Game") == nullptr);
  QCOMPARE(TGameList(t.folder.gamesFile()).Count(), 2);
  // The strip is not told; it shows the game until it is next rebuilt.
  QVERIFY(t.mainWindow.posted.empty());
  QVERIFY(t.mainWindow.sent.empty());
}

void GamesPageTest::doubleClickSendsTheItemsValues() {
  TPageUnderTest t;
  // A second "Plain" on the page carries its own values, not the list's.
  auto dialog = Filled(t.folder.path() / "script", QStringLiteral("Plain"), Q(t.single), 1, QStringLiteral("s.kv"));
  t.page->AddGameFromDialog(*dialog);
  QWidget* content = t.page->ListBox1()->content();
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

  QTest::mouseDClick(content, Qt::LeftButton, {}, t.emptyPoint());
  QCOMPARE(t.mainWindow.sent.size(), 2u);
}

void GamesPageTest::contextMenuOnlyOnEmptyList() {
  TPageUnderTest t;
  QWidget* content = t.page->ListBox1()->content();
  QTest::mouseClick(content, Qt::RightButton, {}, t.centreOf(t.items()[0]));
  QVERIFY(!t.page->pm1()->isVisible());
  QTest::mouseClick(content, Qt::RightButton, {}, t.emptyPoint());
  QTRY_VERIFY(t.page->pm1()->isVisible());
  QCOMPARE(t.page->pm1()->actions().size(), 1);
  QCOMPARE(t.page->pm1()->actions()[0]->text(), QStringLiteral("添加游戏"));
  t.page->pm1()->hide();
}

QTEST_MAIN(GamesPageTest)
#include "games_page_test.moc"
