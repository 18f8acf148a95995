// The main window's game strip: its buttons, scrolling, filters, the hover
// animation, double-clicks and the rebuild on $1413.
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include "app/ui/main_window.h"
#include "games/ui/game_starter.h"
#include "games/ui/game_strip.h"
#include "games/ui/games_page.h"
#include "skin/bitmap_state_button.h"
#include "tests/games/games_ui_support.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// Writes a games file, loads it into a list and shows a strip over that list; entry 0 of `types`
// becomes "game 0" with the exe g0/game.exe, and so on. The strip is given a bare pointer to the
// list and the window itself, and members are destroyed last to first, so `strip` has to stay
// declared after both. Tests act on the strip, then read the container's place, the shown names
// and the messages the window recorded.
struct TStripUnderTest {
  TGamesFolder folder;
  TRecordingWindow mainWindow;
  std::unique_ptr<TGameList> games;
  TGameStrip strip{mainWindow};

  // `types`: one game per entry, of that type, each with its own exe.
  explicit TStripUnderTest(const std::vector<int>& types, int width = 530) {
    {
      TGameList writer(folder.gamesFile());
      for (std::size_t i = 0; i < types.size(); ++i) {
        const fs::path exe = folder.AddExe("g" + std::to_string(i) + "/game.exe");
        writer.Add("game " + std::to_string(i), Utf8(exe), "", "", "", "", types[i]);
      }
    }
    games = std::make_unique<TGameList>(folder.gamesFile());
    strip.resize(width, 105);
    strip.SetGameList(games.get());
    strip.show();
  }
  int X() const { return strip.Container()->x(); }
  int C() const { return strip.Container()->width(); }
  QStringList visibleNames() const {
    QStringList names;
    for (TGameButton* b : strip.buttons()) {
      // Asks whether the button would show if the container did, so a button hidden by a filter is
      // left out whether or not the strip itself is on the screen.
      if (b->isVisibleTo(strip.Container())) names << b->values().name;
    }
    return names;
  }
};

TMessage Message(TMessageId id) {
  TMessage m;
  m.id = id;
  return m;
}

// The signature and header chunk of a PNG of `width` by `height` pixels,
// with a correct checksum, and no picture data.
QByteArray PngHeader(quint32 width, quint32 height) {
  // Begins with the chunk's type and not its length, because the checksum runs over type and data
  // alone. The length goes into the file separately below.
  QByteArray chunk("IHDR");
  for (quint32 v : {width, height}) {
    // Highest byte first, as PNG stores its numbers: 100000 is 0x000186A0 and becomes 00 01 86 A0.
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(static_cast<char>((v >> shift) & 0xFF));
  }
  chunk.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  quint32 crc = 0xFFFFFFFFu;
  for (char c : chunk) {
    crc ^= static_cast<quint8>(c);
    // One bit of CRC-32 per turn. `0u - (crc & 1u)` is all ones when the low bit is set and zero
    // when it is not, so the polynomial goes in just in the first case, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // The length counts the data without the four letters of the type: 4 + 4 + 5 = 13. It has to
  // follow a change of the fields above.
  png.append("\x00\x00\x00\x0d", 4);
  png.append(chunk);
  for (int shift = 24; shift >= 0; shift -= 8) png.append(static_cast<char>((crc >> shift) & 0xFF));
  return png;
}

}  // namespace

// QtTest runs each slot by itself, and each builds its own folder, list and strip, so no test
// relies on what another left behind. The slot ending in `_data` fills a table, and the test of
// the same name runs once per row of it.
class GameStripTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonsForGamesWhoseExeExists();
  void pictureFromTheImageElseTheIcon();
  void scrolling_data();
  void scrolling();
  void filters();
  void hoverWidensTheButton();
  void doubleClickSendsTheButtonsValues();
  void gamesChangedRebuildsTheStrip();
  void mainWindowRebuildsItsStripOnGamesChanged();
  void gameDeletedOnThePageLeavesTheStripAtOnce();
  void buttonOfAGameNoLongerListedStartsNothing();
  void captionsLeaveThePictureUncovered();
#ifndef _WIN32
  void steamGameHasAButton();
#endif
};

