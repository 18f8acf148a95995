// The script library page, its new-script dialog and the slider control,
// driven with Qt Test's mouse input on the offscreen platform.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <set>

#include "editor/ui/add_script_dialog.h"
#include "editor/ui/folder_watch.h"
#include "editor/ui/script_picker_dialog.h"
#include "editor/ui/thumb_bar_widget.h"
#include "skin/bitmap_state_button.h"
#include "tests/editor/library_ui_test_support.h"
#include "tests/support/next_dialog.h"
#include "tests/support/widgets.h"

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace kelvo;
using namespace kelvo::test;

namespace {

// Goes through UTF-16 so that names such as 赛车.kv reach Qt unchanged whatever the local encoding.
// A file that cannot be opened gives an empty array, just as an empty file does. Tests take one
// reading before an action and compare it with a second one to show that nothing was written.
QByteArray Bytes(const fs::path& file) {
  QFile f(QString::fromStdU16String(file.u16string()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the interval back from the disk, not from the running program. A file that cannot be read
// gives 0xFFFF (65535), far outside the 10 to 100 that the slider tests expect, so a failed read
// shows up as a failed comparison.
std::uint16_t SavedInterval(const fs::path& file) {
  auto data = std::make_unique<TScriptData>();
  if (!ReadScriptFile(file, *data)) return 0xFFFF;
  return data->interval;
}

// The texts in the order the tree shows them, so a comparison checks the sorting too. Entries
// inside folders are left out.
QStringList TopLevelTexts(const QTreeWidget& tree) {
  QStringList texts;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(0);
  return texts;
}

// Gives an empty path both for a missing item and for one at the top level, so comparing the
// result with a real folder fails cleanly and no null parent is followed.
fs::path PathOfParent(const QTreeWidgetItem* item) {
  return item != nullptr && item->parent() != nullptr ? TfrmVirtualInput::PathOf(item->parent()) : fs::path();
}

// The point is in viewport coordinates, which is what Click sends. The item has to be showing:
// inside a closed folder it has no valid rectangle, so tests open the folder before they aim at a
// script in it.
QPoint CentreOf(const QTreeWidget& tree, const QTreeWidgetItem* item) { return tree.visualItemRect(item).center(); }

// The captions of a menu's items as the user sees them (shown ones only).
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* a : menu.actions()) {
    // Hidden actions are skipped because the same menu offers different items depending on what
    // was right-clicked: the rename item of pmEmpty shows for a folder and not for empty space.
    // Disabled items still count.
    if (a->isVisible() && !a->isSeparator()) captions << a->text();
  }
  return captions;
}

// Mouse releases on the tree as a user makes them (press, then release).
void Click(QTreeWidget& tree, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}) {
  // An item view takes its mouse events on the viewport, not on the tree widget itself, and the
  // points from CentreOf are relative to that viewport.
  QTest::mouseClick(tree.viewport(), button, modifiers, at);
}

// The point of the slider's track where its value is `value` (past an end
// for a value beyond it).
QPoint PointFor(TvgProgressThumbBar& slider, float value) {
  // Gives the point where the centre of the thumb sits for that value. For a track 170 wide, a
  // range of 0 to 100 and a thumb 10 wide, 160 pixels are free: value 40 gives 5 + 160 * 0.4 = 69,
  // and value 150 gives 245, past the right edge. Max must differ from Min, as the share divides
  // by their distance.
  const QRectF thumb = slider.ThumbRect();
  const float free = static_cast<float>(slider.width()) - static_cast<float>(thumb.width());
  const float share = (value - slider.Min()) / (slider.Max() - slider.Min());
  return {static_cast<int>(std::lround(thumb.width() / 2 + free * share)), slider.height() / 2};
}

// Takes hold of the thumb at its centre, so the press itself moves nothing, and then makes a
// single move to the target. With `release` false the button stays down, and the caller has to
// send the release to end the drag.
void Drag(TvgProgressThumbBar& slider, float to, bool release = true) {
  const QPoint from = slider.ThumbRect().center().toPoint();
  QTest::mousePress(&slider, Qt::LeftButton, {}, from);
  QTest::mouseMove(&slider, PointFor(slider, to));
  if (release) QTest::mouseRelease(&slider, Qt::LeftButton, {}, PointFor(slider, to));
}

// Clicks the button of `box` that reads `text`, as the user does.
void ClickButton(QMessageBox& box, const QString& text) {
  // The text has to match exactly. The loop ends right after the click, since the click answers
  // the box. If no button matches, QFAIL marks the running test as failed and returns from this
  // helper only.
  for (QAbstractButton* b : box.buttons()) {
    if (b->text() == text) {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// Whether a folder without write permission refuses new and removed
// entries here: not for root, and not on Windows, where the read-only
// attribute of a folder does not stop writes into it.
bool FolderPermissionsBind() {
#ifdef _WIN32
  return false;
#else
  // The effective user counts here, not the real one, because that is the identity the system
  // checks file access against; 0 is root.
  return ::geteuid() != 0;
#endif
}

}  // namespace

// Qt Test runs each private slot as one test case, in the order declared. A slot whose name ends
// in _data is no test of its own: it fills the rows for the slot of the same name, which then runs
// once per row and reads them with QFETCH. The class has no fields, so cases share no state
// through it; each builds its own slider, dialog or rig.
class LibraryUiTest final : public QObject {
  Q_OBJECT

 private slots:
  void sliderClicksAtTheEndsGiveMinAndMax();
  void sliderDragFiresTrackingThenTrackedOnce();
  void sliderValueFromCodeFiresNoDragEvents();
  void sliderWithEqualEndsKeepsThumbAtStart();

  void dialogHasItsSizeTextsAndResults();

  void emptyFolderOffersAddAndNewFolder();
  void treeListsFoldersAndScriptsOnly();
  void scriptNamedInALegacyEncodingIsListed();
  void addScriptNumbersAClash_data();
  void addScriptNumbersAClash();
  void addScriptGoesIntoTheRightClickedFolder();
  void emptyNameAddsNothing();
  void newFolderNumbersAClash_data();
  void newFolderNumbersAClash();
  void deleteRemovesEverySelectedEntry();
  void doubleClickAndMenuUseTheScript();
  void editUsesTheScriptThenOpensTheMappingPage();
  void setItemFocusSelectsTopLevelScriptsOnly();

  void reactionSliderAppliesWhileDraggingAndSavesOnRelease_data();
  void reactionSliderAppliesWhileDraggingAndSavesOnRelease();
  void trackClickAppliesAndSaves();
  void mouseSliderSetsMouseDistance();
  void loadedScriptSetsTheSlidersWithoutSaving();
  void readOnlyScriptReportsAndKeepsTheFile();
  void readOnlyFolderReportsAndChangesNothing();

  void refusedNamesSayWhyAndKeepTheText_data();
  void refusedNamesSayWhyAndKeepTheText();
  void renameWithF2AndTheMenus();
  void copyBesideAndPasteElsewhere();
  void deletingTheScriptInUseAsksFirst();
  void defaultScriptItemChoosesAndClears();
  void treeFollowsTheDisk();
  void aBurstOfChangesIsReadOnce();
  void pickerShowsFoldersAndMarksTheScriptInUse();
};

// ---- slider control --------------------------------------------------------

void LibraryUiTest::sliderClicksAtTheEndsGiveMinAndMax() {
  TvgProgressThumbBar slider;
  slider.resize(170, 10);
  // Starting from the middle means that both clicks have to move the value. The clicks go to the
  // first and the last pixel of a track 170 wide, half a thumb outside the positions of the two
  // end values, so the result has to be held at 0 and 100.
  slider.SetValue(50);
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(0, 5));
  QCOMPARE(slider.Value(), 0.0f);
  QVERIFY(!slider.IndicatorVisible());
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(169, 5));
  QCOMPARE(slider.Value(), 100.0f);
  QVERIFY(slider.IndicatorVisible());
  // A length of 2 or less hides the indicator: 1% of the 168 inner pixels.
  slider.SetValue(1);
  // In numbers: 1% of 168 is 1.68 pixels, which is not above 2, so the indicator is hidden; 2% is
  // 3.36 pixels, so it shows.
  QVERIFY(!slider.IndicatorVisible());
  slider.SetValue(2);
  QVERIFY(slider.IndicatorVisible());
}

void LibraryUiTest::sliderDragFiresTrackingThenTrackedOnce() {
  TvgProgressThumbBar slider;
  slider.resize(170, 10);
  slider.SetValue(20);
  // The spies are attached after SetValue(20), so whatever that call emits is not in the counts
  // below.
  QSignalSpy tracking(&slider, &TvgProgressThumbBar::OnTracking);
  QSignalSpy tracked(&slider, &TvgProgressThumbBar::OnTracked);
  QSignalSpy changed(&slider, &TvgProgressThumbBar::OnChange);
  const QPoint from = slider.ThumbRect().center().toPoint();
  QTest::mousePress(&slider, Qt::LeftButton, {}, from);
  // Tracking begins with the press on the thumb, before any movement.
  QVERIFY(slider.IsTracking());
  QTest::mouseMove(&slider, PointFor(slider, 40));
  QTest::mouseMove(&slider, PointFor(slider, 60));
  // One tracking and one change event for each of the two moves, and none for the press. The
  // closing event has to wait for the release, because the page saves the script when the drag
  // ends.
  QCOMPARE(tracking.count(), 2);
  QCOMPARE(changed.count(), 2);
  QCOMPARE(tracked.count(), 0);
  QCOMPARE(slider.Value(), 60.0f);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, PointFor(slider, 60));
  QCOMPARE(tracked.count(), 1);
  // The release happens where the last move ended, so it adds the one closing event and no further
  // tracking event.
  QCOMPARE(tracking.count(), 2);
  QVERIFY(!slider.IsTracking());
  // Dragging past the end stops at the end.
  Drag(slider, 150);
  // The target 150 lies beyond the right edge of the track, so the value is held at Max.
  QCOMPARE(slider.Value(), 100.0f);
}

