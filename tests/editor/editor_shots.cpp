// Review helper: pictures of the mapping editor's windows on a real X
// display (scripts/screenshot), drawn from the bundled files of the program
// folder:
//   mapping-page.png        the mapping page with the 360 model and its
//                           button letters, the script it edits named, mouse
//                           movements with their arrows, a sequence with a
//                           pause, a switch naming its script, and two held
//                           controls lit
//   mapping-menu.png        the same with the command menu of a picker open
//   key-set.png             the keyboard action editor with keys and a pause
//   key-set-pause.png       the same after typing 250 into the pause's box
//   mouse-set.png           the mouse action editor with the up choice
//   script-picker.png       the script picker with a preselected script
//   editor_shots OUTDIR
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mapping_page.h"
#include "editor/ui/mouse_set_dialog.h"
#include "editor/ui/script_picker_dialog.h"
#include "engine/joy_manager.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/editor/mapping_page_parts.h"
#include "tests/support/shots.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

const test::TShots shots(600);

void SetKeys(R_Virtual& v, std::initializer_list<std::pair<TActionKind, std::uint16_t>> actions) {
  v = R_Virtual{};
  for (const auto& [kind, param] : actions) {
    v.rf_List[v.rf_Len].rf_Kind = static_cast<std::uint8_t>(kind);
    v.rf_List[v.rf_Len].rf_Param = param;
    ++v.rf_Len;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto outFolder = test::TShots::OutputFolder("editor_shots");
  if (!outFolder) return 2;
  const QDir out = *outFolder;
  const test::fs::path bin = test::ToPath(QCoreApplication::applicationDirPath()).parent_path() / "bin";
  skin::SetPictureFolder(bin / "skin");
  skin::ApplyHouseStyle(app);

  QTemporaryDir scratch;
  const test::fs::path scripts = test::ToPath(scratch.path()) / "script";
  for (const char8_t* name : {u8"赛车.kv", u8"动作/格斗.kv", u8"动作/射击.kv", u8"FPS 通用.kv"}) {
    test::WriteEmptyScript(scripts / test::fs::path(name));
  }

  TJoyManagerOptions options;
  options.scriptFolder = scripts;
  options.runTimer = false;
  TJoyManager manager(std::move(options));
  {
    auto guard = manager.Lock();
    SetKeys(*guard.GetKey(0), {{TActionKind::akKey, 'W'}});
    SetKeys(*guard.GetKey(1), {{TActionKind::akKey, 'S'}});
    SetKeys(*guard.GetKey(2), {{TActionKind::akKey, 'A'}});
    SetKeys(*guard.GetKey(3), {{TActionKind::akKey, 'D'}});
    SetKeys(*guard.GetKey(4), {{TActionKind::akMouseMove, 3}});
    SetKeys(*guard.GetKey(5), {{TActionKind::akMouseMove, 4}});
    SetKeys(*guard.GetKey(6), {{TActionKind::akMouseMove, 1}});
    SetKeys(*guard.GetKey(7), {{TActionKind::akMouseMove, 2}});
    SetKeys(*guard.GetKey(16), {{TActionKind::akKey, 0x4041}, {TActionKind::akDelay, 100}, {TActionKind::akKey, 'B'}});
    SetKeys(*guard.GetKey(17), {{TActionKind::akKey, 32}});
    SetKeys(*guard.GetKey(21), {{TActionKind::akMouseButton, 0}});
    SetKeys(*guard.GetKey(23), {{TActionKind::akLoadScript, 6}});
  }

  {
    // Button 8 switches to 动作\射击.kv.
    auto guard = manager.Lock();
    R_Action& a = guard.GetKey(23)->rf_List[0];
    const std::u16string text = u"动作\\射击.kv";
    std::copy(text.begin(), text.end(), a.rf_Text);
  }

  TMappingContext context;
  context.programFolder = bin;
  context.modelName = [] { return std::string("360"); };
  context.lastScript = [scripts] { return scripts / test::fs::path(u8"赛车.kv"); };
  bool ok = true;

  // The pointer stays off the windows, so no hot spot shows its hover look.
  QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
  TfrmJoystick page(&manager, context);
  page.show();
  page.raise();
  page.activateWindow();
  shots.Settle();
  page.DisplayKeyStates(17, true);
  page.DisplayKeyStates(3, true);
  ok = shots.SaveWidget(page, out.filePath(QStringLiteral("mapping-page.png"))) && ok;
  Picker(page, 16)->click();
  shots.Settle();
  if (!Child<QMenu>(page, "pm1")->isVisible()) shots.Err() << "the menu did not open\n";
  ok = shots.SaveScreen(out.filePath(QStringLiteral("mapping-menu.png")),
                        page.frameGeometry().adjusted(-20, -20, 20, 20)) &&
       Child<QMenu>(page, "pm1")->isVisible() && ok;
  Child<QMenu>(page, "pm1")->hide();

  TfrmKeySet keys(&page);
  keys.SetVirtualKey(TSlotRef::InManager(manager, 16));
  keys.BitmapStateButton1Click();
  keys.show();
  ok = shots.SaveWidget(keys, out.filePath(QStringLiteral("key-set.png"))) && ok;
  keys.hide();

  // The user clicks into the pause's box and types 250 and Enter there.
  TfrmKeySet typed(&page);
  typed.SetVirtualKey(TSlotRef::InManager(manager, 16));
  typed.show();
  shots.Settle();
  if (QSpinBox* number = typed.keysBox()->numberBox(1)) {
    QWidget* field = number->findChild<QLineEdit*>();
    if (field == nullptr) field = number;
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("250"));
    QTest::keyClick(field, Qt::Key_Return);
  } else {
    shots.Err() << "the sequence has no pause box\n";
    ok = false;
  }
  shots.Settle();
  ok = shots.SaveWidget(typed, out.filePath(QStringLiteral("key-set-pause.png"))) && ok;
  typed.hide();

  TfrmMouseSet mouse(&page);
  mouse.SetVirtualKey(TSlotRef::InManager(manager, 4));
  mouse.show();
  ok = shots.SaveWidget(mouse, out.filePath(QStringLiteral("mouse-set.png"))) && ok;
  mouse.hide();

  TfrmDir picker(scripts, &page);
  picker.SetVirtualKey(TSlotRef::InManager(manager, 23));
  picker.show();
  ok = shots.SaveWidget(picker, out.filePath(QStringLiteral("script-picker.png"))) && ok;
  return ok ? 0 : 1;
}
