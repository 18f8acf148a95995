// The global hot keys under Xvfb, pressed as a keyboard presses them
// (XTest): the system's side takes a combination whatever lock lights are
// on and reports one another client holds; the main window pauses and
// resumes the mapping, walks the scripts in library order and comes back
// from the tray; the settings window records a hot key by its press and
// puts it in use, and the hot keys step aside while it records.
#include <QLabel>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <vector>

#include "app/hotkeys.h"
#include "app/settings_store.h"
#include "app/ui/hotkey_bridge.h"
#include "app/ui/hotkey_grid.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/system_set_window.h"
#include "platform/global_hotkeys.h"
#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "tests/app/ui_x11_keys.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

constexpr int kWaitMs = 3000;
const THotKey kCtrlAltP{'P', kHotKeyCtrl | kHotKeyAlt};

// The settings file of `folder` with the hot keys as the settings window
// writes them.
void WriteHotKeys(const fs::path& folder, const std::vector<std::pair<THotKeyAction, const char*>>& keys) {
  SystemConfig = {};
  QVERIFY(SaveSystemConfig(folder).ok);
  auto file = platform::OpenProfileFile(folder / kSettingsFileName);
  for (const auto& [action, text] : keys) file->Write("Kelvo", HotKeySettingKey(action), text);
  QVERIFY(file->Commit().ok);
}

// The presses the system's side reports, from whichever thread it calls.
struct TPresses {
  std::mutex mutex;
  std::vector<int> ids;
  int count() {
    std::lock_guard lock(mutex);
    return static_cast<int>(ids.size());
  }
};

}  // namespace

class UiHotKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void aPressReachesTheProgramWhateverTheLocks();
  void aCombinationAnotherClientHoldsIsReported();
  void theMainWindowPausesWalksScriptsAndComesBack();
  void aHotKeyHeldElsewhereIsSaidAtStart();
  void theSettingsWindowRecordsAHotKeyByItsPress();
};

void UiHotKeyTest::initTestCase() {
  QVERIFY2(XDisplayAvailable(), "needs an X display (run under xvfb-run)");
  QVERIFY(platform::GlobalHotKeysUnavailable().empty());
}

void UiHotKeyTest::aPressReachesTheProgramWhateverTheLocks() {
  TPresses presses;
  auto start = platform::StartGlobalHotKeys([&presses](int id) {
    std::lock_guard lock(presses.mutex);
    presses.ids.push_back(id);
  });
  QVERIFY(start.keys != nullptr);
  QCOMPARE(start.keys->Register(3, {'P', kHotKeyCtrl | kHotKeyAlt}), platform::HotKeyResult::kRegistered);
  QCOMPARE(start.keys->Register(5, {0x78, 0}), platform::HotKeyResult::kRegistered);  // F9 alone

  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_COMPARE_WITH_TIMEOUT(presses.count(), 1, kWaitMs);
  XTestChord({"F9"});
  QTRY_COMPARE_WITH_TIMEOUT(presses.count(), 2, kWaitMs);
  // Without Alt it is not the hot key.
  XTestChord({"Control_L", "p"});
  QTest::qWait(200);
  QCOMPARE(presses.count(), 2);

  // With Num Lock and Caps Lock on, as many keyboards are.
  XTestChord({"Num_Lock"});
  XTestChord({"Caps_Lock"});
  QTRY_VERIFY(XLockIsOn("Num_Lock") && XLockIsOn("Caps_Lock"));
  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_COMPARE_WITH_TIMEOUT(presses.count(), 3, kWaitMs);
  XTestChord({"Num_Lock"});
  XTestChord({"Caps_Lock"});
  QTRY_VERIFY(!XLockIsOn("Num_Lock") && !XLockIsOn("Caps_Lock"));
  {
    std::lock_guard lock(presses.mutex);
    QCOMPARE(presses.ids, (std::vector<int>{3, 5, 3}));
  }

  // Unregistered, the key is everybody's again.
  start.keys->Unregister(3);
  TXOtherClientGrab other("p");
  QVERIFY(other.held());
  XTestChord({"Control_L", "Alt_L", "p"});
  QTest::qWait(200);
  QCOMPARE(presses.count(), 3);
  // A key the keyboard does not have.
  QCOMPARE(start.keys->Register(7, {0x07, kHotKeyCtrl}), platform::HotKeyResult::kUnknownKey);
}