void LibraryUiTest::sliderValueFromCodeFiresNoDragEvents() {
  TvgProgressThumbBar slider;
  slider.resize(170, 10);
  QSignalSpy tracking(&slider, &TvgProgressThumbBar::OnTracking);
  QSignalSpy tracked(&slider, &TvgProgressThumbBar::OnTracked);
  QSignalSpy clicked(&slider, &TvgProgressThumbBar::OnClick);
  // The page sets its sliders from code when a script is loaded. If that fired the user's events,
  // loading would look like a drag and could write the file. OnChange is not part of this check.
  slider.SetValue(70);
  slider.SetValue(250);
  // SetValue keeps the value inside the range: 250 becomes 100.
  QCOMPARE(slider.Value(), 100.0f);
  QCOMPARE(tracking.count(), 0);
  QCOMPARE(tracked.count(), 0);
  QCOMPARE(clicked.count(), 0);
  // The control does not take the keyboard focus.
  QCOMPARE(slider.focusPolicy(), Qt::NoFocus);
}

void LibraryUiTest::sliderWithEqualEndsKeepsThumbAtStart() {
  TvgProgressThumbBar slider;
  slider.resize(170, 10);
  // With Max equal to Min the range has no length, and a share of it would mean dividing by zero.
  // The thumb has to stay at the left and the value at 0, even after a click far to the right. The
  // click uses a plain point because PointFor needs a range with some length.
  slider.SetMax(0);
  QCOMPARE(slider.Value(), 0.0f);
  QCOMPARE(slider.ThumbRect().left(), 0.0);
  QVERIFY(!slider.IndicatorVisible());
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(160, 5));
  QCOMPARE(slider.Value(), 0.0f);
}

// ---- new-script dialog -----------------------------------------------------

void LibraryUiTest::dialogHasItsSizeTextsAndResults() {
  QTemporaryDir dir;
  // Neither "deep" nor "script" exists yet, so the constructor has to make two levels of folders.
  const fs::path folder = fs::path(dir.path().toStdU16String()) / "deep" / "script";
  {
    TfrmAddScript dialog(folder);
    QVERIFY(fs::is_directory(folder));  // made with its parents
    QCOMPARE(dialog.size(), QSize(222, 100));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("新建"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("名称"));
    QCOMPARE(dialog.TextBox1()->geometry(), QRect(56, 38, 150, 22));
    QCOMPARE(dialog.OkButton()->geometry(), QRect(160, 71, 48, 19));
    QCOMPARE(dialog.OkButton()->text(), QStringLiteral("确定"));
    QCOMPARE(dialog.CloseButton()->geometry(), QRect(203, 8, 14, 14));
    // open() returns at once, unlike exec(), so the test can go on typing and clicking in the
    // dialog and read its result afterwards.
    dialog.open();
    QTest::keyClicks(dialog.TextBox1(), QStringLiteral("  race "));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // The dialog hands back the text as typed, blanks included. Trimming is left to the page, as
    // the first row of addScriptNumbersAClash_data shows.
    QCOMPARE(dialog.Name(), QStringLiteral("  race "));
  }
  // A second dialog, because the first already has a result. The folder exists by now, and the
  // constructor has to accept that as well.
  TfrmAddScript dialog(folder);
  dialog.open();
  QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
  QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
}

// ---- tree and commands -----------------------------------------------------

void LibraryUiTest::emptyFolderOffersAddAndNewFolder() {
  TLibraryRig rig;
  auto page = rig.MakePage();
  QVERIFY(fs::is_directory(rig.folder()));  // created at start
  page->show();
  QCOMPARE(Child<QTreeWidget>(*page, "TreeView1")->topLevelItemCount(), 0);
  // The click returns while the menu is still open, so the page must show its menus without
  // waiting for a choice. Other tests rely on this too: they right-click, hide the menu and then
  // trigger an action directly.
  Click(*Child<QTreeWidget>(*page, "TreeView1"), QPoint(60, 200), Qt::RightButton);
  QVERIFY(Child<QMenu>(*page, "pmEmpty")->isVisible());
  QVERIFY(!Child<QMenu>(*page, "pmScript")->isVisible());
  // Nothing to rename on empty space; the paste waits for a copied script.
  QCOMPARE(Captions(*Child<QMenu>(*page, "pmEmpty")),
           QStringList({QStringLiteral("增加脚本"), QStringLiteral("新建文件夹"), QStringLiteral("粘贴")}));
  // The paste item stays listed when nothing has been copied, but it is disabled, so Captions
  // still includes it.
  QVERIFY(!page->findChild<QAction*>(QStringLiteral("actPasteHere"))->isEnabled());
  Child<QMenu>(*page, "pmEmpty")->hide();
}