// Three games are listed and two get a button, as the exe of "Uninstalled" was never created. "A"
// and "B" share one exe, which shows that a button stands for a game of the list and not for a
// program.
void GameStripTest::buttonsForGamesWhoseExeExists() {
  TGamesFolder folder;
  const fs::path exe = folder.AddExe("a/a.exe");
  {
    TGameList writer(folder.gamesFile());
    writer.Add("A", Utf8(exe), "", "", "", "", 0);
    writer.Add("Uninstalled", Utf8(folder.path() / "games" / "gone.exe"), "", "", "", "", 0);
    writer.Add("B", Utf8(exe), "", "", "", "s.kv", 1);
  }
  TGameList games(folder.gamesFile());
  TRecordingWindow window;
  TGameStrip strip(window);
  strip.resize(530, 105);
  strip.SetGameList(&games);
  const auto buttons = strip.buttons();
  QCOMPARE(buttons.size(), 2);
  QCOMPARE(buttons[0]->text(), QStringLiteral("A"));
  QCOMPARE(buttons[1]->values().gameType, 1);
  QCOMPARE(buttons[1]->values().script, QStringLiteral("s.kv"));
  QCOMPARE(buttons[0]->size(), QSize(68, 73));
  QCOMPARE(buttons[1]->x(), 68);
  QCOMPARE(strip.Container()->width(), 136);

  // Emptied, the container keeps its width.
  strip.ClearGameStrip();
  QVERIFY(strip.buttons().isEmpty());
  QCOMPARE(strip.Container()->width(), 136);
}

// The strip tries the picture file, then the exe's icon, then the picture game_generic. The
// buttons are added directly, without a list, and the colour at the centre tells the source: blue
// for the file, red for the icon.
void GameStripTest::pictureFromTheImageElseTheIcon() {
  TGamesFolder folder;
  const fs::path red = folder.AddExe("r/red.exe");
  const fs::path other = folder.AddExe("o/other.exe");
  const fs::path blue = folder.AddPicture("blue.png", Qt::blue);
  const fs::path notAPicture = folder.path() / "game" / "broken.png";
  // Opening for writing creates the file, and the temporary closes it again at once. That leaves a
  // file that exists but is empty: the path is found, yet no picture can be read from it.
  QFile(Q(notAPicture)).open(QIODevice::WriteOnly);
  TRecordingWindow window;
  TGameStrip strip(window);
  // Set before the first button is added, as the icons are looked up through it. It yields a red
  // one for red.exe and none for other.exe, so buttons with other.exe must end at the generic
  // picture.
  strip.icons = RedIconFor;
  strip.AddGameButton(QStringLiteral("picture"), blue, red, {}, 0);
  strip.AddGameButton(QStringLiteral("icon"), {}, red, {}, 0);
  strip.AddGameButton(QStringLiteral("broken picture"), notAPicture, other, {}, 0);
  strip.AddGameButton(QStringLiteral("nothing"), {}, other, {}, 0);
  // A downloaded picture whose header claims 100000 by 100000 pixels.
  const fs::path huge = folder.path() / "game" / "huge.png";
  {
    QFile f(Q(huge));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(PngHeader(100000, 100000));
  }
  // Decoded at four bytes a pixel this picture would take 100000 * 100000 * 4 bytes, about 40 GB.
  // The strip has to fall back as it does for the broken one.
  strip.AddGameButton(QStringLiteral("huge picture"), huge, other, {}, 0);
  const auto buttons = strip.buttons();
  QCOMPARE(buttons.size(), 5);
  QCOMPARE(CentreColour(buttons[4]->picture()), CentreColour(skin::Picture(QStringLiteral("game_generic"))));
  QCOMPARE(CentreColour(buttons[0]->picture()), QColor(Qt::blue));
  QCOMPARE(CentreColour(buttons[1]->picture()), QColor(Qt::red));
  const QColor generic = CentreColour(skin::Picture(QStringLiteral("game_generic")));
  QVERIFY(!buttons[2]->picture().isNull());
  QCOMPARE(CentreColour(buttons[2]->picture()), generic);
  QCOMPARE(CentreColour(buttons[3]->picture()), generic);
}

void GameStripTest::scrolling_data() {
  // Strip 300 wide; clicks: L (btnLeft) and R (btnRight); the container's
  // position after each click.
  QTest::addColumn<int>("games");
  QTest::addColumn<QString>("clicks");
  // One position per click: the test reads positions[i] for click i, so the list must be as long
  // as the string.
  QTest::addColumn<QList<int>>("positions");
  QTest::newRow("all fit: nothing scrolls") << 4 << QStringLiteral("LRL") << QList<int>{0, 0, 0};
  QTest::newRow("right at the left end does nothing") << 10 << QStringLiteral("RR") << QList<int>{0, 0};
  // C = 680: -105, -210, -315, then the right end meets the right edge at -380.
  QTest::newRow("left stops with the last button at the right edge")
      << 10 << QStringLiteral("LLLLL") << QList<int>{-105, -210, -315, -380, -380};
  QTest::newRow("right stops at the left end") << 10 << QStringLiteral("LLRRR") << QList<int>{-105, -210, -105, 0, 0};
  // A step counts from where the container stands and not from a grid of 105: -380 + 105 = -275.
  QTest::newRow("back from the right end") << 10 << QStringLiteral("LLLLR") << QList<int>{-105, -210, -315, -380, -275};
  // C = 340: one step would pass the end.
  QTest::newRow("just wider than the strip") << 5 << QStringLiteral("LLR") << QList<int>{-40, -40, 0};
}

