// The mapping page shows the truth and loses no edit: captions and tooltips
// say what a slot does, the page names the script it edits and the pad's
// letters beside its buttons, a failed save is reported with the page kept
// open, and closing with a change asks whether to save it.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <cstring>

#include "editor/ui/mapping_page.h"
#include "engine/joy_manager.h"
#include "tests/editor/editor_test_util.h"
#include "tests/editor/mapping_page_parts.h"
#include "tests/support/mapping_page_fixture.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// A page editing `script`.
struct TPageRig : TMappingPageRig {
  // The file name is not ASCII on purpose of the checks below, which look for 赛车 in the label, the
  // window title and the failure box.
  fs::path script = ToPath(dir.path()) / "script" / u8"赛车.kv";

  // The set is filled and saved before the page opens, so the page starts out equal to the file.
  // The inner block ends the manager's lock before OpenPage runs. Without a script, slot 16 still
  // holds A, but lastScript answers with an empty path.
  explicit TPageRig(bool withScript = true, std::string model = {}) {
    {
      // Button 1 is A, as the script file holds it.
      auto g = manager->Lock();
      *g.GetKey(16) = SlotOf({{TActionKind::akKey, 'A'}});
      fs::create_directories(script.parent_path());
      if (withScript && !g.SaveToFile(script)) qFatal("the script was not written");
    }
    TMappingContext context;
    context.modelName = [model] { return model; };
    // The callback captures the rig itself and reads `script` at call time, so it is tied to this
    // one rig object and must not be called after the rig is gone.
    context.lastScript = [this, withScript] { return withScript ? script : fs::path(); };
    OpenPage(std::move(context));
  }
  // Reads the file back from disk rather than asking the manager. The result is the first action's
  // parameter, or 0 when the file cannot be read or the slot has no action.
  std::uint16_t SavedButton1Key() {
    auto data = std::make_unique<TScriptData>();
    if (!ReadScriptFile(script, *data)) return 0;
    return data->record.slot(16).rf_Len > 0 ? data->record.slot(16).rf_List[0].rf_Param : 0;
  }
  // Button 1 becomes B by a paste: a change the file does not hold.
  void PasteBOnButton1() {
    // Slot 17 serves as the source of the copy: it is set to B directly, copied with N5Click and
    // pasted over slot 16 with N6Click. Both slots hold B afterwards, while the file still has A
    // for button 1.
    SetSlot(17, SlotOf({{TActionKind::akKey, 'B'}}));
    page->SelectSlot(17);
    page->N5Click();
    page->SelectSlot(16);
    page->N6Click();
  }
  // The script can no longer be written: a folder stands where it was.
  void RefuseWrites() {
    // The file has to go first, because a folder cannot be created on a path that a regular file
    // occupies.
    fs::remove(script);
    fs::create_directories(script);
  }
};

// Ends the box through close(), without pressing one of its buttons.
void ClickOkInTheBox(QMessageBox& box) { box.close(); }

}  // namespace

class MappingPageTruthTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsSayWhatTheSlotDoes_data();
  void captionsSayWhatTheSlotDoes();
  void pageNamesTheScriptItEdits();
  void modelsLettersStandBesideTheirButtons();
  void closingAfterAChangeAsks_data();
  void closingAfterAChangeAsks();
  void failedSaveIsReportedAndThePageStays_data();
  void failedSaveIsReportedAndThePageStays();
};

// Kinds and parameters travel as plain int, which QTest can store and print without further
// registration. The test casts them back to the slot's own field types.
void MappingPageTruthTest::captionsSayWhatTheSlotDoes_data() {
  QTest::addColumn<int>("kind1");
  QTest::addColumn<int>("param1");
  QTest::addColumn<int>("kind2");  // 0: one action only
  QTest::addColumn<int>("param2");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("tooltip");
  const int key = static_cast<int>(TActionKind::akKey);
  const int pause = static_cast<int>(TActionKind::akDelay);
  const int move = static_cast<int>(TActionKind::akMouseMove);
  const int button = static_cast<int>(TActionKind::akMouseButton);
  QTest::newRow("mouse up") << move << int(mdUp) << 0 << 0 << "鼠标↑"
                            << "鼠标↑";
  QTest::newRow("mouse right") << move << int(mdRight) << 0 << 0 << "鼠标→"
                               << "鼠标→";
  QTest::newRow("left button") << button << int(mbLeft) << 0 << 0 << "鼠标左键"
                               << "鼠标左键";
  // The caption has room for a mark only, so the pause shrinks to "…". The tooltip gives it a line
  // of its own with the 250 ms spelled out.
  QTest::newRow("key and pause") << key << int('H') << pause << 250 << "H…"
                                 << "H\n暂停：250 ms";
  // 0x4041 is the Ctrl bit 0x4000 with 'A' (0x41) in the low byte. The caption joins both actions
  // with "+", while the tooltip keeps them apart, one per line.
  QTest::newRow("chord") << key << 0x4041 << key << int('B') << "Ctrl+A+B"
                         << "Ctrl+A\nB";
}