void LibraryUiTest::treeListsFoldersAndScriptsOnly() {
  TLibraryRig rig;
  // The scripts are written in another order than the tree shows them. A.KV checks that the case
  // of the extension does not matter, and notes.txt that other files are left out. The page is
  // made afterwards, so this is its first reading of the folder.
  QVERIFY(WriteScript(rig.folder() / "b.kv"));
  QVERIFY(WriteScript(rig.folder() / "A.KV"));
  QVERIFY(WriteScript(rig.folder() / u8"赛车" / "c.kv"));
  std::ofstream(rig.folder() / "notes.txt") << "x";
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  QCOMPARE(TopLevelTexts(tree), QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("赛车")}));
  // Index 2 is the folder, as the comparison of the texts above has just established.
  QTreeWidgetItem* folder = tree.topLevelItem(2);
  QVERIFY(folder->font(0).bold());
  QCOMPARE(folder->font(0).pointSize(), 12);
  QCOMPARE(folder->toolTip(0), QString::fromStdU16String((rig.folder() / u8"赛车").u16string()));
  QCOMPARE(folder->childCount(), 1);
  // A left-button release on a folder opens it, the next one closes it.
  QVERIFY(!folder->isExpanded());
  Click(tree, CentreOf(tree, folder));
  // Opening takes one plain click, not a double click. Other tests use this to bring the scripts
  // of a folder into view before clicking on them.
  QVERIFY(folder->isExpanded());
  Click(tree, CentreOf(tree, folder));
  QVERIFY(!folder->isExpanded());
  // Right-clicking a script offers the script menu.
  Click(tree, CentreOf(tree, tree.topLevelItem(1)), Qt::RightButton);
  QVERIFY(Child<QMenu>(*page, "pmScript")->isVisible());
  QCOMPARE(Captions(*Child<QMenu>(*page, "pmScript")),
           QStringList({QStringLiteral("使用脚本"), QStringLiteral("修改脚本"), QStringLiteral("默认脚本"),
                        QStringLiteral("重命名"), QStringLiteral("复制"), QStringLiteral("粘贴"),
                        QStringLiteral("删除脚本")}));
  Child<QMenu>(*page, "pmScript")->hide();
  // And right-clicking a folder the other one, which renames the folder.
  Click(tree, CentreOf(tree, folder), Qt::RightButton);
  QVERIFY(Child<QMenu>(*page, "pmEmpty")->isVisible());
  QCOMPARE(Captions(*Child<QMenu>(*page, "pmEmpty")),
           QStringList({QStringLiteral("增加脚本"), QStringLiteral("新建文件夹"), QStringLiteral("重命名"),
                        QStringLiteral("粘贴")}));
  Child<QMenu>(*page, "pmEmpty")->hide();
}

// Scripts copied from a Chinese Windows disk keep their GBK names on Linux,
// bytes that are no UTF-8: the page lists them instead of failing on them.
void LibraryUiTest::scriptNamedInALegacyEncodingIsListed() {
#ifdef _WIN32
  QSKIP("Windows names are UTF-16 text");
#else
  TLibraryRig rig;
  // The hex escape of the last byte ends at the dot, since a dot is no hex digit, so ".kv" stays
  // plain text. The path is built from a narrow string, which keeps the bytes as they are on this
  // platform.
  const std::filesystem::path gbk(std::string("\xb2\xe2\xca\xd4.kv"));  // "测试.kv" in GBK
  QVERIFY(WriteScript(rig.folder() / gbk));
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // Both scripts have to be listed, so one name that cannot be decoded must not end the reading of
  // the folder. The loop asks only for some tooltip, not for a certain spelling of the name.
  QCOMPARE(tree.topLevelItemCount(), 2);
  for (int i = 0; i < 2; ++i) QVERIFY(!tree.topLevelItem(i)->toolTip(0).isEmpty());
  // Qt's clean-up of the rig cannot name this file either.
  page.reset();
  // The std::filesystem path still holds the raw bytes and can therefore name the file. The page
  // is gone by now, so it does not react to the removal.
  std::filesystem::remove(rig.folder() / gbk);
#endif
}

// The number goes before the extension and counts up from 1 to the first free name: with a.kv and
// a(1).kv taken, a typed "a" becomes a(2).kv. Blanks around the typed name are dropped first, so "
// a " makes a.kv.
void LibraryUiTest::addScriptNumbersAClash_data() {
  QTest::addColumn<QStringList>("existing");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  QTest::newRow("free name, trimmed") << QStringList() << QStringLiteral("  a ") << QStringLiteral("a");
  QTest::newRow("a.kv taken") << QStringList({"a.kv"}) << QStringLiteral("a") << QStringLiteral("a(1)");
  QTest::newRow("a and a(1) taken") << QStringList({"a.kv", "a(1).kv"}) << QStringLiteral("a")
                                    << QStringLiteral("a(2)");
  QTest::newRow("Chinese name taken") << QStringList({"赛车.kv"}) << QStringLiteral("赛车")
                                      << QStringLiteral("赛车(1)");
}

void LibraryUiTest::addScriptNumbersAClash() {
  QFETCH(QStringList, existing);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  TLibraryRig rig;
  for (const QString& name : existing) QVERIFY(WriteScript(rig.folder() / name.toStdU16String()));
  auto page = rig.MakePage();
  page->show();
  // A ready answer takes the place of the name dialog, so no window opens and the click does not
  // wait. An optional with a value means that a name was entered, and an empty one that there is
  // none.
  page->askScriptName = [typed] { return std::optional<QString>(typed); };
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "btnAddScript"), Qt::LeftButton);
  const fs::path path = rig.folder() / (expected + QStringLiteral(".kv")).toStdU16String();
  // The main window was asked to create it, with that path, and did.
  QVERIFY(!rig.mainWindow.sent.empty());
  QCOMPARE(rig.mainWindow.sent.back().id, WM_NEW_SCRIPT);
  QCOMPARE(rig.mainWindow.sent.back().path, path);
  QVERIFY(fs::is_regular_file(path));
  // Its entry is in the tree, selected and current, and nothing else is.
  QTreeWidgetItem* item = page->ItemOf(path);
  QVERIFY(item != nullptr);
  QCOMPARE(item->text(0), expected);
  QVERIFY(item->isSelected());
  QCOMPARE(Child<QTreeWidget>(*page, "TreeView1")->currentItem(), item);
  QCOMPARE(Child<QTreeWidget>(*page, "TreeView1")->selectedItems().size(), 1);
  // One entry more than before: the clashing script has been neither replaced nor dropped from the
  // tree.
  QCOMPARE(Child<QTreeWidget>(*page, "TreeView1")->topLevelItemCount(), static_cast<int>(existing.size()) + 1);
}

// The page remembers the entry of the last right click and derives the target folder from it: a
// folder stands for itself, a script for the folder it lies in, and empty space for the top level.
// The menu action and the add button both read this memory, so the order of right click and
// command matters.
void LibraryUiTest::addScriptGoesIntoTheRightClickedFolder() {
  TLibraryRig rig;
  fs::create_directories(rig.folder() / "g");
  QVERIFY(WriteScript(rig.folder() / "g" / "x.kv"));
  QVERIFY(WriteScript(rig.folder() / "top.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  page->askScriptName = [] { return std::optional<QString>(QStringLiteral("b")); };
  // Right-click the folder, then "增加脚本".
  QTreeWidgetItem* folder = page->ItemOf(rig.folder() / "g");
  Click(tree, CentreOf(tree, folder), Qt::RightButton);
  // The menu is closed before the action is triggered, so the target has to come from the
  // remembered click and not from an open menu.
  Child<QMenu>(*page, "pmEmpty")->hide();
  page->findChild<QAction*>(QStringLiteral("N6"))->trigger();
  QVERIFY(fs::is_regular_file(rig.folder() / "g" / "b.kv"));
  QTreeWidgetItem* added = page->ItemOf(rig.folder() / "g" / "b.kv");
  QVERIFY(added != nullptr);
  // The new script also has to be in view here: the next right click aims at its rectangle, which
  // exists only while g is open.
  QCOMPARE(PathOfParent(added), rig.folder() / "g");
  // Right-clicking a script puts the next one beside it; the add button uses
  // the same remembered entry.
  Click(tree, CentreOf(tree, added), Qt::RightButton);
  Child<QMenu>(*page, "pmScript")->hide();
  page->askScriptName = [] { return std::optional<QString>(QStringLiteral("c")); };
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "btnAddScript"), Qt::LeftButton);
  QVERIFY(fs::is_regular_file(rig.folder() / "g" / "c.kv"));
  QCOMPARE(PathOfParent(page->ItemOf(rig.folder() / "g" / "c.kv")), rig.folder() / "g");
  // A right click on empty space: the top level.
  Click(tree, QPoint(100, tree.viewport()->height() - 5), Qt::RightButton);
  // The point 5 pixels above the lower edge of the viewport is below the last row, as the tree has
  // only a few entries, so it counts as empty space and resets the target.
  Child<QMenu>(*page, "pmEmpty")->hide();
  page->askScriptName = [] { return std::optional<QString>(QStringLiteral("d")); };
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "btnAddScript"), Qt::LeftButton);
  QVERIFY(fs::is_regular_file(rig.folder() / "d.kv"));
  QVERIFY(page->ItemOf(rig.folder() / "d.kv")->parent() == nullptr);
}