void GameStripTest::scrolling() {
  QFETCH(int, games);
  QFETCH(QString, clicks);
  QFETCH(QList<int>, positions);
  // The table's positions are worked out for a strip of 300. With 10 games the container may go no
  // further left than 300 - 680 = -380.
  TStripUnderTest t(std::vector<int>(static_cast<std::size_t>(games), 0), 300);
  QCOMPARE(t.C(), 68 * games);
  for (int i = 0; i < clicks.size(); ++i) {
    if (clicks[i] == QLatin1Char('L')) {
      t.strip.btnLeftClick();
    } else {
      t.strip.btnRightClick();
    }
    QCOMPARE(t.X(), positions[i]);
  }
}

void GameStripTest::filters() {
  // Seven buttons make 476 pixels in a strip of 200, so one click can move the full step of 105.
  // Games 1, 3 and 4 have type 1, the other four type 0.
  TStripUnderTest t({0, 1, 0, 1, 1, 0, 0}, 200);
  // Scrolled first, so that the later check for 0 proves that the filter moves the container back.
  t.strip.btnLeftClick();
  QCOMPARE(t.X(), -105);
  t.strip.btnDJClick();
  QCOMPARE(t.visibleNames(),
           (QStringList{QStringLiteral("game 1"), QStringLiteral("game 3"), QStringLiteral("game 4")}));
  // The shown buttons start at the left edge, one after another.
  QCOMPARE(t.X(), 0);
  QCOMPARE(t.C(), 3 * 68);
  // buttons() still holds the hidden ones, so index 3 is game 3. It is the second one shown, after
  // game 1, and sits at 68.
  QCOMPARE(t.strip.buttons()[3]->x(), 68);
  t.strip.btnWebgameClick();
  QCOMPARE(t.visibleNames().size(), 4);
  QVERIFY(!t.visibleNames().contains(QStringLiteral("game 1")));
  // No filter for all: the next rebuild shows every game again.
  t.strip.RefreshGameStrip();
  QCOMPARE(t.visibleNames().size(), 7);
}

void GameStripTest::hoverWidensTheButton() {
  TStripUnderTest t({0, 0, 0});
  TGameButton* first = t.strip.buttons()[0];
  TGameButton* second = t.strip.buttons()[1];
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(first, &enter);
  QCOMPARE(first->growAnimation().state(), QAbstractAnimation::Running);
  QCOMPARE(first->growAnimation().endValue().toInt(), 74);
  // Jumps to the end of the animation instead of waiting for it. Setting the time also applies the
  // end value, which moves the neighbour and widens the container.
  first->growAnimation().setCurrentTime(first->growAnimation().duration());
  QCOMPARE(first->width(), 74);
  QCOMPARE(second->x(), 74);  // the next button moves along
  QCOMPARE(t.C(), 74 + 2 * 68);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(first, &leave);
  QCOMPARE(first->shrinkAnimation().endValue().toInt(), 68);
  first->shrinkAnimation().setCurrentTime(first->shrinkAnimation().duration());
  QCOMPARE(first->width(), 68);
  QCOMPARE(second->x(), 68);
}

void GameStripTest::doubleClickSendsTheButtonsValues() {
  TStripUnderTest t({0, 1});
  TGameButton* single = t.strip.buttons()[1];
  QTest::mouseDClick(single, Qt::LeftButton);
  QCOMPARE(t.mainWindow.sent.size(), 1u);
  const TMessage& m = t.mainWindow.sent[0];
  QCOMPARE(m.id, WM_START_GAME);
  QCOMPARE(m.game.rf_Exe, single->values().exe);
  QCOMPARE(m.game.rf_Exe, GamePath(t.games->GetItem(1)->rf_FileName));
  QCOMPARE(m.game.rf_GameType, 1);
  QVERIFY(m.game.rf_Script.empty());
  // A single click starts nothing.
  QTest::mouseClick(t.strip.buttons()[0], Qt::LeftButton);
  QCOMPARE(t.mainWindow.sent.size(), 1u);
}