void MappingPageTruthTest::captionsSayWhatTheSlotDoes() {
  QFETCH(int, kind1);
  QFETCH(int, param1);
  QFETCH(int, kind2);
  QFETCH(int, param2);
  QFETCH(QString, caption);
  QFETCH(QString, tooltip);
  TPageRig rig;
  R_Virtual v = SlotOf({{static_cast<TActionKind>(kind1), static_cast<std::uint16_t>(param1)}});
  // The slot was built with a single action, so the second is written in by hand. rf_Len has to
  // rise to 2 with it, since it says how many entries of rf_List count.
  if (kind2 != 0) {
    v.rf_List[1].rf_Kind = static_cast<std::uint8_t>(kind2);
    v.rf_List[1].rf_Param = static_cast<std::uint16_t>(param2);
    v.rf_Len = 2;
  }
  rig.SetSlot(6, v);
  // The slot was written past the page, so the captions are refreshed before the picker is read.
  rig.page->RefreshCaptions();
  QCOMPARE(Picker(*rig.page, 6)->text(), caption);
  QCOMPARE(Picker(*rig.page, 6)->toolTip(), tooltip);
}

void MappingPageTruthTest::pageNamesTheScriptItEdits() {
  {
    // The block ends the first rig, page and temporary folder included, before the rig without a
    // script is built.
    TPageRig rig;
    auto* name = Child<QLabel>(*rig.page, "lblScript");
    QVERIFY(name != nullptr && name->isVisible());
    QVERIFY2(name->text().contains(QStringLiteral("赛车")), qPrintable(name->text()));
    QVERIFY(rig.page->windowTitle().contains(QStringLiteral("赛车")));
    // The name fits beside the title and before the close button.
    QVERIFY(name->geometry().right() < Child<QWidget>(*rig.page, "btnClose")->x());
    // A text wider than its label would be cut off on screen although text() still returned it
    // whole, so the drawn width is measured too.
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
  }
  TPageRig none(false);
  QCOMPARE(Child<QLabel>(*none.page, "lblScript")->text(), QString::fromUtf8(kNoScriptInUseText));
}

void MappingPageTruthTest::modelsLettersStandBesideTheirButtons() {
  TPageRig pad360(true, "360");
  // Checked first, so that a model which was not taken over shows up here and not as a puzzling
  // label mismatch below.
  QCOMPARE(pad360.page->shownModel(), std::string("360"));
  QCOMPARE(Child<QLabel>(*pad360.page, "lbl_pb1")->text(), QStringLiteral("1号按键 (A)"));
  QCOMPARE(Child<QLabel>(*pad360.page, "lbl_pb2")->text(), QStringLiteral("2号按键 (B)"));
  QCOMPARE(Child<QLabel>(*pad360.page, "lbl_pb3")->text(), QStringLiteral("3号按键 (X)"));
  QCOMPARE(Child<QLabel>(*pad360.page, "lbl_pb4")->text(), QStringLiteral("4号按键 (Y)"));
  // Every label still fits its place.
  for (QLabel* label : pad360.page->findChildren<QLabel*>()) {
    // The underscore matters: "lblScript" does not begin with "lbl_", so the script's name is left
    // out of this loop.
    if (!label->objectName().startsWith(QStringLiteral("lbl_"))) continue;
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
  }
  // A model without letters keeps the plain labels.
  TPageRig plain(true, "default");
  QCOMPARE(Child<QLabel>(*plain.page, "lbl_pb1")->text(), QStringLiteral("1号按键"));
}

// The file and the active set are checked apart. Closing without a change and discarding both play
// A, the file's state. After a cancel the active set still has nothing in slot 16, hence 0: the
// rig wrote to the editing set, and no close has applied it.
void MappingPageTruthTest::closingAfterAChangeAsks_data() {
  QTest::addColumn<QString>("answer");  // "" when no question is expected
  QTest::addColumn<bool>("changed");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<int>("savedKey");   // button 1 in the file afterwards
  QTest::addColumn<int>("playedKey");  // button 1 in the active set afterwards
  QTest::newRow("no change: no question") << "" << false << true << int('A') << int('A');
  QTest::newRow("save") << "保存" << true << true << int('B') << int('B');
  QTest::newRow("discard") << "不保存" << true << true << int('A') << int('A');
  QTest::newRow("cancel") << "取消" << true << false << int('A') << 0;
}