void LibraryUiTest::emptyNameAddsNothing() {
  TLibraryRig rig;
  auto page = rig.MakePage();
  page->show();
  // Two ways to give no name: no answer at all, as after a cancelled dialog, and three blanks,
  // which are empty once trimmed. Both commands are tried with each.
  for (std::optional<QString> answer : {std::optional<QString>(), std::optional<QString>(QStringLiteral("   "))}) {
    page->askScriptName = [answer] { return answer; };
    page->askFolderName = [answer] { return answer; };
    QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "btnAddScript"), Qt::LeftButton);
    page->findChild<QAction*>(QStringLiteral("N7"))->trigger();
  }
  QCOMPARE(Child<QTreeWidget>(*page, "TreeView1")->topLevelItemCount(), 0);
  // An empty name is quietly ignored and is no error: no message to the main window, no report to
  // the user and nothing on the disk.
  QVERIFY(rig.mainWindow.sent.empty());
  QVERIFY(rig.reports.isEmpty());
  QVERIFY(fs::is_empty(rig.folder()));
}

// Folders are numbered by the same rule as scripts, and the part from the dot on is treated like
// an extension: with x.y taken, a typed "x.y" becomes x(1), not x.y(1). While the name is free it
// is used as typed.
void LibraryUiTest::newFolderNumbersAClash_data() {
  QTest::addColumn<QStringList>("existing");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  QTest::newRow("free") << QStringList() << QStringLiteral("x") << QStringLiteral("x");
  QTest::newRow("x taken") << QStringList({"x"}) << QStringLiteral("x") << QStringLiteral("x(1)");
  QTest::newRow("dotted name taken") << QStringList({"x.y"}) << QStringLiteral("x.y") << QStringLiteral("x(1)");
  QTest::newRow("x and x(1) taken") << QStringList({"x", "x(1)"}) << QStringLiteral("x") << QStringLiteral("x(2)");
}

void LibraryUiTest::newFolderNumbersAClash() {
  QFETCH(QStringList, existing);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  TLibraryRig rig;
  fs::create_directories(rig.folder());
  // The folder g is there to be right-clicked. A new script would go into it, while a new folder
  // must not.
  QVERIFY(WriteScript(rig.folder() / "g" / "s.kv"));
  for (const QString& name : existing) fs::create_directories(rig.folder() / name.toStdU16String());
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // Whatever was right-clicked, the folder goes to the top level.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "g")), Qt::RightButton);
  Child<QMenu>(*page, "pmEmpty")->hide();
  page->askFolderName = [typed] { return std::optional<QString>(typed); };
  page->findChild<QAction*>(QStringLiteral("N7"))->trigger();
  const fs::path path = rig.folder() / expected.toStdU16String();
  QVERIFY(fs::is_directory(path));
  QTreeWidgetItem* item = page->ItemOf(path);
  QVERIFY(item != nullptr);
  QCOMPARE(item->text(0), expected);
  // No parent item means that the entry sits at the top level of the tree, although g was the
  // remembered entry.
  QVERIFY(item->parent() == nullptr);
  QVERIFY(item->font(0).bold());
  QVERIFY(rig.mainWindow.sent.empty());  // no message for a folder
}

void LibraryUiTest::deleteRemovesEverySelectedEntry() {
  TLibraryRig rig;
  for (const char* name : {"a.kv", "b.kv", "c.kv"}) QVERIFY(WriteScript(rig.folder() / name));
  QVERIFY(WriteScript(rig.folder() / "g" / "d.kv"));
  QVERIFY(WriteScript(rig.folder() / "g" / "e.kv"));
  QVERIFY(WriteScript(rig.folder() / "h" / "f.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // The folder g has to be open before d.kv can be clicked. The plain click on a.kv that follows
  // replaces the selection g received here, and the two Ctrl clicks add to it, which leaves a.kv,
  // g/d.kv and h.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "g")));  // opens g
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "g" / "d.kv")), Qt::LeftButton, Qt::ControlModifier);
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "h")), Qt::LeftButton, Qt::ControlModifier);
  QCOMPARE(tree.selectedItems().size(), 3);
  // A folder is among them: the page asks first.
  QString asked;
  // The answer has to be arranged before the click that brings up the question, because that click
  // does not return until the box is closed. This is also why `asked` is filled by the time it is
  // checked.
  OnNextDialog<QMessageBox>([&asked](QMessageBox& box) {
    asked = box.text();
    ClickButton(box, QStringLiteral("删除"));
  });
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "BitmapStateButton1"), Qt::LeftButton);
  QVERIFY2(asked.contains(QStringLiteral("文件夹里的脚本会一起删除")), qPrintable(asked));
  // The folder h goes together with its script f.kv, while g only loses the selected d.kv and
  // keeps e.kv. Each path has to vanish from the disk and from the tree.
  for (const char* gone : {"a.kv", "g/d.kv", "h"}) {
    QVERIFY2(!fs::exists(rig.folder() / gone), gone);
    QVERIFY2(page->ItemOf(rig.folder() / gone) == nullptr, gone);
  }
  for (const char* kept : {"b.kv", "c.kv", "g/e.kv"}) {
    QVERIFY2(fs::exists(rig.folder() / kept), kept);
    QVERIFY2(page->ItemOf(rig.folder() / kept) != nullptr, kept);
  }
  QCOMPARE(TopLevelTexts(tree), QStringList({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("g")}));
  QVERIFY(page->ItemOf(rig.folder() / "g")->isExpanded());  // open folders stay open
  QVERIFY(rig.mainWindow.sent.empty());                     // the main window is not told
  // The three entries are announced in one call for the whole command, not in one call per path.
  QCOMPARE(rig.deleted.size(), std::size_t{1});
}

