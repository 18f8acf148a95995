// Review helper: pictures of the script library page on a real X display
// (scripts/screenshot), over a script folder of a few folders and scripts:
//   library-page.png        the page: tree with an open folder, a selected
//                           script, the two sliders
//   library-menu.png        the script menu opened by a right click on a script
//   library-empty-menu.png  the other menu, opened on a folder
//   library-new-script.png  the new-script dialog over the page, a name typed
//   kelvo_library_shots PROGRAM_FOLDER OUTDIR
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QTreeWidget>

#include "editor/ui/add_script_dialog.h"
#include "editor/ui/thumb_bar_widget.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/editor/library_ui_test_support.h"
#include "tests/support/shots.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

const test::TShots shots(400);

// A right-button release on the tree at an item, as the mouse makes it.
void RightRelease(QTreeWidget& tree, QTreeWidgetItem* item) {
  const QPointF local = tree.visualItemRect(item).center();
  const QPointF global = tree.viewport()->mapToGlobal(local);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(tree.viewport(), &release);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    QTextStream(stderr) << "usage: kelvo_library_shots PROGRAM_FOLDER OUTDIR\n";
    return 2;
  }
  const fs::path program = fs::path(QString::fromLocal8Bit(argv[1]).toStdU16String());
  const QString out = QString::fromLocal8Bit(argv[2]);
  skin::SetPictureFolder(program / "skin");
  skin::ApplyHouseStyle(app);

  TLibraryRig rig;
  const fs::path s = rig.folder();
  for (const char8_t* name : {u8"default.kv", u8"赛车游戏.kv", u8"射击 FPS.kv", u8"格斗.kv"}) WriteScript(s / name);
  WriteScript(s / u8"网络游戏" / u8"魔兽世界.kv");
  WriteScript(s / u8"网络游戏" / u8"剑网3.kv");
  WriteScript(s / u8"网络游戏" / u8"梦幻西游 宠物.kv");
  // Enough entries that the tree scrolls.
  for (const char8_t* name :
       {u8"天涯明月刀", u8"逆水寒", u8"永劫无间", u8"原神", u8"英雄联盟", u8"穿越火线 生化模式 长名称脚本"}) {
    WriteScript(s / u8"网络游戏" / (std::u8string(name) + u8".kv"));
  }
  WriteScript(s / u8"单机游戏" / u8"鬼泣4.kv");
  WriteScript(s / u8"模拟器" / u8"街机" / u8"拳皇97.kv");
  WriteScript(s / u8"赛车游戏.kv", 30, 65);
  rig.mainWindow.send(TMessage{WM_LOAD_SCRIPT, 0, 0, s / u8"赛车游戏.kv", {}});

  auto page = rig.MakePage();
  page->setWindowTitle(QStringLiteral("脚本库"));
  page->move(80, 60);
  page->show();
  page->SetSliders();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  page->ItemOf(s / u8"网络游戏")->setExpanded(true);
  page->SetItemFocus();
  bool ok = true;
  shots.Settle(800);
  ok &= page->grab().save(out + QStringLiteral("/library-page.png"), "PNG");

  const QRect around = page->frameGeometry().adjusted(-10, -10, 10, 10);
  RightRelease(tree, page->ItemOf(s / u8"网络游戏" / u8"剑网3.kv"));
  // The pointer over the first command.
  Child<QMenu>(*page, "pmScript")->setActiveAction(Child<QMenu>(*page, "pmScript")->actions().value(0));
  ok &= shots.SaveScreen(out + QStringLiteral("/library-menu.png"), around);
  Child<QMenu>(*page, "pmScript")->hide();

  RightRelease(tree, page->ItemOf(s / u8"单机游戏"));
  ok &= shots.SaveScreen(out + QStringLiteral("/library-empty-menu.png"), around);
  Child<QMenu>(*page, "pmEmpty")->hide();

  TfrmAddScript dialog(s, page.get());
  dialog.open();
  dialog.TextBox1()->setText(QStringLiteral("新脚本"));
  ok &= shots.SaveScreen(out + QStringLiteral("/library-new-script.png"), around);
  dialog.reject();
  return ok ? 0 : 1;
}
