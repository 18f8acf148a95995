// The mapping page, the key and mouse action editors and the script picker
// on the offscreen platform, against a real polling manager's editing set
// (without a controller or timer) and the bundled model folders.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <functional>

#include "app/ui/main_window.h"
#include "app/ui/mapping_wiring.h"
#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mapping_page.h"
#include "editor/ui/mouse_set_dialog.h"
#include "editor/ui/script_picker_dialog.h"
#include "engine/joy_manager.h"
#include "skin/bitmap_state_button.h"
#include "skin/picture_area.h"
#include "tests/editor/mapping_page_parts.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// Key codes as they stand in an action's rf_Param. A modifier is a bit above the code: Ctrl+A is
// 0x4000 | 0x41 = 0x4041.
constexpr std::uint16_t kVkA = 0x41;
constexpr std::uint16_t kVkB = 0x42;
constexpr std::uint16_t kCtrlBit = 0x4000;

// The program folder of the build, with the bundled model folders.
fs::path BuildProgramFolder() { return fs::path(qEnvironmentVariable("KELVO_BINARY_DIR").toStdU16String()) / "bin"; }

// The control's number goes in wParam. A press carries it as it is, a release with 1000 added, so
// hot spot 17 goes down as 17 and up as 1017.
TMessage ControlMessage(TMessageId id, std::intptr_t state) {
  TMessage m;
  m.id = id;
  m.wParam = state;
  return m;
}

// The slot starts zeroed, so flags and rf_Sleep are 0 unless a test sets them. rf_Len doubles as
// the write position. The number of words is not checked against the size of rf_List; the callers
// pass one or two.
R_Virtual KeySlot(std::initializer_list<std::uint16_t> words) {
  R_Virtual v{};
  for (std::uint16_t w : words) {
    v.rf_List[v.rf_Len].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
    v.rf_List[v.rf_Len].rf_Param = w;
    ++v.rf_Len;
  }
  return v;
}

// A polling manager with no controller and no timer: the editing set is
// real, the output records nothing.
struct TEngine : TPollingControl {
  explicit TEngine(fs::path scripts) {
    TJoyManagerOptions o;
    o.scriptFolder = std::move(scripts);
    // Without the timer nothing polls in the background, so slots change just when a test or the
    // page changes them.
    o.runTimer = false;
    manager = std::make_unique<TJoyManager>(std::move(o));
  }
  void SetActive(bool) override {}
  bool Active() const override { return false; }
  // Loading and creating scripts answer with a failure, so a test that reaches them by mistake
  // does not pass for a successful load.
  TResult LoadAndApply(const fs::path&) override { return TResult::Failure("not in this test"); }
  TResult CreateEmptyScript(const fs::path&) override { return TResult::Failure("not in this test"); }
  TJoyManager* Manager() { return manager.get(); }
  // The lock is a temporary that lives to the end of the statement, so the slot is copied out
  // under it, and the caller gets a snapshot that later edits do not touch.
  R_Virtual Slot(int index) { return *manager->Lock().GetKey(index); }
  // Writes into the editing set behind the page's back. A test that wants the page to show the
  // value sets it before the page is built.
  void SetSlot(int index, const R_Virtual& v) { *manager->Lock().GetKey(index) = v; }
  std::unique_ptr<TJoyManager> manager;
};