void LibraryUiTest::doubleClickAndMenuUseTheScript() {
  TLibraryRig rig;
  // The values 33 and 44 differ from each other, so the checks on the two sliders below would
  // notice if interval and mouse distance were swapped.
  QVERIFY(WriteScript(rig.folder() / "a.kv", 33, 44));
  QVERIFY(WriteScript(rig.folder() / "g" / "b.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // Double click on a folder: no request.
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, CentreOf(tree, page->ItemOf(rig.folder() / "g")));
  QVERIFY(rig.mainWindow.sent.empty());
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  // A double click is made of two clicks, but it has to lead to a single request.
  QCOMPARE(rig.mainWindow.sent.size(), std::size_t{1});
  QCOMPARE(rig.mainWindow.sent[0].id, WM_LOAD_SCRIPT);
  QCOMPARE(rig.mainWindow.sent[0].path, rig.folder() / "a.kv");
  QCOMPARE(Child<TvgProgressThumbBar>(*page, "ptbJoySleep")->Value(), 33.0f);
  QCOMPARE(Child<TvgProgressThumbBar>(*page, "ptbMouse")->Value(), 44.0f);
  // "使用脚本" uses the script under the right click that opened the menu.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")), Qt::RightButton);
  Child<QMenu>(*page, "pmScript")->hide();
  page->findChild<QAction*>(QStringLiteral("N1"))->trigger();
  // The script is already in use, yet choosing it again still sends a request, so the count goes
  // from one to two.
  QCOMPARE(rig.mainWindow.sent.size(), std::size_t{2});
  QCOMPARE(rig.mainWindow.sent[1].path, rig.folder() / "a.kv");
  // "默认脚本" uses nothing: it chooses the script for the start.
  page->findChild<QAction*>(QStringLiteral("N5"))->trigger();
  QCOMPARE(rig.mainWindow.sent.size(), std::size_t{2});
}

void LibraryUiTest::editUsesTheScriptThenOpensTheMappingPage() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  std::vector<fs::path> loadedWhenOpened;
  // The callback notes which script the main window holds at the moment the mapping page is
  // opened. Were the page opened before the script was loaded, the list would not hold a.kv; were
  // it opened twice, the list would have two entries.
  page->openMappingPage = [&] { loadedWhenOpened.push_back(rig.mainWindow.lastScript); };
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")), Qt::RightButton);
  Child<QMenu>(*page, "pmScript")->hide();
  page->findChild<QAction*>(QStringLiteral("N2"))->trigger();
  QCOMPARE(loadedWhenOpened, std::vector<fs::path>({rig.folder() / "a.kv"}));
}

void LibraryUiTest::setItemFocusSelectsTopLevelScriptsOnly() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  QVERIFY(WriteScript(rig.folder() / "b.kv"));
  QVERIFY(WriteScript(rig.folder() / "g" / "c.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // The script inside a folder comes first, while nothing is selected yet, so the empty selection
  // afterwards shows that SetItemFocus chose nothing. Setting lastScript directly avoids loading
  // anything.
  rig.mainWindow.lastScript = rig.folder() / "g" / "c.kv";
  page->SetItemFocus();
  QVERIFY(tree.selectedItems().isEmpty());
  rig.mainWindow.lastScript = rig.folder() / "b.kv";
  page->SetItemFocus();
  QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>({page->ItemOf(rig.folder() / "b.kv")}));
  QCOMPARE(tree.currentItem(), page->ItemOf(rig.folder() / "b.kv"));
}

// ---- sliders ---------------------------------------------------------------

void LibraryUiTest::reactionSliderAppliesWhileDraggingAndSavesOnRelease_data() {
  // The interval is kept between 10 and 100: a drag to 0 sets 10, and a drag to 120, which ends
  // beyond the track, sets 100. Values in between, such as 30, are taken as they are.
  QTest::addColumn<int>("target");    // where the thumb is dragged
  QTest::addColumn<int>("interval");  // what it sets
  QTest::newRow("30") << 30 << 30;
  QTest::newRow("the far left is the shortest interval the program polls at") << 0 << 10;
  QTest::newRow("past the far right") << 120 << 100;
}

void LibraryUiTest::reactionSliderAppliesWhileDraggingAndSavesOnRelease() {
  QFETCH(int, target);
  QFETCH(int, interval);
  TLibraryRig rig;
  const fs::path script = rig.folder() / "s.kv";
  QVERIFY(WriteScript(script, 20, 40));
  auto page = rig.MakePage();
  page->show();
  // The script is put to use through the page itself, so the manager holds its interval of 20
  // before the drag starts. The copy of the file is taken after that, and only the drag can then
  // account for a difference.
  QTest::mouseDClick(Child<QTreeWidget>(*page, "TreeView1")->viewport(), Qt::LeftButton, {},
                     CentreOf(*Child<QTreeWidget>(*page, "TreeView1"), page->ItemOf(script)));
  QCOMPARE(rig.manager.JoySleep(), 20);
  const QByteArray before = Bytes(script);
  TvgProgressThumbBar& slider = *Child<TvgProgressThumbBar>(*page, "ptbJoySleep");
  // The button is kept down here, so the state in the middle of the drag can be checked: the
  // manager already has the new interval and the file still has the old one.
  Drag(slider, static_cast<float>(target), false);
  // Applied at once, the file untouched while the thumb is held.
  QCOMPARE(static_cast<int>(rig.manager.JoySleep()), interval);
  QCOMPARE(Bytes(script), before);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, PointFor(slider, static_cast<float>(target)));
  QCOMPARE(static_cast<int>(SavedInterval(script)), interval);
  // Moving one slider leaves the value of the other alone.
  QCOMPARE(rig.manager.MouseDistenct(), 40);
}

void LibraryUiTest::trackClickAppliesAndSaves() {
  TLibraryRig rig;
  const fs::path script = rig.folder() / "s.kv";
  QVERIFY(WriteScript(script, 20, 40));
  rig.mainWindow.send(TMessage{WM_LOAD_SCRIPT, 0, 0, script, {}});
  auto page = rig.MakePage();
  page->show();
  // The script was loaded before the page existed, so the page never received that message.
  // SetSliders makes it take over the current values.
  page->SetSliders();
  const QByteArray before = Bytes(script);
  TvgProgressThumbBar& slider = *Child<TvgProgressThumbBar>(*page, "ptbJoySleep");
  QTest::mousePress(&slider, Qt::LeftButton, {}, PointFor(slider, 70));
  // Applied at once, saved when the click ends, as a drag is.
  const int applied = rig.manager.JoySleep();
  // The bounds leave some room around 70. What has to be exact is the agreement between the value
  // applied on the press, the value saved on the release and the value the manager still holds at
  // the end.
  QVERIFY2(applied > 60 && applied < 80, qPrintable(QString::number(applied)));
  QCOMPARE(Bytes(script), before);
  // The thumb has moved since the press, but PointFor uses its width and not its position, so this
  // is the same point again and the release does not drag the thumb on.
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, PointFor(slider, 70));
  QCOMPARE(static_cast<int>(SavedInterval(script)), applied);
  QCOMPARE(rig.manager.JoySleep(), applied);
}

void LibraryUiTest::mouseSliderSetsMouseDistance() {
  TLibraryRig rig;
  const fs::path script = rig.folder() / "s.kv";
  QVERIFY(WriteScript(script, 20, 40));
  rig.mainWindow.send(TMessage{WM_LOAD_SCRIPT, 0, 0, script, {}});
  auto page = rig.MakePage();
  page->show();
  page->SetSliders();
  // This is a full drag with its release, so the new distance has to be in the manager and in the
  // file, with the interval still at 20 in both.
  Drag(*Child<TvgProgressThumbBar>(*page, "ptbMouse"), 75);
  QCOMPARE(rig.manager.MouseDistenct(), 75);
  QCOMPARE(rig.manager.JoySleep(), 20);
  auto data = std::make_unique<TScriptData>();
  QVERIFY(static_cast<bool>(ReadScriptFile(script, *data)));
  QCOMPARE(data->mouseDistance, 75);
  QCOMPARE(data->interval, 20);
}