void GameStripTest::gamesChangedRebuildsTheStrip() {
  TStripUnderTest t({0, 1});
  // With this filter on, game 0 is hidden. The rebuild must bring it back, which shows that it
  // drops the filter as well as picking up the new game.
  t.strip.btnDJClick();
  const fs::path exe = t.folder.AddExe("new/new.exe");
  t.games->Add("new", Utf8(exe), "", "", "", "", 0);
  t.strip.receive(Message(WM_GAMES_CHANGED));
  QCOMPARE(t.visibleNames(), (QStringList{QStringLiteral("game 0"), QStringLiteral("game 1"), QStringLiteral("new")}));
  // Other messages leave it alone.
  t.games->Delete("new");
  // The list is one game shorter by now, but this message is no reason to rebuild, so the strip
  // keeps its three buttons.
  t.strip.receive(Message(WM_LOAD_SCRIPT));
  QCOMPARE(t.strip.buttons().size(), 3);
}

// Runs the rebuild through the real main window. A posted message is handled when the event loop
// turns, so the results are awaited with QTRY, which runs the loop until they hold or the time is
// up.
void GameStripTest::mainWindowRebuildsItsStripOnGamesChanged() {
  TProgramFolder programFolder;
  TGamesFolder folder;
  TShellServices s = FakeShellServices(programFolder.path());
  TfrmKelvo w(std::move(s));
  TGameList games(folder.gamesFile());
  w.gameStrip()->SetGameList(&games);
  w.show();
  QVERIFY(Child<QLabel>(w, "stripHint")->isVisible());
  QCOMPARE(w.findChild<QScrollArea*>(QStringLiteral("vsbContainer"))->widget(), w.gameStrip());

  games.Add("Added", Utf8(folder.AddExe("a/a.exe")), "", "", "", "", 0);
  w.post(Message(WM_GAMES_CHANGED));
  QTRY_COMPARE(w.gameStrip()->buttons().size(), 1);
  QTRY_VERIFY(!Child<QLabel>(w, "stripHint")->isVisible());
  QCOMPARE(w.gameStrip()->width(), 530 + 137);  // the window's strip area
  // The window's buttons drive the strip.
  for (int i = 0; i < 12; ++i) games.Add("g" + std::to_string(i), Utf8(folder.AddExe("a/a.exe")), "", "", "", "", 1);
  w.post(Message(WM_GAMES_CHANGED));
  // One game and twelve more make 13 * 68 = 884 pixels in a strip of 667, room for a full step of
  // 105.
  QTRY_COMPARE(w.gameStrip()->buttons().size(), 13);
  QTest::mouseClick(w.button(QStringLiteral("btnLeft")), Qt::LeftButton);
  QCOMPARE(w.gameStrip()->Container()->x(), -105);
  QTest::mouseClick(w.button(QStringLiteral("btnDJ")), Qt::LeftButton);
  QCOMPARE(w.gameStrip()->Container()->x(), 0);
  QVERIFY(!w.gameStrip()->buttons()[0]->isVisibleTo(w.gameStrip()->Container()));
}

// The games page and the strip of one main window, wired as the program
// wires them: a game deleted on the page leaves the strip as soon as the
// window's loop runs, and its button starts nothing meanwhile.
void GameStripTest::gameDeletedOnThePageLeavesTheStripAtOnce() {
  TProgramFolder programFolder;
  TGamesFolder folder;
  {
    TGameList writer(folder.gamesFile());
    writer.Add("Keep", Utf8(folder.AddExe("k/keep.exe")), "", "", "", "", 0);
    writer.Add("Gone", Utf8(folder.AddExe("g/gone.exe")), "", "", "", "", 0);
  }
  TGameList games(folder.gamesFile());
  TShellServices s = FakeShellServices(programFolder.path());
  TfrmKelvo w(std::move(s));
  w.gameStrip()->SetGameList(&games);
  TfrmGamsManager page(games, w, folder.path());
  w.show();
  page.show();
  QCOMPARE(w.gameStrip()->buttons().size(), 2);
  // For use before the loop runs, while the strip still has its old buttons. After the rebuild
  // this pointer must not be used.
  TGameButton* stale = w.gameStrip()->buttons()[1];

  TGameListItem* item = page.ListBox1()->items()[1];
  QCOMPARE(item->values().name, QStringLiteral("Gone"));
  OnNextDialog<QMessageBox>([](QMessageBox& box) {
    for (QAbstractButton* b : box.buttons()) {
      if (b->text() == QStringLiteral("删除")) QTest::mouseClick(b, Qt::LeftButton);
    }
  });
  QTest::mouseClick(item->deleteControl(), Qt::LeftButton);
  QCOMPARE(page.ListBox1()->items().size(), 1);
  // Before the window's loop has run: the old button starts nothing.
  int started = 0;
  w.gameStarter().onStarted = [&](const R_GameProcess&, platform::StartedProgram) { ++started; };
  // A reported error counts as well, so 0 below means that the double-click neither started the
  // program nor tried to and failed.
  w.gameStarter().reportError = [&](const QString&, const QString&) { ++started; };
  QTest::mouseDClick(stale, Qt::LeftButton);
  QCOMPARE(started, 0);
  QTRY_COMPARE(w.gameStrip()->buttons().size(), 1);
  QCOMPARE(w.gameStrip()->buttons()[0]->values().name, QStringLiteral("Keep"));
  QCOMPARE(TGameList(folder.gamesFile()).Count(), 1);
}