void UiHotKeyTest::aCombinationAnotherClientHoldsIsReported() {
  TXOtherClientGrab other("o");
  QVERIFY(other.held());
  TPresses presses;
  auto start = platform::StartGlobalHotKeys([&presses](int id) {
    std::lock_guard lock(presses.mutex);
    presses.ids.push_back(id);
  });
  QVERIFY(start.keys != nullptr);
  QCOMPARE(start.keys->Register(1, {'O', kHotKeyCtrl | kHotKeyAlt}), platform::HotKeyResult::kTaken);
  // Nothing of it stays grabbed: the other client still gets its key.
  XTestChord({"Control_L", "Alt_L", "o"});
  QTest::qWait(200);
  QCOMPARE(presses.count(), 0);
  // Another combination of the same key is free.
  QCOMPARE(start.keys->Register(1, {'O', kHotKeyCtrl | kHotKeyShift}), platform::HotKeyResult::kRegistered);
}

void UiHotKeyTest::theMainWindowPausesWalksScriptsAndComesBack() {
  TProgramFolder folder;
  const fs::path scripts = folder.file("script");
  // Library order: the top level's folders and scripts by name, each
  // folder's scripts where the folder stands.
  for (const char* name : {"a.kv", "m/b.kv", "m/c.kv", "z.kv"}) QVERIFY(WriteEmptyScript(scripts / name));
  WriteHotKeys(folder.path(), {{THotKeyAction::PauseMapping, "Ctrl+Alt+P"},
                               {THotKeyAction::NextScript, "Ctrl+Alt+N"},
                               {THotKeyAction::PreviousScript, "Ctrl+Alt+B"},
                               {THotKeyAction::ShowWindow, "Ctrl+Alt+K"}});
  {
    auto file = platform::OpenProfileFile(folder.file("system"));
    file->Write("SYSTEM", "LastScript", (scripts / "a.kv").string());
    QVERIFY(file->Commit().ok);
  }
  TFakePolling* polling = nullptr;
  auto controllers = std::make_shared<TFakeControllers>();
  controllers->attached = true;
  TShellServices s = FakeShellServices(folder.path(), &polling);
  s.controllers = controllers;
  TfrmKelvo w(std::move(s));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  for (const THotKeyAction action : kHotKeyActions) QCOMPARE(w.hotKeys().State(action), THotKeyBridge::TState::Active);
  w.tmrCheckJoyTimer();  // the pad is found: polling runs
  QVERIFY(polling->active);

  // Pause: the pad produces nothing, and the window says so; a controller
  // found again does not wake it.
  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_VERIFY_WITH_TIMEOUT(w.mappingPaused(), kWaitMs);
  QVERIFY(!polling->active);
  auto* paused = Child<QLabel>(w, "lblPaused");
  QVERIFY(paused != nullptr && paused->isVisible());
  w.tmrCheckJoyTimer();
  QVERIFY(!polling->active);
  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_VERIFY_WITH_TIMEOUT(!w.mappingPaused(), kWaitMs);
  QVERIFY(polling->active);
  QVERIFY(!paused->isVisible());

  // Next and previous script, in library order, round at the ends; each
  // is loaded as a chosen script is, and kept as the last script.
  const std::vector<fs::path> forward{scripts / "m" / "b.kv", scripts / "m" / "c.kv", scripts / "z.kv",
                                      scripts / "a.kv"};
  for (const fs::path& expected : forward) {
    const std::size_t before = polling->loaded.size();
    XTestChord({"Control_L", "Alt_L", "n"});
    QTRY_COMPARE_WITH_TIMEOUT(polling->loaded.size(), before + 1, kWaitMs);
    QCOMPARE(polling->loaded.back(), expected);
    QCOMPARE(settings::Config().lastScript, expected);
  }
  XTestChord({"Control_L", "Alt_L", "b"});
  QTRY_COMPARE_WITH_TIMEOUT(polling->loaded.back(), scripts / "z.kv", kWaitMs);
  QVERIFY(platform::ReadProfileString(*platform::OpenProfileFile(folder.file("system")), "SYSTEM", "LastScript", "") ==
          (scripts / "z.kv").string());

  // Show the main window: from the tray or minimised, it comes back.
  w.showMinimized();
  QTRY_VERIFY(w.isMinimized());
  XTestChord({"Control_L", "Alt_L", "k"});
  QTRY_VERIFY_WITH_TIMEOUT(!w.isMinimized() && w.isVisible(), kWaitMs);
}