void LibraryUiTest::loadedScriptSetsTheSlidersWithoutSaving() {
  TLibraryRig rig;
  const fs::path script = rig.folder() / "s.kv";
  QVERIFY(WriteScript(script, 45, 12));
  auto page = rig.MakePage();
  page->show();
  const QByteArray before = Bytes(script);
  // Both steps are played by hand, and their order matters: the main window first takes the values
  // from the script, and only then can the page show them on its sliders.
  rig.mainWindow.send(TMessage{WM_LOAD_SCRIPT, 0, 0, script, {}});
  // The main window passes the message on to the pages after its handling.
  page->receive(TMessage{WM_LOAD_SCRIPT, 0, 0, script, {}});
  QCOMPARE(Child<TvgProgressThumbBar>(*page, "ptbJoySleep")->Value(), 45.0f);
  QCOMPARE(Child<TvgProgressThumbBar>(*page, "ptbMouse")->Value(), 12.0f);
  // Setting the sliders must not count as a drag by the user, which would end in a save.
  // sliderValueFromCodeFiresNoDragEvents checks the same rule on the control itself.
  QCOMPARE(Bytes(script), before);
}

void LibraryUiTest::readOnlyScriptReportsAndKeepsTheFile() {
  TLibraryRig rig;
  const fs::path script = rig.folder() / "s.kv";
  QVERIFY(WriteScript(script, 20, 40));
  rig.mainWindow.send(TMessage{WM_LOAD_SCRIPT, 0, 0, script, {}});
  auto page = rig.MakePage();
  QStringList& reports = rig.reports;
  page->show();
  page->SetSliders();
  // The write permission is taken away only after the script is loaded and the sliders are set, so
  // the save at the end of the drag is the step that fails.
  fs::permissions(script, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const QByteArray before = Bytes(script);
  Drag(*Child<TvgProgressThumbBar>(*page, "ptbJoySleep"), 30);
  // A drag has a move and a release but tries to save just once, so exactly one report is due.
  QCOMPARE(reports.size(), 1);
  // Only the beginning is compared, which leaves room for more text after the fixed sentence.
  QVERIFY(reports[0].startsWith(QString::fromUtf8(kSaveFailedScriptText)));
  QCOMPARE(Bytes(script), before);
  // Given back so that the temporary folder can be removed: Windows refuses to delete a read-only
  // file.
  fs::permissions(script, fs::perms::owner_write, fs::perm_options::add);
}

void LibraryUiTest::readOnlyFolderReportsAndChangesNothing() {
  if (!FolderPermissionsBind()) {
    QSKIP("folder permissions do not bind this user here; the read-only script case runs instead");
  }
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  QVERIFY(WriteScript(rig.folder() / "g" / "b.kv"));
  auto page = rig.MakePage();
  QStringList& reports = rig.reports;
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  const QStringList before = TopLevelTexts(tree);
  // Reading and searching a folder stay possible, so the page can still list it and look into it.
  // Without the write permission no entry can be added or removed, which is what all three
  // commands below need.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
  fs::permissions(rig.folder(), readOnly);
  fs::permissions(rig.folder() / "g", readOnly);

  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "g")), Qt::LeftButton, Qt::ControlModifier);
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "BitmapStateButton1"), Qt::LeftButton);
  page->askFolderName = [] { return std::optional<QString>(QStringLiteral("x")); };
  page->findChild<QAction*>(QStringLiteral("N7"))->trigger();
  page->askScriptName = [] { return std::optional<QString>(QStringLiteral("n")); };
  // The right click on empty space replaces any remembered entry, so the script n is meant for the
  // top level.
  Click(tree, QPoint(100, tree.viewport()->height() - 5), Qt::RightButton);
  Child<QMenu>(*page, "pmEmpty")->hide();
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "btnAddScript"), Qt::LeftButton);

  // One report for each command, in the order they were given. The two selected entries share a
  // single report for the failed deletion.
  QCOMPARE(reports, QStringList({QString::fromUtf8(kDeleteFailedText), QString::fromUtf8(kFolderFailedText),
                                 QString::fromUtf8(kScriptFailedText)}));
  QCOMPARE(TopLevelTexts(tree), before);
  QVERIFY(fs::exists(rig.folder() / "a.kv"));
  QVERIFY(fs::exists(rig.folder() / "g" / "b.kv"));
  QVERIFY(!fs::exists(rig.folder() / "x"));
  QVERIFY(!fs::exists(rig.folder() / "n.kv"));
  // The permission has to come back on both folders, or the rig's temporary folder could not be
  // emptied at the end of the test.
  fs::permissions(rig.folder() / "g", fs::perms::owner_all);
  fs::permissions(rig.folder(), fs::perms::owner_all);
}

// ---- names, rename, copy, delete, default, disk ---------------------------

namespace {

// What a name dialog showed after a refused name, and how it ended.
struct TDialogRun {
  // Starts as false, so a test also fails when no dialog appeared at all.
  bool openAfterRefusal = false;
  QString keptText;
  QString problem;
  QString title;
};

// Answers the next name dialog: types `bad` and presses OK, notes what the
// dialog shows, then replaces the text with `good` and presses Enter.
void AnswerNameDialog(TDialogRun& run, QString bad, QString good) {
  // The handler runs later, while the dialog is open. `bad` and `good` are therefore copied into
  // it, but `run` is a reference and has to live until the dialog has closed.
  OnNextDialog<TfrmAddScript>([&run, bad, good](TfrmAddScript& d) {
    run.title = d.windowTitle();
    // A rename starts with the old name in the box. Selecting everything first makes the typed
    // text replace it instead of adding to it.
    d.TextBox1()->selectAll();
    QTest::keyClicks(d.TextBox1(), bad);
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    run.openAfterRefusal = d.isVisible();
    run.keptText = d.TextBox1()->text();
    run.problem = d.Problem();
    // The dialog took the refused name and closed. The remaining steps are left out, and
    // openAfterRefusal stays false for the test to report.
    if (!d.isVisible()) return;
    d.TextBox1()->selectAll();
    QTest::keyClicks(d.TextBox1(), good);
    QTest::keyClick(d.TextBox1(), Qt::Key_Return);
    if (d.isVisible()) d.reject();  // never leave the test waiting
  });
}

}  // namespace

void LibraryUiTest::refusedNamesSayWhyAndKeepTheText_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("bad");
  QTest::addColumn<QString>("why");
  QTest::addColumn<QString>("good");
  QTest::addColumn<QString>("made");  // relative to the script folder
  // With ".kv" added, 252 letters make 255 characters, and a name of this length is already
  // refused.
  const QString longName(252, QLatin1Char('x'));
  QTest::newRow("script with a separator") << "N6"
                                           << "fps/cs" << NameProblemText(TNameProblem::Separator) << "cs"
                                           << "cs.kv";
  QTest::newRow("script named ..") << "N6"
                                   << ".." << NameProblemText(TNameProblem::DotName) << "up"
                                   << "up.kv";
  QTest::newRow("script name too long") << "N6" << longName << NameProblemText(TNameProblem::TooLong) << "short"
                                        << "short.kv";
  QTest::newRow("folder with a backslash") << "N7"
                                           << "a\\b" << NameProblemText(TNameProblem::Separator) << "ab"
                                           << "ab";
  QTest::newRow("folder with a star") << "N7"
                                      << "a*" << NameProblemText(TNameProblem::BadCharacter) << "a"
                                      << "a";
  // A rename to a name that is taken is refused, unlike a new script or a copy, which gets a
  // number instead. Here a.kv is to become b.kv, which exists, and then becomes c.kv.
  QTest::newRow("rename onto another script") << "rename"
                                              << "b" << NameProblemText(TNameProblem::Exists) << "c"
                                              << "c.kv";
}