// sendEvent delivers to `w` at once, wherever the pointer is. `button` is the one that caused the
// event and `buttons` those held afterwards: a move has no cause but the left button held, a
// release has the left button as cause and none held.
void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A user's drag of `from` onto `to`: press, moves along the way, release.
void Drag(QWidget* from, QWidget* to) {
  const QPoint start = from->rect().center();
  SendMouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // The drop point lies 2 pixels short of the target's right edge, past its middle, so the item
  // lands behind the target. For a width of 100 that is x = 49 + 48 = 97. It is mapped into
  // `from`'s coordinates, because the source widget receives the whole drag.
  const QPoint end = from->mapFromGlobal(to->mapToGlobal(to->rect().center() + QPoint(to->width() / 2 - 2, 0)));
  // Five steps of a fifth each; the last, i = 5, falls exactly on `end`, where the release
  // follows.
  for (int i = 1; i <= 5; ++i) {
    SendMouse(from, QEvent::MouseMove, start + (end - start) * i / 5, Qt::NoButton, Qt::LeftButton);
  }
  SendMouse(from, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

// The tests share no members: each builds its own slot, engine, page or window, and so does not
// depend on the order they run in.
class MappingUiTest : public QObject {
  Q_OBJECT

 private slots:
  void pageWithoutControllerShowsTheDefaultModel_data();
  void pageWithoutControllerShowsTheDefaultModel();
  void heldControlsLightUpAndGoOut();
  void pickerClickSelectsItsSlotAndOpensTheMenu();
  void copyPasteAndDelete();
  void keyEditorCapturesChordsAndModifiersAlone();
  void keyEditorReordersByDrag();
  void keyEditorStoresTheFirstTwentyItems();
  void keyEditorHoldsPausesWithinTheNumberBox();
  void keyEditorFromThePageSavesAndRefreshes();
  void mouseEditorWritesAtTheClick();
  void pickerFromThePageWritesTheSwitch();
  void pickerFromTheMainWindowLoadsTheScript();
  void keyButtonOpensThePageModally();
};

// The three names share one expectation, the model "default": an empty name, a name that has no
// folder, and a name with a path step in it.
void MappingUiTest::pageWithoutControllerShowsTheDefaultModel_data() {
  QTest::addColumn<QString>("model");
  QTest::newRow("no controller") << QString();
  QTest::newRow("model without a folder") << QStringLiteral("NoSuchPad");
  QTest::newRow("name leaving the folder") << QStringLiteral("../default");
}

void MappingUiTest::pageWithoutControllerShowsTheDefaultModel() {
  QFETCH(QString, model);
  TMappingContext context;
  context.programFolder = BuildProgramFolder();
  context.modelName = [model] { return model.toStdString(); };
  // The null manager stands for a missing engine. The page still has to lay itself out, with
  // pickers that have nothing to show.
  TfrmJoystick page(nullptr, context);
  page.show();
  // No empty band under OK and Apply.
  QCOMPARE(page.size(), QSize(760, 522));
  // Measures the strip between the lower edge of btnCommit and that of the page, which must stay
  // under 20 pixels.
  QVERIFY(page.rect().bottom() - Child<QWidget>(page, "btnCommit")->geometry().bottom() < 20);
  QCOMPARE(page.shownModel(), std::string("default"));
  QVERIFY(!Child<skin::TPictureArea>(page, "Image4")->picture().isNull());
  QVERIFY(!Child<skin::TPictureArea>(page, "Image3")->picture().isNull());
  // Stick, hat and face buttons on the front, shoulders and triggers on the side.
  QCOMPARE(HotSpot(page, 1)->parentWidget(), Child<skin::TPictureArea>(page, "Image4"));
  QVERIFY(HotSpot(page, 1)->isVisible());
  QCOMPARE(HotSpot(page, 21)->parentWidget(), Child<skin::TPictureArea>(page, "Image3"));
  QVERIFY(!HotSpot(page, 0)->isVisible());
  // The hot spot's geometry is relative to its parent picture, and rect() is the picture's own
  // area from (0, 0), so the two can be compared without mapping.
  QVERIFY(Child<skin::TPictureArea>(page, "Image4")->rect().contains(HotSpot(page, 17)->geometry()));
  // The pickers with their places and labels, empty without an engine.
  QCOMPARE(Picker(page, 16)->objectName(), QStringLiteral("pb1"));
  QCOMPARE(Picker(page, 16)->geometry(), QRect(648, 173, 100, 22));
  QCOMPARE(Picker(page, 0)->geometry(), QRect(11, 183, 100, 22));
  // The slot numbers of the pickers have gaps. Slot 9 has none, and code that walks the slots must
  // expect null.
  QVERIFY(Picker(page, 9) == nullptr);
  auto* label = page.findChild<QLabel*>(QStringLiteral("lbl_pbPov_up"));
  QVERIFY(label != nullptr);
  QCOMPARE(label->text(), QStringLiteral("左摇杆 up"));
  QCOMPARE(label->x(), 118);
  QVERIFY(Picker(page, 16)->text().isEmpty());
}

void MappingUiTest::heldControlsLightUpAndGoOut() {
  TMappingContext context;
  context.programFolder = BuildProgramFolder();
  TfrmJoystick page(nullptr, context);
  page.show();
  page.receive(ControlMessage(WM_CONTROL_DOWN, 17));
  QVERIFY(HotSpot(page, 17)->isChecked());
  page.receive(ControlMessage(WM_CONTROL_UP, 1017));  // the state number travels as 1000 + n
  QVERIFY(!HotSpot(page, 17)->isChecked());
  // Once dark, the spot is not checkable either, so a click on it can select a slot without
  // leaving it lit.
  QVERIFY(!HotSpot(page, 17)->isCheckable());
  // Index 0 and buttons beyond 12 light nothing.
  page.DisplayKeyStates(0, true);
  // The spots end at 28, so there is no button to look at for 29: the call merely has to return.
  page.DisplayKeyStates(29, true);
  QVERIFY(!HotSpot(page, 0)->isChecked());
}

void MappingUiTest::pickerClickSelectsItsSlotAndOpensTheMenu() {
  QTemporaryDir dir;
  TEngine engine(ToPath(dir.path()) / "script");
  R_Virtual v = KeySlot({kVkA});
  // Auto-repeat is switched on in advance, so that N3 has a check mark to show and a later N3Click
  // has something to switch off.
  v.rf_AutoClick = 1;
  engine.SetSlot(16, v);
  TMappingContext context;
  context.programFolder = BuildProgramFolder();
  TfrmJoystick page(engine.Manager(), context);
  page.show();
  QCOMPARE(Picker(page, 16)->text(), QStringLiteral("A"));
  QTest::mouseClick(Picker(page, 16), Qt::LeftButton);
  // The menu need not be up when the click returns, so its appearance is awaited. The selection
  // has to be made by then, since the check marks below depend on the selected slot.
  QTRY_VERIFY(Child<QMenu>(page, "pm1")->isVisible());
  QCOMPARE(page.SelectedSlot(), std::optional<int>(16));
  QVERIFY(Child<QAction>(page, "N1")->isChecked());
  QVERIFY(!Child<QAction>(page, "N2")->isChecked());
  QVERIFY(Child<QAction>(page, "N3")->isChecked());
  QVERIFY(!Child<QAction>(page, "N4")->isVisible());
  QStringList captions;
  // actions() also returns hidden entries, so this list fixes texts and order whatever the slot
  // lets the user see.
  for (QAction* a : Child<QMenu>(page, "pm1")->actions()) captions << a->text();
  QCOMPARE(captions, QStringList({QStringLiteral("模拟键盘"), QStringLiteral("模拟鼠标"), QStringLiteral("脚本加载"),
                                  QStringLiteral("复制设置"), QStringLiteral("粘贴设置"), QStringLiteral("删除设置"),
                                  QStringLiteral("开启连击"), QStringLiteral("开启震动")}));
  // Items are chosen with the left button only.
  const QPoint copyItem = Child<QMenu>(page, "pm1")->actionGeometry(Child<QAction>(page, "N5")).center();
  QTest::mouseClick(Child<QMenu>(page, "pm1"), Qt::RightButton, {}, copyItem);
  // Nothing is expected to happen, so there is no condition to wait for. The short pause gives a
  // delayed reaction time to show itself before the checks.
  QTest::qWait(20);
  QVERIFY(Child<QMenu>(page, "pm1")->isVisible());
  QCOMPARE(page.clipboard().rf_Len, 0);
  QTest::mouseClick(Child<QMenu>(page, "pm1"), Qt::LeftButton, {}, copyItem);
  QTRY_COMPARE(page.clipboard().rf_Len, 1);
  QVERIFY(!Child<QMenu>(page, "pm1")->isVisible());
  // A hot spot selects the slot before its own input state.
  HotSpot(page, 18)->click();
  QCOMPARE(page.SelectedSlot(), std::optional<int>(17));
  QTRY_VERIFY(Child<QMenu>(page, "pm1")->isVisible());
  Child<QMenu>(page, "pm1")->hide();
  // Auto-repeat flips what the menu showed.
  page.SelectSlot(16);
  page.N3Click();
  QCOMPARE(engine.Slot(16).rf_AutoClick, 0);
}

void MappingUiTest::copyPasteAndDelete() {
  QTemporaryDir dir;
  TEngine engine(ToPath(dir.path()) / "script");
  R_Virtual a = KeySlot({kVkA, kVkB});
  // The flag and the delay are set to values other than zero, so the comparison below would notice
  // a paste that carried over the actions alone.
  a.rf_FBB = 1;
  a.rf_Sleep = 40;
  engine.SetSlot(16, a);
  TMappingContext context;
  context.programFolder = BuildProgramFolder();
  TfrmJoystick page(engine.Manager(), context);
  page.show();
  page.SelectSlot(16);
  page.N5Click();
  page.SelectSlot(26);
  page.N6Click();
  const R_Virtual pasted = engine.Slot(26);
  // Compares the whole record byte by byte, including the list entries beyond rf_Len.
  QCOMPARE(std::memcmp(&pasted, &a, sizeof a), 0);
  // The pasted slot shows what it does at once.
  QCOMPARE(Picker(page, 26)->text(), QStringLiteral("A+B"));
  page.SelectSlot(16);
  page.N7Click();
  const R_Virtual cleared = engine.Slot(16);
  QCOMPARE(cleared.rf_Len, 0);
  QCOMPARE(cleared.rf_FBB, 0);
  // Deleting resets the length and the flags but does not wipe the list. Code that reads a slot
  // must therefore go by rf_Len and not by what it finds in rf_List.
  QCOMPARE(cleared.rf_List[0].rf_Param, kVkA);  // the actions stay behind rf_Len
  QVERIFY(Picker(page, 16)->text().isEmpty());
  // The active set is the engine's until applied.
  QCOMPARE(engine.manager->Lock().ActiveSet().rf_Buttons[10].rf_Len, 0);
  page.btnApplyClick();
  QCOMPARE(engine.manager->Lock().ActiveSet().rf_Buttons[10].rf_Len, 2);
}

void MappingUiTest::keyEditorCapturesChordsAndModifiersAlone() {
  R_Virtual slot{};
  TfrmKeySet dialog;
  // The dialog writes through this reference into `slot`, which is declared before it and so
  // outlives it.
  dialog.SetVirtualKey(TSlotRef::InRecord(slot));
  dialog.show();
  QCOMPARE(dialog.size(), QSize(395, 210));
  // Adds an item that takes the next key press, which is why the call is repeated before each key.
  dialog.BitmapStateButton1Click();
  QTest::keyClick(dialog.keysBox(), Qt::Key_A, Qt::ControlModifier);
  dialog.BitmapStateButton1Click();
  // The event for Ctrl itself already reports Ctrl as held. Taken literally that would give
  // 0x4011; the expected word is 17 alone.
  QTest::keyClick(dialog.keysBox(), Qt::Key_Control, Qt::ControlModifier);
  dialog.BitmapStateButton1Click();
  // Tab normally moves the focus to the next widget, so it shows that the list takes the key
  // before the dialog can.
  QTest::keyClick(dialog.keysBox(), Qt::Key_Tab);
  const auto& items = dialog.model().Items();
  QCOMPARE(items.size(), std::size_t{3});
  QCOMPARE(items[0].keyWord, std::uint16_t(kCtrlBit | kVkA));
  QCOMPARE(items[0].keyText, std::string("Ctrl+A"));
  QCOMPARE(items[1].keyWord, std::uint16_t(17));  // Ctrl itself, without the Ctrl bit
  QCOMPARE(items[2].keyWord, std::uint16_t(9));
  QVERIFY(dialog.isVisible());  // the keys were the list's, not the dialog's
  dialog.btnApplyClick();
  QCOMPARE(slot.rf_Len, 3);
  QCOMPARE(slot.rf_List[0].rf_Param, std::uint16_t(kCtrlBit | kVkA));
  // The slot began with 0, so the 40 was written by the dialog on Apply along with the actions.
  QCOMPARE(slot.rf_Sleep, 40u);
}

void MappingUiTest::keyEditorReordersByDrag() {
  R_Virtual slot = KeySlot({kVkA, kVkB});
  // Makes A, pause 100, B out of A, B. B is copied to index 2 before index 1 is overwritten, and
  // rf_Len is raised last to cover all three.
  slot.rf_List[2] = slot.rf_List[1];
  slot.rf_List[1].rf_Kind = static_cast<std::uint8_t>(TActionKind::akDelay);
  slot.rf_List[1].rf_Param = 100;
  slot.rf_Len = 3;
  TfrmKeySet dialog;
  dialog.SetVirtualKey(TSlotRef::InRecord(slot));
  dialog.show();
  TKeysBox* box = dialog.keysBox();
  QCOMPARE(box->count(), 3);
  // Dropping A on the far half of the last item turns A, pause, B into pause, B, A.
  Drag(box->itemWidget(0), box->itemWidget(2));  // A goes to the end
  // The list may be rebuilt after the release, so its count is awaited before Apply reads the new
  // order.
  QTRY_COMPARE(box->count(), 3);
  dialog.btnApplyClick();
  QCOMPARE(slot.rf_Len, 3);
  QCOMPARE(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akDelay));
  QCOMPARE(slot.rf_List[1].rf_Param, kVkB);
  QCOMPARE(slot.rf_List[2].rf_Param, kVkA);
  // A click without moving only selects.
  QWidget* first = box->itemWidget(0);
  SendMouse(first, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(first, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  QCOMPARE(dialog.model().Selected(), std::optional<int>(0));
  dialog.btnApplyClick();
  // Applied once more to prove that the click left the order alone.
  QCOMPARE(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akDelay));
}

void MappingUiTest::keyEditorStoresTheFirstTwentyItems() {
  R_Virtual slot{};
  TfrmKeySet dialog;
  dialog.SetVirtualKey(TSlotRef::InRecord(slot));
  dialog.show();
  for (int i = 0; i < 25; ++i) {
    dialog.BitmapStateButton1Click();
    // The letter codes are consecutive, so 25 rounds type A to Y.
    QTest::keyClick(dialog.keysBox(), static_cast<Qt::Key>(Qt::Key_A + i));
  }
  QCOMPARE(dialog.keysBox()->count(), 25);
  dialog.BitmapStateButton6Click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // The list holds all 25 items, but the slot takes the first 20. Index 19 is thus 'A' + 19 = 'T',
  // and U to Y are dropped while the dialog is still accepted.
  QCOMPARE(slot.rf_Len, 20);
  QCOMPARE(slot.rf_List[19].rf_Param, std::uint16_t('T'));
}

void MappingUiTest::keyEditorHoldsPausesWithinTheNumberBox() {
  R_Virtual slot{};
  TfrmKeySet dialog;
  dialog.SetVirtualKey(TSlotRef::InRecord(slot));
  // Adds a pause, which starts at 10 and has a number box where a key item would show its text.
  dialog.BitmapStateButton4Click();
  QSpinBox* number = dialog.keysBox()->numberBox(0);
  QVERIFY(number != nullptr);
  QCOMPARE(number->value(), 10);
  // QSpinBox clamps what setValue is given to its range, so 5000 becomes 2000 here and -3 becomes
  // 0 below. Apply then stores the clamped value.
  number->setValue(5000);
  dialog.btnApplyClick();
  QCOMPARE(slot.rf_List[0].rf_Param, std::uint16_t(2000));
  number->setValue(-3);
  dialog.btnApplyClick();
  QCOMPARE(slot.rf_List[0].rf_Param, std::uint16_t(0));
  // An empty list clears the slot, flags included.
  dialog.BitmapStateButton3Click();
  // The flag is set after the list was emptied and before Apply, so that it is Apply that must
  // clear it.
  slot.rf_FBB = 1;
  dialog.btnApplyClick();
  QCOMPARE(slot.rf_FBB, 0);
}

void MappingUiTest::keyEditorFromThePageSavesAndRefreshes() {
  QTemporaryDir dir;
  const fs::path script = ToPath(dir.path()) / "script" / "s.kv";
  // The folder exists but the script does not, so finding the file later proves that the page
  // saved it.
  fs::create_directories(script.parent_path());
  TEngine engine(script.parent_path());
  TMappingContext context;
  context.programFolder = BuildProgramFolder();
  context.lastScript = [script] { return script; };
  TfrmJoystick page(engine.Manager(), context);
  page.show();
  page.SelectSlot(16);
  // Prepared before N1Click, because the checks directly after that call expect the dialog to have
  // been used and closed.
  OnNextDialog<TfrmKeySet>([](TfrmKeySet& d) {
    d.BitmapStateButton1Click();
    QTest::keyClick(d.keysBox(), Qt::Key_A, Qt::ControlModifier);
    d.BitmapStateButton6Click();
  });
  page.N1Click();
  QCOMPARE(engine.Slot(16).rf_Len, 1);
  QCOMPARE(Picker(page, 16)->text(), QStringLiteral("Ctrl+A"));
  QVERIFY(fs::exists(script));
  // Cancel keeps what Apply wrote and saves nothing; the picker shows what
  // the slot now does.
  fs::remove(script);
  OnNextDialog<TfrmKeySet>([](TfrmKeySet& d) {
    d.BitmapStateButton3Click();
    d.btnApplyClick();
    d.reject();
  });
  page.N1Click();
  QCOMPARE(engine.Slot(16).rf_Len, 0);
  QVERIFY(Picker(page, 16)->text().isEmpty());
  QVERIFY(!fs::exists(script));
}

void MappingUiTest::mouseEditorWritesAtTheClick() {
  R_Virtual slot = KeySlot({kVkA});
  TfrmMouseSet dialog;
  dialog.SetVirtualKey(TSlotRef::InRecord(slot));
  dialog.show();
  // The slot holds a key, which none of the seven choices stands for, so the dialog opens with
  // nothing pressed.
  for (int tag = 1; tag <= 7; ++tag) QVERIFY(!dialog.choice(tag)->isChecked());
  // The click alone replaces the key in the slot, with no Apply in between. rf_Len stays 1, as a
  // mouse choice is a single action.
  QTest::mouseClick(dialog.choice(1), Qt::LeftButton);
  QCOMPARE(slot.rf_Len, 1);
  QCOMPARE(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akMouseMove));
  QCOMPARE(slot.rf_List[0].rf_Param, std::uint16_t(1));
  QTest::mouseClick(dialog.choice(6), Qt::LeftButton);  // right button
  QCOMPARE(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akMouseButton));
  // Choices 1 and 6 both store the parameter 1. It is rf_Kind that tells a movement from a button,
  // so the two fields have to be read together.
  QCOMPARE(slot.rf_List[0].rf_Param, std::uint16_t(1));
  QVERIFY(dialog.choice(6)->isChecked());
  QVERIFY(!dialog.choice(1)->isChecked());
  // The pressed choice stays pressed when clicked again.
  QTest::mouseClick(dialog.choice(6), Qt::LeftButton);
  QVERIFY(dialog.choice(6)->isChecked());
  dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
  dialog.BitmapStateButton9Click();
  QCOMPARE(slot.rf_AutoClick, 1);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void MappingUiTest::pickerFromThePageWritesTheSwitch() {
  QTemporaryDir dir;
  const fs::path program = ToPath(dir.path());
  QVERIFY(WriteEmptyScript(program / "script" / "a.kv"));
  QVERIFY(WriteEmptyScript(program / "script" / "g" / "b.kv"));
  TEngine engine(program / "script");
  TMappingContext context;
  // This program folder holds scripts but no models; the page opens with it all the same.
  context.programFolder = program;
  TfrmJoystick page(engine.Manager(), context);
  page.show();
  page.SelectSlot(20);
  OnNextDialog<TfrmDir>([](TfrmDir& d) {
    const auto found = d.list()->findItems(QStringLiteral("b"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // A right click does nothing; a left click picks.
    QTest::mouseClick(d.list()->viewport(), Qt::RightButton, {}, d.list()->visualItemRect(found[0]).center());
    QVERIFY(d.isVisible());
    // The left click both picks the entry and ends the dialog, so no confirming button follows.
    QTest::mouseClick(d.list()->viewport(), Qt::LeftButton, {}, d.list()->visualItemRect(found[0]).center());
  });
  page.N8Click();
  const R_Virtual v = engine.Slot(20);
  QCOMPARE(v.rf_Len, 1);
  QCOMPARE(v.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akLoadScript));
  // The parameter is the length of the stored text: g\b.kv has 6 characters. The path is relative
  // to the script folder, with a backslash as separator.
  QCOMPARE(v.rf_List[0].rf_Param, std::uint16_t(6));
  QCOMPARE(QString::fromUtf16(v.rf_List[0].rf_Text), QStringLiteral("g\\b.kv"));
  // The caption leaves out the folder and the extension: g\b.kv is shown as b.
  QCOMPARE(Picker(page, 20)->text(), QStringLiteral("切换：b"));
  // Opened again on that slot, b is preselected.
  TfrmDir again(program / "script");
  // The dialog finds its entry from the path stored in slot 20 by the page above, so this reads
  // back what was written there.
  again.SetVirtualKey(TSlotRef::InManager(*engine.manager, 20));
  QVERIFY(again.list()->currentItem() != nullptr);
  QCOMPARE(again.list()->currentItem()->text(), QStringLiteral("b"));
}

void MappingUiTest::pickerFromTheMainWindowLoadsTheScript() {
  TProgramFolder folder;
  QVERIFY(WriteEmptyScript(folder.path() / "script" / "a.kv"));
  auto controllers = std::make_shared<TFakeControllers>();
  TFakePolling* polling = nullptr;
  TShellServices s = FakeShellServices(folder.path(), &polling);
  // The window and the mapping editor are given the same fake, so both see the same controllers.
  s.controllers = controllers;
  TfrmKelvo window(std::move(s));
  WireMappingEditor(window, folder.path(), controllers);
  window.show();
  OnNextDialog<TfrmDir>([](TfrmDir& d) {
    QCOMPARE(d.list()->count(), 1);
    d.Pick(0);
  });
  QTest::mouseClick(window.button(QStringLiteral("btnScript")), Qt::LeftButton);
  QVERIFY(polling != nullptr);
  QVERIFY(!polling->loaded.empty());
  // The main window passes on the full path, whereas a slot stores one relative to the script
  // folder.
  QCOMPARE(polling->loaded.back(), folder.path() / "script" / "a.kv");
}

void MappingUiTest::keyButtonOpensThePageModally() {
  TProgramFolder folder;
  auto controllers = std::make_shared<TFakeControllers>();
  TShellServices s = FakeShellServices(folder.path());
  s.controllers = controllers;
  TfrmKelvo window(std::move(s));
  // The window runs on a temporary folder, but the editor gets the build's folder, where the page
  // finds the bundled models.
  WireMappingEditor(window, BuildProgramFolder(), controllers);
  window.show();
  bool seen = false;
  OnNextDialog<TfrmJoystick>([&seen, &window](TfrmJoystick& page) {
    // The result is kept in `seen` and checked after the click, which also catches the case that
    // no page opened and the handler did not run.
    seen = CurrentMappingPage() == &page && page.isModal();
    // The main window's messages reach the open page.
    window.post(ControlMessage(WM_CONTROL_DOWN, 19));
    QTRY_VERIFY(HotSpot(page, 19)->isChecked());
    // Closing the page ends its modal run, so that the click on btnKey can return.
    page.btnCloseClick();
  });
  QTest::mouseClick(window.button(QStringLiteral("btnKey")), Qt::LeftButton);
  QVERIFY(seen);
  // The pointer to the open page must be cleared on closing, or later messages would go to a page
  // that no longer exists.
  QVERIFY(CurrentMappingPage() == nullptr);
}

QTEST_MAIN(MappingUiTest)
#include "mapping_ui_test.moc"