void UiHotKeyTest::aHotKeyHeldElsewhereIsSaidAtStart() {
  TXOtherClientGrab other("p");
  QVERIFY(other.held());
  TProgramFolder folder;
  WriteHotKeys(folder.path(), {{THotKeyAction::PauseMapping, "Ctrl+Alt+P"}});
  TfrmKelvo w(FakeShellServices(folder.path()));
  w.show();
  QCOMPARE(w.hotKeys().State(THotKeyAction::PauseMapping), THotKeyBridge::TState::Taken);
  QTRY_VERIFY(w.notice().contains(QString::fromUtf8("Ctrl+Alt+P")));
  QVERIFY(w.notice().contains(QString::fromUtf8("已被其他程序占用")));
  QVERIFY(Child<QLabel>(w, "lblNotice")->isVisible());

  // The settings window's list says so on the line.
  TfrmSystemSetWindow d(folder.path(), folder.file("kelvo"), &w);
  d.hotKeys = &w.hotKeys();
  d.show();
  QTest::mouseClick(d.button("btnHotkey"), Qt::LeftButton);
  QVERIFY(d.StringGrid1->item(0, 1)->text().contains(QString::fromUtf8("已被占用")));
}

void UiHotKeyTest::theSettingsWindowRecordsAHotKeyByItsPress() {
  TProgramFolder folder;
  WriteHotKeys(folder.path(), {{THotKeyAction::ShowWindow, "Ctrl+Alt+K"}});
  TfrmKelvo w(FakeShellServices(folder.path()));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  TfrmSystemSetWindow d(folder.path(), folder.file("kelvo"), &w);
  d.hotKeys = &w.hotKeys();
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QTest::mouseClick(d.button("btnHotkey"), Qt::LeftButton);
  THotKeyGrid* grid = d.StringGrid1;
  QVERIFY(grid->isVisible());
  QCOMPARE(grid->item(0, 0)->text(), QString::fromUtf8("暂停/继续映射"));
  QCOMPARE(grid->item(0, 1)->text(), QString::fromUtf8("无"));  // off by default
  QCOMPARE(grid->item(3, 1)->text(), QString::fromUtf8("Ctrl+Alt+K"));

  // A click on the line, then the keys: a plain letter is refused with a
  // hint, Esc would keep the old key; Ctrl+Alt+P is taken.
  const QRect line = grid->visualItemRect(grid->item(0, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, line.center());
  QCOMPARE(grid->recordingRow(), 0);
  // Meanwhile the hot keys in use step aside (pressed, they would go to the
  // program instead of the recording): another client may take them now.
  QVERIFY(TXOtherClientGrab("k").held());
  QTest::keyClick(grid, Qt::Key_P);
  QCOMPARE(grid->recordingRow(), 0);
  QVERIFY(!Child<QLabel>(d, "lblHotkeyNote")->text().isEmpty());
  QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  QCOMPARE(grid->recordingRow(), -1);
  QCOMPARE(grid->item(0, 1)->text(), QString::fromUtf8("Ctrl+Alt+P"));
  QVERIFY(d.isVisible());  // no key of the recording reached the dialog

  // Recording again: the other line's key is refused; Backspace clears.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 1)).center());
  QTest::keyClick(grid, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  QCOMPARE(grid->recordingRow(), 1);
  QTest::keyClick(grid, Qt::Key_Escape);
  QCOMPARE(grid->recordingRow(), -1);
  QVERIFY(d.isVisible());
  QCOMPARE(grid->item(1, 1)->text(), QString::fromUtf8("无"));

  // OK stores it in our own section and puts it in use at once.
  QTest::mouseClick(d.button("BitmapStateButton6"), Qt::LeftButton);
  QVERIFY(!d.isVisible());
  QCOMPARE(platform::ReadProfileString(*platform::OpenProfileFile(folder.file("system")), "Kelvo", "HotKeyPause", ""),
           std::string("Ctrl+Alt+P"));
  QCOMPARE(w.hotKeys().State(THotKeyAction::PauseMapping), THotKeyBridge::TState::Active);
  XTestChord({"Control_L", "Alt_L", "p"});
  QTRY_VERIFY_WITH_TIMEOUT(w.mappingPaused(), kWaitMs);
  XTestChord({"Control_L", "Alt_L", "k"});
  QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), kWaitMs);
}

QTEST_MAIN(UiHotKeyTest)
#include "ui_hotkey_test.moc"