void LibraryUiTest::refusedNamesSayWhyAndKeepTheText() {
  QFETCH(QString, command);
  QFETCH(QString, bad);
  QFETCH(QString, why);
  QFETCH(QString, good);
  QFETCH(QString, made);
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  QVERIFY(WriteScript(rig.folder() / "b.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  TDialogRun run;
  // askScriptName and askFolderName are left as they are in this test, so the real dialog opens.
  // Its answers have to be arranged first, because each of the three commands below waits until
  // the dialog has closed.
  AnswerNameDialog(run, bad, good);
  if (command == QLatin1String("N6")) {
    QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "btnAddScript"), Qt::LeftButton);
  } else if (command == QLatin1String("N7")) {
    Click(tree, QPoint(100, tree.viewport()->height() - 5), Qt::RightButton);
    Child<QMenu>(*page, "pmEmpty")->hide();
    page->findChild<QAction*>(QStringLiteral("N7"))->trigger();
  } else {
    Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
    QTest::keyClick(&tree, Qt::Key_F2);
  }
  QVERIFY2(run.openAfterRefusal, "the dialog closed on a refused name");
  QCOMPARE(run.keptText, bad);
  // Without this check, a missing explanation in the table and a missing one in the dialog would
  // compare as equal.
  QVERIFY(!why.isEmpty());
  QCOMPARE(run.problem, why);
  // Put right, the name is taken.
  QVERIFY2(fs::exists(rig.folder() / made.toStdU16String()), qPrintable(made));
  QVERIFY(page->ItemOf(rig.folder() / made.toStdU16String()) != nullptr);
  // The reason is shown inside the dialog, so there must be no separate report.
  QVERIFY(rig.reports.isEmpty());
}

void LibraryUiTest::renameWithF2AndTheMenus() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  QVERIFY(WriteScript(rig.folder() / "fps" / "cs.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // F2 on the current script: the dialog starts from its name, selected.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  QString started;
  OnNextDialog<TfrmAddScript>([&started](TfrmAddScript& d) {
    // The selection has to be the whole name without ".kv". No selectAll is needed here: the typed
    // text replaces what the dialog selected by itself.
    started = d.TextBox1()->selectedText();
    QTest::keyClicks(d.TextBox1(), QStringLiteral("race"));
    QTest::keyClick(d.TextBox1(), Qt::Key_Return);
  });
  QTest::keyClick(&tree, Qt::Key_F2);
  QCOMPARE(started, QStringLiteral("a"));
  QVERIFY(!fs::exists(rig.folder() / "a.kv"));
  QVERIFY(fs::exists(rig.folder() / "race.kv"));
  QTreeWidgetItem* renamed = page->ItemOf(rig.folder() / "race.kv");
  QVERIFY(renamed != nullptr);
  QCOMPARE(tree.currentItem(), renamed);
  // The program is told the old path and the new one, so that it can follow a script it refers to.
  QCOMPARE(rig.moved.size(), std::size_t{1});
  QCOMPARE(rig.moved[0].first, rig.folder() / "a.kv");
  QCOMPARE(rig.moved[0].second, rig.folder() / "race.kv");

  // A folder from its menu; its scripts move with it and it stays open.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "fps")));  // opens it
  // The folder was opened by the click before. The check further down needs this, since it asks
  // whether the open state is carried over to the new path.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "fps")), Qt::RightButton);
  Child<QMenu>(*page, "pmEmpty")->hide();
  OnNextDialog<TfrmAddScript>([](TfrmAddScript& d) {
    d.TextBox1()->selectAll();
    QTest::keyClicks(d.TextBox1(), QStringLiteral("shooters"));
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  });
  page->findChild<QAction*>(QStringLiteral("actRenameFolder"))->trigger();
  QVERIFY(fs::exists(rig.folder() / "shooters" / "cs.kv"));
  QVERIFY(page->ItemOf(rig.folder() / "shooters" / "cs.kv") != nullptr);
  QVERIFY(page->ItemOf(rig.folder() / "shooters")->isExpanded());
  QCOMPARE(rig.moved.size(), std::size_t{2});
  // A renamed folder is announced once, with its own path, and not once for each script in it.
  QCOMPARE(rig.moved[1].second, rig.folder() / "shooters");

  // Cancelled, nothing changes.
  OnNextDialog<TfrmAddScript>([](TfrmAddScript& d) { QTest::keyClick(d.TextBox1(), Qt::Key_Escape); });
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "race.kv")));
  QTest::keyClick(&tree, Qt::Key_F2);
  QVERIFY(fs::exists(rig.folder() / "race.kv"));
  // Still two moves, the two real renames from before: Escape neither touches the file nor
  // announces anything.
  QCOMPARE(rig.moved.size(), std::size_t{2});
}

void LibraryUiTest::copyBesideAndPasteElsewhere() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv", 33, 44));
  fs::create_directories(rig.folder() / "g");
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // "复制" beside the original, numbered as a new script would be.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")), Qt::RightButton);
  Child<QMenu>(*page, "pmScript")->hide();
  page->findChild<QAction*>(QStringLiteral("actCopy"))->trigger();
  // The copy has to be equal byte for byte, not merely hold the same settings.
  QCOMPARE(Bytes(rig.folder() / "a(1).kv"), Bytes(rig.folder() / "a.kv"));
  QCOMPARE(tree.currentItem(), page->ItemOf(rig.folder() / "a(1).kv"));
  // Ctrl+C on a script, Ctrl+V on a folder: into the folder, twice.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  QTest::keyClick(&tree, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(page->CopiedScript(), rig.folder() / "a.kv");
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "g")));
  // The numbering looks only at the target folder: the first paste finds g without an a.kv and
  // keeps the name, although a(1).kv exists at the top level. The second finds a.kv and makes
  // a(1).kv. The copied script stays available after a paste.
  QTest::keyClick(&tree, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&tree, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(fs::exists(rig.folder() / "g" / "a.kv"));
  QVERIFY(fs::exists(rig.folder() / "g" / "a(1).kv"));
  QCOMPARE(SavedInterval(rig.folder() / "g" / "a(1).kv"), std::uint16_t{33});
  // The menu's paste on empty space: the top level.
  Click(tree, QPoint(100, tree.viewport()->height() - 5), Qt::RightButton);
  QVERIFY(page->findChild<QAction*>(QStringLiteral("actPasteHere"))->isEnabled());
  Child<QMenu>(*page, "pmEmpty")->hide();
  page->findChild<QAction*>(QStringLiteral("actPasteHere"))->trigger();
  // The top level already has a.kv and the a(1).kv made by the first copy, so the next free number
  // is 2.
  QVERIFY(fs::exists(rig.folder() / "a(2).kv"));
  QVERIFY(rig.reports.isEmpty());
}

void LibraryUiTest::deletingTheScriptInUseAsksFirst() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  QVERIFY(WriteScript(rig.folder() / "b.kv"));
  rig.mainWindow.send(TMessage{WM_LOAD_SCRIPT, 0, 0, rig.folder() / "a.kv", {}});
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  // A script not in use goes without a question.
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "b.kv")));
  // No answer is arranged for this click, because no question may appear.
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "BitmapStateButton1"), Qt::LeftButton);
  QVERIFY(!fs::exists(rig.folder() / "b.kv"));
  // The script in use: asked, and "取消" keeps it.
  QString asked;
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  OnNextDialog<QMessageBox>([&asked](QMessageBox& box) {
    asked = box.text();
    ClickButton(box, QStringLiteral("取消"));
  });
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "BitmapStateButton1"), Qt::LeftButton);
  QVERIFY2(asked.contains(QStringLiteral("正在使用")), qPrintable(asked));
  QVERIFY(fs::exists(rig.folder() / "a.kv"));
  // The one entry comes from deleting b.kv; the cancelled deletion adds none.
  QCOMPARE(rig.deleted.size(), std::size_t{1});
  // "删除": gone, and the program is told which paths went.
  OnNextDialog<QMessageBox>([](QMessageBox& box) { ClickButton(box, QStringLiteral("删除")); });
  // There is no new click on the tree: a.kv has to be still selected after the cancelled attempt.
  QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "BitmapStateButton1"), Qt::LeftButton);
  QVERIFY(!fs::exists(rig.folder() / "a.kv"));
  QCOMPARE(rig.deleted.size(), std::size_t{2});
  QCOMPARE(rig.deleted[1], std::vector<fs::path>({rig.folder() / "a.kv"}));
}

