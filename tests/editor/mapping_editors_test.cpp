// The key and mouse editors as a user types and clicks in them, opened from
// the mapping page over a real polling manager's editing set: typing into a
// pause's number box never writes key items, and a stick direction given a
// mouse movement repeats.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

#include "editor/ui/key_set_dialog.h"
#include "editor/ui/mapping_page.h"
#include "editor/ui/mouse_set_dialog.h"
#include "engine/joy_manager.h"
#include "tests/editor/editor_test_util.h"
#include "tests/support/mapping_page_fixture.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

constexpr std::uint16_t kVkA = 0x41;
constexpr std::uint16_t kVkB = 0x42;

// Key A, a pause of 100 ms, key B.
R_Virtual Sequence() {
  return SlotOf({{TActionKind::akKey, kVkA}, {TActionKind::akDelay, 100}, {TActionKind::akKey, kVkB}});
}

struct TPageRig : TMappingPageRig {
  TPageRig() { OpenPage(); }
};

// Where the user clicks to type into a number box: its text field.
QWidget* TextField(QSpinBox& box) {
  auto* field = box.findChild<QLineEdit*>();
  return field != nullptr ? static_cast<QWidget*>(field) : &box;
}

}  // namespace

class MappingEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  void typingIntoThePauseBoxWritesOnlyThePause();
  void keyListStillCapturesAfterThePauseBox();
  void stickDirectionWithAMovementRepeats_data();
  void stickDirectionWithAMovementRepeats();
};

void MappingEditorsTest::typingIntoThePauseBoxWritesOnlyThePause() {
  TPageRig rig;
  rig.SetSlot(16, Sequence());
  rig.page->SelectSlot(16);
  OnNextDialog<TfrmKeySet>([](TfrmKeySet& d) {
    const auto closeOnFailure = qScopeGuard([&d] { d.reject(); });
    TKeysBox* box = d.keysBox();
    // The user selects key A, then clicks into the pause's number box.
    QTest::mouseClick(box->itemWidget(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(d.model().Selected(), std::optional<int>(0));
    QSpinBox* number = box->numberBox(1);
    QVERIFY(number != nullptr);
    QWidget* field = TextField(*number);
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QCOMPARE(d.model().Selected(), std::optional<int>(1));  // the pause item, not key A
    QTRY_VERIFY(number->hasFocus());
    // Types 250 and Enter, then Shift and Ctrl+A as one does in a field.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("250"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(number->value(), 250);
    QVERIFY(d.isVisible());
    d.BitmapStateButton6Click();
  });
  rig.page->N1Click();
  const R_Virtual slot = rig.Slot(16);
  QCOMPARE(slot.rf_Len, 3);
  QCOMPARE(slot.rf_List[0].rf_Kind, static_cast<std::uint8_t>(TActionKind::akKey));
  QCOMPARE(slot.rf_List[0].rf_Param, kVkA);
  QCOMPARE(slot.rf_List[1].rf_Kind, static_cast<std::uint8_t>(TActionKind::akDelay));
  QCOMPARE(slot.rf_List[1].rf_Param, std::uint16_t(250));
  QCOMPARE(slot.rf_List[2].rf_Param, kVkB);
  QCOMPARE(Child<QPushButton>(*rig.page, "pb1")->text(), QStringLiteral("A…B"));
}

void MappingEditorsTest::keyListStillCapturesAfterThePauseBox() {
  R_Virtual slot = Sequence();
  TfrmKeySet d;
  d.SetVirtualKey(TSlotRef::InRecord(slot));
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  TKeysBox* box = d.keysBox();
  QWidget* field = TextField(*box->numberBox(1));
  QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
  QTest::keyClicks(field, QStringLiteral("5"));
  // Back to the list: a click on key B and a key pressed there replace it.
  QTest::mouseClick(box->itemWidget(2), Qt::LeftButton, {}, QPoint(5, 5));
  QTRY_VERIFY(box->hasFocus());
  QTest::keyClick(box, Qt::Key_C);
  d.btnApplyClick();
  QCOMPARE(slot.rf_List[0].rf_Param, kVkA);
  QCOMPARE(slot.rf_List[2].rf_Param, std::uint16_t('C'));
}

void MappingEditorsTest::stickDirectionWithAMovementRepeats_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<int>("choice");  // tag of the clicked choice
  QTest::addColumn<bool>("repeats");
  QTest::newRow("right stick up, mouse up") << 6 << 1 << true;
  QTest::newRow("left stick left, mouse left") << 2 << 3 << true;
  QTest::newRow("right stick up, left button") << 6 << 5 << false;
  QTest::newRow("button 1, mouse up") << 16 << 1 << false;
  QTest::newRow("hat up, mouse up") << 8 << 1 << false;
}

void MappingEditorsTest::stickDirectionWithAMovementRepeats() {
  QFETCH(int, slot);
  QFETCH(int, choice);
  QFETCH(bool, repeats);
  TPageRig rig;
  rig.page->SelectSlot(slot);
  OnNextDialog<TfrmMouseSet>([choice](TfrmMouseSet& d) {
    const auto closeOnFailure = qScopeGuard([&d] { d.reject(); });
    QVERIFY(!d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
    // The editor says what auto-repeat does.
    auto* hint = d.findChild<QLabel*>(QStringLiteral("lblAutoClickHint"));
    QVERIFY(hint != nullptr && hint->isVisible() && !hint->text().isEmpty());
    QTest::mouseClick(d.choice(choice), Qt::LeftButton);
    d.BitmapStateButton9Click();
  });
  rig.page->N2Click();
  QCOMPARE(rig.Slot(slot).rf_AutoClick != 0, repeats);
  QCOMPARE(rig.Slot(slot).rf_Len, 1);

  // The user may untick it: clicking the chosen movement again keeps it so.
  if (!repeats) return;
  OnNextDialog<TfrmMouseSet>([choice](TfrmMouseSet& d) {
    const auto closeOnFailure = qScopeGuard([&d] { d.reject(); });
    auto* autoClick = d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    QVERIFY(autoClick->isChecked());
    QTest::mouseClick(autoClick, Qt::LeftButton, {}, QPoint(8, autoClick->height() / 2));
    QTest::mouseClick(d.choice(choice), Qt::LeftButton);
    QVERIFY(!autoClick->isChecked());
    d.BitmapStateButton9Click();
  });
  rig.page->N2Click();
  QCOMPARE(rig.Slot(slot).rf_AutoClick, 0);
}

QTEST_MAIN(MappingEditorsTest)
#include "mapping_editors_test.moc"
