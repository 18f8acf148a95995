// Review helper: pictures of the game library's windows on a real X display
// (scripts/screenshot), drawn with the skin of the build's program folder:
//   game-strip.png        the main window with games on its strip, one under the pointer
//   games-page.png        the games page, "网络游戏" pressed, one item selected (its delete control shown)
//   games-page-all.png    the games page with every game, the pointer over an item
//   add-game.png          the add dialog over the games page, filled in
//   kelvo_games_shots OUTDIR
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include "app/ui/main_window.h"
#include "games/game_list.h"
#include "games/ui/game_strip.h"
#include "games/ui/games_page.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_style.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"

using namespace kelvo;

namespace {

const test::TShots shots(400);

namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }

// A cover picture as the online list brings them: a coloured tile with a title.
fs::path Cover(const fs::path& folder, const QString& name, QColor colour, const QString& title) {
  const fs::path file = folder / "game" / (name.toStdString() + ".png");
  QImage image(128, 128, QImage::Format_ARGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, 128);
  g.setColorAt(0, colour.lighter(140));
  g.setColorAt(1, colour.darker(160));
  p.fillRect(image.rect(), g);
  QFont f = skin::HouseFont(22);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(image.rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, title);
  p.end();
  image.save(Q(file), "PNG");
  return file;
}

fs::path Exe(const fs::path& folder, const std::string& relative) {
  const fs::path exe = folder / "games" / fs::path(QString::fromUtf8(relative.c_str()).toStdU16String());
  fs::create_directories(exe.parent_path());
  QFile f(Q(exe));
  if (f.open(QIODevice::WriteOnly)) f.write("MZ");
  return exe;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const test::TShotsStart start(app, "kelvo_games_shots");
  if (!start) return 2;
  const QDir& out = start.out();
  const test::fs::path& bin = start.bin();
  // The pointer out of the way: only the items the shots name look hovered.
  QCursor::setPos(0, 0);

  // A program folder of our own with a games file as a user's looks.
  QTemporaryDir work;
  const fs::path folder = test::ToPath(work.path());
  fs::create_directories(folder / "game");
  fs::create_directories(folder / "script");
  {
    TGameList writer(GamesFilePath(folder));
    struct Game {
      const char* name;
      const char* exe;
      int type;
      QColor colour;
      const char* title;
    };
    const Game list[] = {
        {"英雄联盟", "LOL/Client.exe", 0, QColor(0x1d, 0x4e, 0x89), "LOL"},
        {"仙剑奇侠传", "Pal/Pal.exe", 1, QColor(0x8a, 0x3b, 0x2e), "仙剑"},
        {"极品飞车", "NFS/nfs.exe", 1, QColor(0x2e, 0x7d, 0x32), "NFS"},
        {"地下城与勇士", "DNF/DNF.exe", 0, QColor(0x6a, 0x1b, 0x9a), "DNF"},
        {"Street Fighter IV", "SF4/SF4.exe", 1, {}, nullptr},
        {"穿越火线", "CF/crossfire.exe", 0, QColor(0xb2, 0x6a, 0x00), "CF"},
        {"实况足球", "PES/pes.exe", 1, {}, nullptr},
        {"魔兽世界", "WoW/Wow.exe", 0, QColor(0x00, 0x69, 0x7c), "WoW"},
        {"刺客信条", "AC/AC.exe", 1, {}, nullptr},
    };
    for (const Game& g : list) {
      const fs::path exe = Exe(folder, g.exe);
      const fs::path image = g.title != nullptr
                                 ? Cover(folder, QString::fromUtf8(g.name), g.colour, QString::fromUtf8(g.title))
                                 : fs::path();
      writer.Add(g.name, Q(exe).toStdString(), "", Q(image).toStdString(), "", "", g.type);
    }
  }
  TGameList games(GamesFilePath(folder));

  auto controllers = std::make_shared<test::TFakeControllers>();
  controllers->models = {"360", "default"};
  controllers->attached = true;
  TShellServices s = test::FakeShellServices(bin);
  s.controllers = controllers;
  s.trayAvailable.reset();  // ask the desktop
  TfrmKelvo w(std::move(s));
  w.gameStrip()->SetGameList(&games);
  w.show();
  w.tmrCheckJoyTimer();
  bool ok = true;

  // The pointer over the second button: it has grown.
  TGameButton* hovered = w.gameStrip()->buttons().value(1);
  if (hovered != nullptr) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(hovered, &enter);
    hovered->growAnimation().setCurrentTime(hovered->growAnimation().duration());
  }
  ok = shots.SaveWidget(w, out.filePath(QStringLiteral("game-strip.png"))) && ok;

  TfrmGamsManager page(games, w, folder);
  page.show();
  shots.Settle();
  if (TGameListItem* item = page.ListBox1()->items().value(2)) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(item, &enter);
  }
  ok = shots.SaveWidget(page, out.filePath(QStringLiteral("games-page-all.png"))) && ok;
  if (TGameListItem* item = page.ListBox1()->items().value(2)) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(item, &leave);
  }
  page.button(QStringLiteral("btnNetGame"))->click();
  page.ListBox1()->Select(page.ListBox1()->items().value(3));
  ok = shots.SaveWidget(page, out.filePath(QStringLiteral("games-page.png"))) && ok;

  {
    TfrmAddGameItem dialog(folder / "script", &page);
    dialog.TextBox1()->setText(QStringLiteral("鬼泣4"));
    dialog.TextBox2()->setText(QDir::toNativeSeparators(Q(folder / "games" / "DMC4" / "DevilMayCry4.exe")));
    dialog.scbType()->setCurrentIndex(1);
    dialog.TextBox3()->setText(QDir::toNativeSeparators(Q(folder / "script" / "鬼泣.kv")));
    dialog.show();
    shots.Settle();
    ok = shots.SaveScreen(out.filePath(QStringLiteral("add-game.png")),
                          page.frameGeometry().adjusted(-10, -10, 10, 10)) &&
         ok;
    ok = shots.SaveWidget(dialog, out.filePath(QStringLiteral("add-game-dialog.png"))) && ok;
  }

  w.ExitProgram();
  return ok ? 0 : 1;
}