void LibraryUiTest::defaultScriptItemChoosesAndClears() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  QAction* byDefault = page->findChild<QAction*>(QStringLiteral("N5"));
  // The point is worked out once and used for all the right clicks. This works because the only
  // entry keeps its place.
  const QPoint a = CentreOf(tree, page->ItemOf(rig.folder() / "a.kv"));
  Click(tree, a, Qt::RightButton);
  QVERIFY(!byDefault->isChecked());
  Child<QMenu>(*page, "pmScript")->hide();
  // The item is a switch: triggered on a script that is not the default it chooses that script,
  // and triggered on the default script it leaves an empty path, which means none.
  byDefault->trigger();
  QCOMPARE(rig.defaultScript, rig.folder() / "a.kv");
  QVERIFY(page->ItemOf(rig.folder() / "a.kv")->toolTip(0).contains(QStringLiteral("默认脚本")));
  Click(tree, a, Qt::RightButton);
  // The check mark has to match the script under the right click by the time the menu is shown.
  QVERIFY(byDefault->isChecked());
  Child<QMenu>(*page, "pmScript")->hide();
  byDefault->trigger();
  QVERIFY(rig.defaultScript.empty());
  // Without a place to keep it, the item is not offered.
  page->setDefaultScript = nullptr;
  Click(tree, a, Qt::RightButton);
  QVERIFY(!byDefault->isVisible());
  Child<QMenu>(*page, "pmScript")->hide();
}

void LibraryUiTest::treeFollowsTheDisk() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  auto page = rig.MakePage();
  page->show();
  QTreeWidget& tree = *Child<QTreeWidget>(*page, "TreeView1");
  Click(tree, CentreOf(tree, page->ItemOf(rig.folder() / "a.kv")));
  // Added by another program: a script, a folder with a script.
  QVERIFY(WriteScript(rig.folder() / "new.kv"));
  QVERIFY(WriteScript(rig.folder() / "g" / "in.kv"));
  // The news from the disk arrives through the event loop, so these checks are repeated for a
  // while, with events being handled in between, instead of being made once.
  QTRY_VERIFY(page->ItemOf(rig.folder() / "new.kv") != nullptr);
  QTRY_VERIFY(page->ItemOf(rig.folder() / "g" / "in.kv") != nullptr);
  // The new folder is watched too.
  QVERIFY(WriteScript(rig.folder() / "g" / "later.kv"));
  // Waiting for g/in.kv first makes sure that the page knows the folder before another script is
  // put into it.
  QTRY_VERIFY(page->ItemOf(rig.folder() / "g" / "later.kv") != nullptr);
  // Renamed and removed behind the page's back.
  fs::rename(rig.folder() / "new.kv", rig.folder() / "renamed.kv");
  fs::remove(rig.folder() / "g" / "in.kv");
  QTRY_VERIFY(page->ItemOf(rig.folder() / "renamed.kv") != nullptr);
  QTRY_VERIFY(page->ItemOf(rig.folder() / "g" / "in.kv") == nullptr);
  // No waiting is needed here: a rename replaces one name by the other in a single step, so the
  // reading that found renamed.kv can no longer have found new.kv.
  QVERIFY(page->ItemOf(rig.folder() / "new.kv") == nullptr);
  // The user's selection survived every new reading.
  QCOMPARE(tree.selectedItems(), QList<QTreeWidgetItem*>({page->ItemOf(rig.folder() / "a.kv")}));
}

void LibraryUiTest::aBurstOfChangesIsReadOnce() {
  TLibraryRig rig;
  fs::create_directories(rig.folder());
  auto page = rig.MakePage();
  page->show();
  TFolderWatch* watch = page->findChild<TFolderWatch*>();
  QVERIFY(watch != nullptr);
  // The spy is attached after the page is up, so only the changes made below are counted.
  QSignalSpy changed(watch, &TFolderWatch::Changed);
  // Four hundred files in one go, as an unpacked archive of scripts.
  for (int i = 0; i < 400; ++i) std::ofstream(rig.folder() / ("s" + std::to_string(i) + ".kv")) << "PK";
  QTRY_COMPARE(Child<QTreeWidget>(*page, "TreeView1")->topLevelItemCount(), 400);
  // Waits for two full intervals after the list is complete, so that a late extra reading would
  // still be counted.
  QTest::qWait(2 * TFolderWatch::kCoalesceMs);
  // One reading for the burst (two when it straddled an interval), not one
  // per file.
  QVERIFY2(changed.count() <= 2, qPrintable(QString::number(changed.count())));
}

void LibraryUiTest::pickerShowsFoldersAndMarksTheScriptInUse() {
  TLibraryRig rig;
  QVERIFY(WriteScript(rig.folder() / "a.kv"));
  QVERIFY(WriteScript(rig.folder() / "g" / "b.kv"));
  QVERIFY(WriteScript(rig.folder() / "g" / "c.kv"));
  QStringList rows;
  // The starting values are the ones that fail the checks at the end, so a picker that never
  // opened cannot pass.
  bool folderPickable = true;
  bool openAfterFolderClick = false;
  QString current;
  bool currentBold = false;
  // Has to be arranged before RunScriptPicker, which returns only when the dialog has closed. The
  // results are kept in the variables outside and checked after that.
  OnNextDialog<TfrmDir>([&](TfrmDir& d) {
    QListWidget& list = *d.list();
    // The list is flat: a folder is a heading row followed by the rows of its scripts, hence a, g,
    // b, c.
    for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
    const QListWidgetItem* folder = list.findItems(QStringLiteral("g"), Qt::MatchExactly).value(0);
    // A missing heading counts as pickable, so it makes the test fail as well.
    folderPickable = folder == nullptr || (folder->flags() & Qt::ItemIsSelectable) != 0;
    // A click on the folder's heading picks nothing.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(folder).center());
    openAfterFolderClick = d.isVisible();
    // Read after the click on the heading, so it also shows that this click did not move the mark
    // away from c.
    current = list.currentItem() != nullptr ? list.currentItem()->text() : QString();
    currentBold = list.currentItem() != nullptr && list.currentItem()->font().bold();
    const QListWidgetItem* b = list.findItems(QStringLiteral("b"), Qt::MatchExactly).value(0);
    // A single click on a script chooses it and closes the dialog. Should it stay open, the next
    // line ends it so that the test does not wait forever.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(b).center());
    if (d.isVisible()) d.reject();
  });
  QWidget owner;
  const auto picked = RunScriptPicker(&owner, rig.folder(), rig.folder() / "g" / "c.kv");
  QCOMPARE(rows, QStringList({QStringLiteral("a"), QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("c")}));
  QVERIFY(!folderPickable);
  QVERIFY(openAfterFolderClick);
  QCOMPARE(current, QStringLiteral("c"));  // the script in use, marked
  QVERIFY(currentBold);
  // The result is the script that was clicked, with its folder, and not the one in use that was
  // passed in.
  QCOMPARE(picked, std::optional<fs::path>(rig.folder() / "g" / "b.kv"));
}

// Supplies main() with a QApplication, which widgets need, and runs the test class. The .moc file
// included after it is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(LibraryUiTest)
#include "library_ui_test.moc"