// The game is deleted from the list with no message to the strip, so its button is still there.
// The double-click finds the game gone and sends nothing, and the strip is rebuilt a little later,
// hence the wait. The button that remains still starts its game.
void GameStripTest::buttonOfAGameNoLongerListedStartsNothing() {
  TStripUnderTest t({0, 0});
  TGameButton* second = t.strip.buttons()[1];
  t.games->Delete("game 1");
  QTest::mouseDClick(second, Qt::LeftButton);
  QVERIFY(t.mainWindow.sent.empty());
  // The strip shows the list again instead.
  QTRY_COMPARE(t.strip.buttons().size(), 1);
  QTest::mouseDClick(t.strip.buttons()[0], Qt::LeftButton);
  QCOMPARE(t.mainWindow.sent.size(), 1u);
}

// The name lies on a band of its own under the picture, elided when long,
// with the whole name as the tooltip.
void GameStripTest::captionsLeaveThePictureUncovered() {
  TGamesFolder folder;
  const fs::path exe = folder.AddExe("a/a.exe");
  const fs::path cover = folder.AddPicture("cover.png", Qt::blue);
  TRecordingWindow window;
  TGameStrip strip(window);
  strip.resize(530, 105);
  const QString names[] = {QStringLiteral("LOL"), QStringLiteral("仙剑"),
                           QStringLiteral("The Elder Scrolls V: Skyrim Special Edition")};
  for (const QString& name : names) strip.AddGameButton(name, cover, exe, {}, 0);
  strip.show();
  for (TGameButton* b : strip.buttons()) {
    QVERIFY(!b->pictureArea().intersects(b->captionArea()));
    QVERIFY(b->rect().contains(b->pictureArea()) && b->rect().contains(b->captionArea()));
    QVERIFY(b->pictureArea().width() >= 48);
    QCOMPARE(b->toolTip(), b->text());
    // The bottom row of the picture is the picture's, not the band's.
    const QImage drawn = b->grab().toImage();
    const QRect area = b->pictureArea();
    QCOMPARE(drawn.pixelColor(area.center().x(), area.bottom() - 2), QColor(Qt::blue));
  }
  QCOMPARE(strip.buttons()[0]->shownCaption(), QStringLiteral("LOL"));
  QCOMPARE(strip.buttons()[1]->shownCaption(), QStringLiteral("仙剑"));
  const QString elided = strip.buttons()[2]->shownCaption();
  // 0x2026 is the ellipsis. More than two characters means that some of the name is left in front
  // of it.
  QVERIFY2(elided.endsWith(QChar(0x2026)) && elided.size() > 2, qPrintable(elided));
}

#ifndef _WIN32
// A game that Steam starts is kept as Steam's address of it; it has a button
// although no file of that name exists.
void GameStripTest::steamGameHasAButton() {
  TGamesFolder folder;
  {
    TGameList writer(folder.gamesFile());
    writer.Add("Steam game", "steam://rungameid/570", "reg", "", "", "", 0);
    // The text after the number makes this something other than a plain Steam address, and no file
    // has that name either, so it gets no button.
    writer.Add("Not Steam", "steam://rungameid/570;rm -rf ~", "reg", "", "", "", 0);
  }
  TGameList games(folder.gamesFile());
  TRecordingWindow window;
  TGameStrip strip(window);
  strip.resize(530, 105);
  strip.SetGameList(&games);
  QCOMPARE(strip.buttons().size(), 1);
  QCOMPARE(strip.buttons()[0]->values().exe, fs::path("steam://rungameid/570"));
  QTest::mouseDClick(strip.buttons()[0], Qt::LeftButton);
  QCOMPARE(window.sent.size(), 1u);
  QCOMPARE(window.sent[0].game.rf_Exe, fs::path("steam://rungameid/570"));
}
#endif

QTEST_MAIN(GameStripTest)
#include "game_strip_test.moc"