void MappingPageTruthTest::closingAfterAChangeAsks() {
  QFETCH(QString, answer);
  QFETCH(bool, changed);
  QFETCH(bool, closes);
  QFETCH(int, savedKey);
  QFETCH(int, playedKey);
  TPageRig rig;
  if (changed) rig.PasteBOnButton1();
  QCOMPARE(rig.page->HasUnsavedChanges(), changed);
  bool asked = false;
  // The answer is prepared before the click, because the checks follow directly after it and the
  // question has to be settled by then.
  if (!answer.isEmpty()) {
    OnNextDialog<QMessageBox>([&asked, answer](QMessageBox& box) {
      // A message box under another name leaves `asked` false, so a wrong question fails the test
      // even if it has the same buttons.
      asked = box.objectName() == QLatin1String("closeQuestion");
      for (QAbstractButton* b : box.buttons()) {
        if (b->text() == answer) QTest::mouseClick(b, Qt::LeftButton);
      }
      // If no button carried the expected text, the box is dismissed here, so that the test fails
      // on its checks instead of waiting for an answer.
      if (box.isVisible()) box.reject();
    });
  }
  QTest::mouseClick(rig.page->findChild<QWidget*>(QStringLiteral("btnClose")), Qt::LeftButton);
  QCOMPARE(asked, !answer.isEmpty());
  QCOMPARE(rig.page->isVisible(), !closes);
  QCOMPARE(static_cast<int>(rig.SavedButton1Key()), savedKey);
  // The slot is copied while the temporary lock lives, which is until the end of this statement.
  // The comparison then works on the copy.
  const R_Virtual played = rig.manager->Lock().ActiveSet().slot(16);
  QCOMPARE(played.rf_Len > 0 ? static_cast<int>(played.rf_List[0].rf_Param) : 0, playedKey);
  if (!closes) {
    // The edit is still there to save.
    QCOMPARE(rig.Slot(16).rf_List[0].rf_Param, std::uint16_t('B'));
  }
}

// The rows name the control that sets off the save, by object name.
void MappingPageTruthTest::failedSaveIsReportedAndThePageStays_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("OK") << "btnCommit";
  QTest::newRow("Apply") << "btnApply";
  QTest::newRow("auto-repeat") << "N3";
  QTest::newRow("close, save") << "btnClose";
}

void MappingPageTruthTest::failedSaveIsReportedAndThePageStays() {
  QFETCH(QString, how);
  TPageRig rig;
  // The order counts: the page needs its unsaved change first, then the file is made unwritable,
  // so the save below is the first to fail.
  rig.PasteBOnButton1();
  rig.RefuseWrites();
  // Closing asks its question before it saves, so this way needs the save button pressed to reach
  // the failing write at all.
  if (how == "btnClose") {
    OnNextDialog<QMessageBox>([](QMessageBox& box) {
      for (QAbstractButton* b : box.buttons()) {
        if (b->text() == QStringLiteral("保存")) QTest::mouseClick(b, Qt::LeftButton);
      }
    });
  }
  // N3 is a menu action and not a widget, so it cannot be clicked like the buttons. Its handler is
  // called directly, on the slot that holds B.
  if (how == "N3") {
    rig.page->SelectSlot(16);
    rig.page->N3Click();
  } else {
    QTest::mouseClick(rig.page->findChild<QWidget*>(how), Qt::LeftButton);
  }
  // Looking the box up after the click works only if the report does not block: a box that waited
  // for its answer inside the click would keep this line from running.
  auto* box = rig.page->findChild<QMessageBox*>(QStringLiteral("saveFailedBox"));
  QVERIFY2(box != nullptr, "the failed save is reported");
  QTRY_VERIFY(box->isVisible());
  QCOMPARE(box->text(), QString::fromUtf8(kMappingSaveFailedText));
  QVERIFY2(box->informativeText().contains(QStringLiteral("赛车")), qPrintable(box->informativeText()));
  QVERIFY(rig.page->isVisible());
  // The edit is kept and still counts as not saved.
  QCOMPARE(rig.Slot(16).rf_List[0].rf_Param, std::uint16_t('B'));
  QVERIFY(rig.page->HasUnsavedChanges());
  // The box is a child of the page, so it is closed before the rig takes the page down.
  ClickOkInTheBox(*box);
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included after it, at the
// end.
QTEST_MAIN(MappingPageTruthTest)
#include "mapping_page_truth_test.moc"
