// The main window and the settings window on the offscreen platform: close
// and minimise rules, the controller check, the script messages and the
// settings window against SystemConfig and the start entry.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringDecoder>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <future>
#include <set>

#include "app/settings_store.h"
#include "app/ui/engine_services.h"
#include "app/ui/instance_channel.h"
#include "app/ui/main_tray.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/start_failure.h"
#include "app/ui/system_set_window.h"
#include "devices/model_folder.h"
#include "engine/script/script_codec.h"
#include "games/ui/game_strip.h"
#include "platform/autostart.h"
#include "platform/instance_lock.h"
#include "platform/unicode_text.h"
#include "skin/bitmap_state_button.h"
#include "skin/skin_pictures.h"
#include "skin/skin_style.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  QFile f(QString::fromStdU16String(file.u16string()));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.data(), static_cast<qint64>(text.size()));
}

// Clicks a check box or radio button on its indicator (its centre may lie
// past the text, outside what counts as the button).
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

QString NoScript() { return Q(kScriptLabelPrefix) + Q(kNoScriptText); }

// Clicks at the centre of `widget` as a user would: the event goes to the
// window, which gives it to whatever lies on top at that point.
void ClickOnScreen(QWidget& window, QWidget* widget) {
  const QPoint centre = widget->mapTo(&window, widget->rect().center());
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
}

// A settings file with text beyond ASCII, as the program writes it: UTF-8,
// or on Windows UTF-16LE with a byte-order mark (the profile functions read
// a file without one in the ANSI code page, as every Windows program does).
void WriteSettings(const fs::path& file, const std::string& utf8) {
#ifdef Q_OS_WIN
  WriteText(file, "\xFF\xFE" + platform::Utf16ToLeBytes(platform::Utf8ToUtf16(utf8)));
#else
  WriteText(file, utf8);
#endif
}

// A settings file as the program wrote it: UTF-8, or UTF-16LE with a
// byte-order mark (the profile functions' format).
QString ReadText(const fs::path& file) {
  QFile f(QString::fromStdU16String(file.u16string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  // The decoder drops the byte-order mark.
  QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  return decode(bytes);
}

// What the start entry holds for `program`: the Run value's command line on
// Windows, the desktop entry's Exec value elsewhere.
std::string StartEntryFor(const fs::path& program) {
#ifdef Q_OS_WIN
  return platform::RunCommand(program, "");
#else
  return platform::DesktopExecValue(program, "");
#endif
}

// Asks as a second start does, from elsewhere: the listener reads only while
// this thread runs the event loop, and a pipe on Wine keeps no buffer, so a
// write waits for its reader.
bool AskFromASecondStart(const QString& name) {
  auto asked = std::async(std::launch::async, [name] { return AskRunningInstanceToShow(name); });
  while (asked.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
  return asked.get();
}

struct TWindowUnderTest {
  TProgramFolder folder;
  std::shared_ptr<TFakeControllers> controllers = std::make_shared<TFakeControllers>();
  TFakePolling* polling = nullptr;
  std::unique_ptr<TfrmKelvo> window;

  void Create(std::optional<bool> tray = false) {
    TShellServices s = FakeShellServices(folder.path(), &polling);
    s.controllers = controllers;
    s.trayAvailable = tray;
    window = std::make_unique<TfrmKelvo>(std::move(s));
    window->show();
  }
};

}  // namespace

class UiShellTest : public QObject {
  Q_OBJECT

 private slots:
  void closeAndMinimiseRules_data();
  void closeAndMinimiseRules();
  void controllerCheckFillsAndLossRestores();
  void padThatCannotBeOpenedIsNotShownAsRead();
  void openingAPlainPadIsNoNotice_data();
  void openingAPlainPadIsNoNotice();
  void bundledModelFoldersAreComplete();
  void scriptSwitchChangesMemoryOnly();
  void linkAddressesAreSettingsWithLocalDefaults();
  void loadScriptNeedsAnExistingFile();
  void newScriptCreatesAnEmptyScriptAndSaves();
  void missingLastScriptIsDroppedInMemoryOnly();
  void lockFileThatCannotBeTakenIsShownInABox();
#ifndef Q_OS_WIN
  void lastScriptNamedInGbkIsRestoredAtTheNextStart();
#endif
  void settingsWindowButtons_data();
  void settingsWindowButtons();
  void settingsWindowShowsEveryStoredValue_data();
  void settingsWindowShowsEveryStoredValue();
  void failedApplyChangesNothing_data();
  void failedApplyChangesNothing();
  void controlsWithoutWorkAreHidden();
  void shippedPagesNameEachButtonsSetting();
  void modelButtonOpensTheMenuInEveryState();
  void unreadableLastScriptKeepsItsName_data();
  void unreadableLastScriptKeepsItsName();
  void firstStartUsesTheShippedScript_data();
  void firstStartUsesTheShippedScript();
  void okWithAFailedSaveKeepsTheWindowOpen();
  void settingsWindowIsCentredOnTheMainWindow();
  void trayMenuAndDoubleClickShowTheWindow();
  void secondStartShowsTheRunningWindow();
  void emptyGameStripShowsAHint();
  void roundedCornersAreSoftWhereWindowsBlend_data();
  void roundedCornersAreSoftWhereWindowsBlend();
  void checkedBoxShowsATick();
};

void UiShellTest::closeAndMinimiseRules_data() {
  QTest::addColumn<bool>("closeToTray");
  QTest::addColumn<bool>("minToTaskbar");
  QTest::addColumn<bool>("tray");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("expected");
  QTest::newRow("close hides to tray") << true << true << true << "close"
                                       << "hidden";
  QTest::newRow("close without tray minimises") << true << true << false << "close"
                                                << "minimised";
  QTest::newRow("close setting off ends") << false << true << true << "close"
                                          << "exit";
  QTest::newRow("minimise to taskbar") << true << true << true << "min"
                                       << "minimised";
  QTest::newRow("minimise to tray hides") << true << false << true << "min"
                                          << "hidden";
  QTest::newRow("minimise to tray without tray") << true << false << false << "min"
                                                 << "minimised";
  QTest::newRow("system close ends whatever the setting") << true << true << true << "sysclose"
                                                          << "exit";
  QTest::newRow("tray exit ends") << true << true << true << "trayexit"
                                  << "exit";
}

void UiShellTest::closeAndMinimiseRules() {
  QFETCH(bool, closeToTray);
  QFETCH(bool, minToTaskbar);
  QFETCH(bool, tray);
  QFETCH(QString, action);
  QFETCH(QString, expected);

  TWindowUnderTest t;
  WriteText(t.folder.file("system"),
            std::string("[SYSTEM]\nClose=") + (closeToTray ? "1" : "0") + "\nMin=" + (minToTaskbar ? "1" : "0") + "\n");
  t.Create(tray);
  TfrmKelvo& w = *t.window;
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  t.polling->active = true;

  if (action == "close") {
    QTest::mouseClick(w.button("btnClose"), Qt::LeftButton);
  } else if (action == "min") {
    QTest::mouseClick(w.button("btnWindow"), Qt::LeftButton);
  } else if (action == "sysclose") {
    w.windowHandle()->close();  // what Alt+F4 and the system menu's Close deliver
  } else {
    auto* exitItem = w.findChild<QMenu*>("pmSystem")->findChild<QAction*>("N1");
    QVERIFY(exitItem != nullptr);
    QCOMPARE(exitItem->text(), Q("退出"));
    exitItem->trigger();
  }
  QCoreApplication::processEvents();

  if (expected == "exit") {
    QVERIFY(w.exiting());
    QVERIFY(!w.isVisible());
    QVERIFY2(!t.polling->active, "exit must stop polling (and with it release held keys)");
  } else if (expected == "hidden") {
    QVERIFY(!w.exiting());
    QVERIFY(!w.isVisible());
    QVERIFY(t.polling->active);
    w.TrayIcon1Click();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
  } else {
    QVERIFY(!w.exiting());
    QTRY_VERIFY(w.isMinimized());
  }
}

void UiShellTest::controllerCheckFillsAndLossRestores() {
  TWindowUnderTest t;
  t.folder.AddPicture("360", Qt::green);
  t.Create();
  TfrmKelvo& w = *t.window;
  QCOMPARE(w.windowTitle(), Q(kLogoText));
  QVERIFY(Child<QTimer>(w, "tmrCheckJoy")->isActive());

  w.tmrCheckJoyTimer();
  QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), Q(kNoControllerText));
  QVERIFY(Child<QTimer>(w, "tmrCheckJoy")->isActive());
  QVERIFY(!t.polling->active);

  t.controllers->attached = true;
  w.tmrCheckJoyTimer();
  QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), Q("360"));
  QCOMPARE(w.shownPicture(), t.folder.path() / "joy" / "360" / "360.png");
  QList<QAction*> items = Child<QMenu>(w, "pmJoystick")->actions();
  QCOMPARE(items.size(), 2);
  QVERIFY(items[0]->isChecked());
  QVERIFY(!items[1]->isChecked());
  QVERIFY(t.polling->active);
  QVERIFY(!Child<QTimer>(w, "tmrCheckJoy")->isActive());

  // Another model of the same hardware: caption, label, picture, one check.
  items[1]->trigger();
  QCOMPARE(w.windowTitle(), Q("pad2"));
  QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), Q("pad2"));
  QCOMPARE(t.controllers->modelIndex, 1);
  QCOMPARE(w.shownPicture(), t.folder.path() / "joy" / "default" / "default.png");
  QVERIFY(!items[0]->isChecked());
  QVERIFY(items[1]->isChecked());

  // The controller is lost: posted from the polling thread, handled later.
  TMessage lost;
  lost.id = WM_JOY_LOST;
  w.post(lost);
  QTRY_VERIFY(Child<QTimer>(w, "tmrCheckJoy")->isActive());
  QVERIFY(!t.polling->active);
  QVERIFY(Child<QMenu>(w, "pmJoystick")->actions().isEmpty());
  QVERIFY(w.shownPicture().empty());
  QCOMPARE(w.windowTitle(), Q(kLogoText));
  QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), Q("pad2"));  // until the next tick
}

void UiShellTest::padThatCannotBeOpenedIsNotShownAsRead() {
  TWindowUnderTest t;
  t.folder.AddPicture("360", Qt::green);
  t.Create();
  TfrmKelvo& w = *t.window;
  t.controllers->attached = true;
  t.polling->refuseDevice = true;
  // Each look finds the pad and fails to open it: no picture comes and goes,
  // no model menu, and the check keeps looking.
  for (int look = 0; look < 3; ++look) {
    w.tmrCheckJoyTimer();
    QVERIFY(w.shownPicture().empty());
    QVERIFY(Child<QMenu>(w, "pmJoystick")->actions().isEmpty());
    QVERIFY(!Child<QWidget>(w, "btnChoose")->isVisibleTo(&w));
    QVERIFY(Child<QTimer>(w, "tmrCheckJoy")->isActive());
    QVERIFY(!t.polling->active);
  }
  // Once it opens, it is shown as any pad.
  t.polling->refuseDevice = false;
  w.tmrCheckJoyTimer();
  QCOMPARE(w.shownPicture(), t.folder.path() / "joy" / "360" / "360.png");
  QVERIFY(t.polling->active);
  QVERIFY(!Child<QTimer>(w, "tmrCheckJoy")->isActive());
}

// What a device says while it opens reaches the main window in the
// program's own wiring, but a pad opened as a plain one (most pads: no force
// feedback) is no problem to show; a failure after it is.
QString PlainDeviceText() {
  return QString::fromUtf8(kOpeningPlainDevice.data(), static_cast<qsizetype>(kOpeningPlainDevice.size()));
}

void UiShellTest::openingAPlainPadIsNoNotice_data() {
  QTest::addColumn<QStringList>("reports");
  QTest::addColumn<bool>("prepares");
  QTest::addColumn<QString>("notice");  // empty: none shown
  QTest::newRow("plain pad") << QStringList{PlainDeviceText()} << true << QString();
  QTest::newRow("plain pad refused") << QStringList{PlainDeviceText(), Q("无法设置合作级别")} << false
                                     << Q("无法设置合作级别");
}

void UiShellTest::openingAPlainPadIsNoNotice() {
  QFETCH(QStringList, reports);
  QFETCH(bool, prepares);
  QFETCH(QString, notice);
  class TReportingDevice final : public TJoyDevice {
   public:
    TReportingDevice(QStringList reports, bool prepares) : reports_(std::move(reports)), prepares_(prepares) {}
    void Init() override {
      for (const QString& text : reports_) Report(OnMessage, text.toStdString());
    }
    bool Ready() const override { return prepares_; }
    THResult UpdateInputState(TJoyState& js) override {
      for (auto& pov : js.rgdwPOV) pov = kPovCentred;
      return kS_OK;
    }
    void SetDeadZone(int, int) override {}
    void SetFFB(int, int) override {}

   private:
    QStringList reports_;
    bool prepares_;
  };
  TProgramFolder folder;
  TShellServices s = FakeShellServices(folder.path());
  auto controllers = std::make_shared<TFakeControllers>();
  controllers->attached = true;
  s.controllers = controllers;
  s.createPolling = EnginePolling(
      folder.path(), [] { return std::make_unique<TRecordingOutput>(); },
      [reports, prepares](void*) { return std::make_unique<TReportingDevice>(reports, prepares); });
  TfrmKelvo w(std::move(s));
  w.tmrCheckJoyTimer();
  QTest::qWait(50);  // the posted reports arrive
  auto* label = Child<QLabel>(w, "lblNotice");
  if (notice.isEmpty()) {
    QVERIFY2(label == nullptr || !label->isVisibleTo(&w), qPrintable(label ? label->text() : QString()));
  } else {
    QTRY_VERIFY(Child<QLabel>(w, "lblNotice") != nullptr);
    QTRY_VERIFY(Child<QLabel>(w, "lblNotice")->text().contains(notice));
    QVERIFY(!Child<QLabel>(w, "lblNotice")->text().contains(PlainDeviceText()));
  }
}

void UiShellTest::bundledModelFoldersAreComplete() {
  const fs::path bin = ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin";
  for (const char* model : {"default", "360"}) {
    const TModelLayout layout = ReadMappingLayout(bin, model);
    QVERIFY2(layout.found, model);
    QCOMPARE(layout.model, std::string(model));
    std::set<int> numbers;
    for (const TLayoutSide* side : {&layout.front, &layout.side}) {
      const QImage picture(QString::fromStdU16String(side->picture.u16string()));
      QVERIFY2(!picture.isNull(), model);
      for (const THotSpot& spot : side->hotSpots) {
        const QImage image(QString::fromStdU16String(spot.image.u16string()));
        QVERIFY2(!image.isNull(), spot.section.c_str());
        // Every hot spot lies on its picture.
        QVERIFY2(QRect(QPoint(0, 0), picture.size()).contains(QRect(QPoint(spot.x, spot.y), image.size())),
                 (std::string(model) + " " + spot.section).c_str());
        numbers.insert(spot.number);
      }
    }
    // The generic pad has every input of the mapping page; the 360 pad has
    // ten buttons, so no hot spots 27 and 28.
    QVERIFY(numbers.size() >= (std::string(model) == "default" ? 28u : 26u));
  }
  // Model names from the user-editable table stay inside joy/.
  QVERIFY(MainWindowPicture(bin, "360").has_value());
  QCOMPARE(*MainWindowPicture(bin, "../../etc"), bin / "joy" / "default" / "default.png");
}

void UiShellTest::scriptSwitchChangesMemoryOnly() {
  TWindowUnderTest t;
  WriteText(t.folder.file("system"), "[SYSTEM]\nLastScript=\n");
  t.Create();
  TMessage m;
  m.id = WM_SCRIPT_SWITCHED;
  m.path = t.folder.file("script") / "g" / "b.kv";
  t.window->post(m);
  QTRY_COMPARE(Child<QLabel>(*t.window, "Label2")->text(), Q(kScriptLabelPrefix) + Q("b"));
  QCOMPARE(SystemConfig.rf_LastScript, m.path.string());
  QVERIFY(t.polling->loaded.empty());  // the engine already loaded it
  QVERIFY(ReadText(t.folder.file("system")).contains(Q("LastScript=\n")));

  // A page registered for the messages sees them after the window.
  struct Page final : TMessageReceiver {
    std::vector<TMessage> received;
    void receive(const TMessage& message) override { received.push_back(message); }
  };
  Page page;
  {
    auto registration = t.window->AddReceiver(page);
    m = TMessage{};
    m.id = WM_CONTROL_DOWN;
    m.wParam = 17;
    t.window->post(m);
    QTRY_COMPARE(page.received.size(), std::size_t{1});
    QCOMPARE(page.received[0].id, WM_CONTROL_DOWN);
    QCOMPARE(page.received[0].wParam, std::intptr_t{17});
  }
  // Once the registration is gone, nothing reaches the page.
  t.window->send(m);
  QCOMPARE(page.received.size(), std::size_t{1});
}

void UiShellTest::linkAddressesAreSettingsWithLocalDefaults() {
  TProgramFolder folder;
  QCOMPARE(settings::LinkUrl(folder.path(), "Help"),
           QUrl::fromLocalFile(QString::fromStdU16String((folder.path() / "pages" / "help.html").u16string())));
  WriteText(folder.file("system"),
            "[SYSTEM]\nClose=1\n[LINKS]\nHome=https://example.org/kelvo\nShop=javascript:alert(1)\n");
  QCOMPARE(settings::LinkUrl(folder.path(), "Home"), QUrl(Q("https://example.org/kelvo")));
  QVERIFY(settings::LinkUrl(folder.path(), "Shop").isEmpty());
  // Saving the settings leaves the links alone.
  LoadSystemConfig(folder.path());
  QVERIFY(SaveSystemConfig(folder.path()).ok);
  QCOMPARE(settings::LinkUrl(folder.path(), "Home"), QUrl(Q("https://example.org/kelvo")));
}

void UiShellTest::loadScriptNeedsAnExistingFile() {
  TWindowUnderTest t;
  t.Create();
  TfrmKelvo& w = *t.window;
  TMessage m;
  m.id = WM_LOAD_SCRIPT;
  m.path = t.folder.file("script") / "missing.kv";
  w.send(m);
  QCOMPARE(Child<QLabel>(w, "Label2")->text(), NoScript());
  QVERIFY(SystemConfig.rf_LastScript.empty());
  QVERIFY(t.polling->loaded.empty());
  QVERIFY(!fs::exists(t.folder.file("system")));

  m.path = t.folder.file("script") / u8"走路.kv";
  QVERIFY(WriteEmptyScript(m.path));
  w.send(m);
  QCOMPARE(t.polling->loaded.size(), std::size_t{1});
  QCOMPARE(Child<QLabel>(w, "Label2")->text(), Q(kScriptLabelPrefix) + Q("走路"));
  QVERIFY(ReadText(t.folder.file("system")).contains(Q("LastScript=") + QString::fromStdU16String(m.path.u16string())));

  // A file that is not a script does not load: the script in use stays, and
  // the user is told which file and why.
  const fs::path inUse = m.path;
  m.path = t.folder.file("script") / "notes.kv";
  WriteText(m.path, "not a script");
  w.send(m);
  QCOMPARE(t.polling->failed.size(), std::size_t{1});
  QCOMPARE(Child<QLabel>(w, "Label2")->text(), Q(kScriptLabelPrefix) + Q("走路"));
  QCOMPARE(w.ScriptInUse(), inUse);
  QCOMPARE(SystemConfig.rf_LastScript, platform::PathToUtf8(inUse));
  auto* box = w.findChild<QMessageBox*>("scriptFailedBox");
  QVERIFY(box != nullptr && box->isVisible());
  QVERIFY2(box->informativeText().contains(QString::fromStdU16String(m.path.u16string())),
           qPrintable(box->informativeText()));
  box->close();
}

void UiShellTest::newScriptCreatesAnEmptyScriptAndSaves() {
  TProgramFolder folder;
  TShellServices s = FakeShellServices(folder.path());
  s.createPolling = EnginePolling(folder.path(), [] { return std::make_unique<TRecordingOutput>(); });
  TfrmKelvo w(std::move(s));

  const fs::path script = folder.file("script") / "new.kv";
  WriteText(script, "an older file of that name");
  TMessage m;
  m.id = WM_NEW_SCRIPT;
  m.path = script;
  w.send(m);

  auto data = std::make_unique<TScriptData>();
  QVERIFY(static_cast<bool>(ReadScriptFile(script, *data)));
  QCOMPARE(Child<QLabel>(w, "Label2")->text(), Q(kScriptLabelPrefix) + Q("new"));
  QVERIFY(ReadText(folder.file("system")).contains(Q("LastScript=") + QString::fromStdU16String(script.u16string())));
}

void UiShellTest::missingLastScriptIsDroppedInMemoryOnly() {
  TWindowUnderTest t;
  WriteText(t.folder.file("system"), "[SYSTEM]\nLastScript=/no/such/script.kv\n");
  t.Create();
  QVERIFY(SystemConfig.rf_LastScript.empty());
  QVERIFY(t.polling->loaded.empty());
  QVERIFY(t.polling->failed.empty());
  QCOMPARE(Child<QLabel>(*t.window, "Label2")->text(), NoScript());
  QVERIFY(ReadText(t.folder.file("system")).contains(Q("LastScript=/no/such/script.kv")));
}

#ifndef Q_OS_WIN
// A script copied from a Chinese Windows disk keeps its GBK name on Linux;
// loaded once, it is the one loaded at the next start.
void UiShellTest::lastScriptNamedInGbkIsRestoredAtTheNextStart() {
  TWindowUnderTest t;
  const fs::path script = t.folder.file("script") / fs::path(std::string("\xC4\xE3\xBA\xC3.kv"));  // 你好 in GBK
  QVERIFY(WriteEmptyScript(script));
  t.Create();
  TMessage m;
  m.id = WM_LOAD_SCRIPT;
  m.path = script;
  t.window->send(m);
  QCOMPARE(t.polling->loaded, std::vector<fs::path>{script});

  t.window.reset();
  SystemConfig = R_System{};
  t.Create();
  QCOMPARE(t.polling->loaded, std::vector<fs::path>{script});
  QCOMPARE(SystemConfig.rf_LastScript, script.string());
}
#endif

// The box the program shows when its lock file cannot be taken (a folder of
// that name here): it names the file, and closing it ends the run with 1.
void UiShellTest::lockFileThatCannotBeTakenIsShownInABox() {
  TProgramFolder folder;
  const fs::path lockFile = folder.file("kelvo.data");
  fs::create_directories(lockFile);
  const platform::InstanceLock lock(lockFile);
  QCOMPARE(lock.state(), platform::InstanceLock::State::kFailed);
  QString shown;
  QTimer::singleShot(0, [&shown] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || box->objectName() != QStringLiteral("lockFailedBox") || !box->isVisible()) continue;
      shown = box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }
  });
  QCOMPARE(ReportLockFailure(lock, lockFile), 1);
  QVERIFY2(shown.contains(QString::fromStdU16String(lockFile.u16string())), qPrintable(shown));
  QCOMPARE(shown, LockFailureText(lock, lockFile));
}

void UiShellTest::settingsWindowButtons_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("applies");
  QTest::addColumn<bool>("staysOpen");
  QTest::newRow("apply") << "btnApply" << true << true;
  QTest::newRow("ok") << "BitmapStateButton6" << true << false;
  QTest::newRow("cancel") << "BitmapStateButton7" << false << false;
  QTest::newRow("cross") << "BitmapStateButton9" << false << false;
}

void UiShellTest::settingsWindowButtons() {
  QFETCH(QString, button);
  QFETCH(bool, applies);
  QFETCH(bool, staysOpen);
  TProgramFolder folder;
  LoadSystemConfig(folder.path());  // first run: every default
  const fs::path program = folder.file("kelvo");
  platform::SetAutoRun("Kelvo", program, "", false);

  TfrmSystemSetWindow d(folder.path(), program);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  // First run: no start entry exists yet, so the box is clear; each other
  // default shows as one choice of its group (no automatic update).
  QVERIFY(!d.cbStart->isChecked());
  QVERIFY(d.rbTray->isChecked());
  QVERIFY(d.rbTask->isChecked());
  QVERIFY(d.RadioButton6->isChecked());
  QVERIFY(d.page(0)->isVisible());
  QVERIFY(d.button("btnGeneral")->isChecked());

  Click(d.cbStart);
  Click(d.rbCloseExit);
  Click(d.rbMiniTray);
  QTest::mouseClick(d.button("btnUpdate"), Qt::LeftButton);
  QVERIFY(d.page(2)->isVisible());
  QVERIFY(!d.page(0)->isVisible());
  QVERIFY(!d.button("btnGeneral")->isChecked());
  Click(d.RadioButton5);
  QTest::mouseClick(d.button(button), Qt::LeftButton);

  QCOMPARE(d.isVisible(), staysOpen);
  QCOMPARE(SystemConfig.rf_Close, !applies);
  QCOMPARE(SystemConfig.rf_Min, !applies);
  QCOMPARE(static_cast<int>(SystemConfig.rf_Update), applies ? 2 : 0);
  QCOMPARE(platform::ReadAutoRun("Kelvo").has_value(), applies);
  const QString file = ReadText(folder.file("system"));
  QCOMPARE(file.contains(Q("Close=0")) && file.contains(Q("Min=0")) && file.contains(Q("Update=2")) &&
               file.contains(Q("Start=1")),
           applies);
  if (!applies) QVERIFY(file.isEmpty());
  platform::SetAutoRun("Kelvo", program, "", false);
}

void UiShellTest::settingsWindowShowsEveryStoredValue_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("closeChoice");  // the radio button shown checked
  QTest::addColumn<QString>("minChoice");
  QTest::addColumn<QString>("updateChoice");  // empty: none (no such style)
  QTest::newRow("all off, unknown update") << "Close=0\nMin=0\nUpdate=7\n"
                                           << "rbCloseExit"
                                           << "rbMiniTray"
                                           << "";
  QTest::newRow("close to tray, minimise to tray") << "Close=1\nMin=0\nUpdate=3\n"
                                                   << "rbTray"
                                                   << "rbMiniTray"
                                                   << "RadioButton3";
  QTest::newRow("exit, taskbar, any true") << "Close=0\nMin=2\nUpdate=2\n"
                                           << "rbCloseExit"
                                           << "rbTask"
                                           << "RadioButton5";
  QTest::newRow("missing keys") << ""
                                << "rbTray"
                                << "rbTask"
                                << "RadioButton6";
}

void UiShellTest::settingsWindowShowsEveryStoredValue() {
  QFETCH(QString, stored);
  QFETCH(QString, closeChoice);
  QFETCH(QString, minChoice);
  QFETCH(QString, updateChoice);
  TProgramFolder folder;
  WriteText(folder.file("system"), "[SYSTEM]\n" + stored.toStdString());
  LoadSystemConfig(folder.path());
  const R_System before = SystemConfig;
  const fs::path program = folder.file("kelvo dir") / "kelvo";
  platform::SetAutoRun("Kelvo", program, "", false);
  TfrmSystemSetWindow d(folder.path(), program);
  d.show();
  QVERIFY(!d.cbStart->isChecked());
  const std::vector<QRadioButton*> radios{d.rbTray,       d.rbCloseExit,  d.rbTask,       d.rbMiniTray,
                                          d.RadioButton1, d.RadioButton3, d.RadioButton5, d.RadioButton6};
  for (QRadioButton* r : radios) {
    const bool shown =
        r->objectName() == closeChoice || r->objectName() == minChoice || r->objectName() == updateChoice;
    QVERIFY2(r->isChecked() == shown, qPrintable(r->objectName()));
  }

  // Applying without touching anything keeps every value, and ticking the
  // start box makes the entry.
  Click(d.cbStart);
  QVERIFY(d.btnApplyClick());
  QCOMPARE(SystemConfig.rf_Close, before.rf_Close);
  QCOMPARE(SystemConfig.rf_Min, before.rf_Min);
  QCOMPARE(static_cast<int>(SystemConfig.rf_Update), static_cast<int>(before.rf_Update));
  QCOMPARE(platform::ReadAutoRun("Kelvo").value_or(""), StartEntryFor(program));

  // The box shows the entry, not the file: an entry removed elsewhere shows
  // clear at the next showing.
  d.hide();
  platform::SetAutoRun("Kelvo", program, "", false);
  d.show();
  QVERIFY(!d.cbStart->isChecked());
  Click(d.cbStart);
  QVERIFY(d.btnApplyClick());
  Click(d.cbStart);
  QVERIFY(d.btnApplyClick());
  QVERIFY(!platform::ReadAutoRun("Kelvo").has_value());
  QVERIFY(d.btnApplyClick());  // already gone: nothing to report
  QVERIFY(!platform::ReadAutoRun("Kelvo").has_value());
  QVERIFY(d.findChildren<QMessageBox*>().isEmpty());
  QVERIFY(ReadText(folder.file("system")).contains(Q("Start=0")));
}

void UiShellTest::failedApplyChangesNothing_data() {
  QTest::addColumn<QString>("refused");
  QTest::newRow("start entry refused") << "entry";
  QTest::newRow("settings file refused") << "file";
}

void UiShellTest::failedApplyChangesNothing() {
  QFETCH(QString, refused);
  TWindowUnderTest t;
  const fs::path program = t.folder.file("kelvo");
  WriteText(t.folder.file("system"), "[SYSTEM]\nClose=1\nMin=1\nStart=0\nUpdate=0\n");
  const bool entryBefore = refused == QLatin1String("file");
  platform::SetAutoRun("Kelvo", program, "", entryBefore);
  if (refused == QLatin1String("entry")) {
#ifdef Q_OS_WIN
    QSKIP("a registry value cannot be refused to this user here");
#else
    // A file where the autostart folder should be: no entry can be made.
    WriteText(t.folder.file("config/autostart"), "not a folder");
#endif
  } else {
    // A read-only settings file is never replaced, not even by root.
    fs::permissions(t.folder.file("system"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const QString fileBefore = ReadText(t.folder.file("system"));
  t.Create();
  TfrmKelvo& w = *t.window;
  const R_System before = SystemConfig;
  TfrmSystemSetWindow d(t.folder.path(), program, &w);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QCOMPARE(d.cbStart->isChecked(), entryBefore);
  Click(d.cbStart);
  Click(d.rbCloseExit);
  QTest::mouseClick(d.button("BitmapStateButton6"), Qt::LeftButton);

  // The window stays with the user's choices; nothing else changed.
  QVERIFY(d.isVisible());
  QVERIFY(d.rbCloseExit->isChecked());
  QCOMPARE(platform::ReadAutoRun("Kelvo").has_value(), entryBefore);
  QCOMPARE(ReadText(t.folder.file("system")), fileBefore);
  QCOMPARE(SystemConfig.rf_Close, before.rf_Close);
  QCOMPARE(SystemConfig.rf_Start, before.rf_Start);
  auto* box = w.findChild<QMessageBox*>(refused == QLatin1String("entry") ? "startEntryFailedBox" : "saveFailedBox",
                                        Qt::FindDirectChildrenOnly);
  QVERIFY(box != nullptr && box->isVisible());
  box->close();
  // The close button still follows what is stored.
  QTest::mouseClick(w.button(QStringLiteral("btnClose")), Qt::LeftButton);
  QVERIFY(!w.exiting());
  fs::permissions(t.folder.file("system"), fs::perms::owner_all);
  platform::SetAutoRun("Kelvo", program, "", false);
}

void UiShellTest::controlsWithoutWorkAreHidden() {
  TWindowUnderTest t;
  t.Create();
  TfrmKelvo& w = *t.window;
  QVERIFY(w.button(QStringLiteral("btnSkin"))->isHidden());
  QVERIFY(w.button(QStringLiteral("btnUpdate"))->isHidden());
  TfrmSystemSetWindow d(t.folder.path(), t.folder.file("kelvo"), &w);
  d.show();
  // No skin to choose, no update to check for.
  QVERIFY(d.button("btnSkin")->isHidden());
  QTest::mouseClick(d.button("btnUpdate"), Qt::LeftButton);
  QVERIFY(d.page(2)->isVisible());
  QVERIFY(Child<QWidget>(*d.page(2), "BitmapStateButton2")->isHidden());
  QVERIFY(d.RadioButton6->isVisible() && d.RadioButton6->isChecked());
}

// The pages that ship in pages/ tell, in Chinese and in English, which key
// of section LINKS drives which button, by the button's caption as the
// window shows it.
void UiShellTest::shippedPagesNameEachButtonsSetting() {
  const fs::path pages = ToPath(qEnvironmentVariable("KELVO_SOURCE_DIR")) / "assets" / "pages";
  auto read = [&](const char* name) {
    QFile f(QString::fromStdU16String((pages / name).u16string()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  // The text after "<code>KEY=</code>" up to the next key.
  auto saysFor = [](const QString& page, const QString& key) {
    QStringList said;
    const QString mark = QStringLiteral("<code>%1=</code>").arg(key);
    for (qsizetype at = page.indexOf(mark); at >= 0; at = page.indexOf(mark, at + 1)) {
      const qsizetype next = page.indexOf(QStringLiteral("<code>"), at + mark.size());
      said << page.mid(at + mark.size(), next < 0 ? -1 : next - at - mark.size());
    }
    return said;
  };
  TWindowUnderTest t;
  t.Create();
  const struct {
    const char* key;
    const char* button;
    const char* english;  // the button's caption in English
  } links[] = {{"Home", "btnNorix", "Website"}, {"Help", "btnHelp", "Help forum"}, {"Shop", "btnTaobao", "Shop"}};
  const QString home = read("home.html");
  QVERIFY(!home.isEmpty());
  for (const auto& link : links) {
    const QStringList said = saysFor(home, Q(link.key));
    const QString caption = t.window->button(Q(link.button))->text();
    QVERIFY2(said.size() == 2, link.key);  // once in each language
    QVERIFY2(said[0].contains(caption), qPrintable(said[0]));
    QVERIFY2(said[1].contains(Q(link.english)), qPrintable(said[1]));
  }
  QVERIFY(!home.contains(Q("Kelvo 链接")) && !home.contains(Q("Kelvo link")));
  // Each page speaks both languages: a paragraph or item with Chinese, and
  // one without.
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  static const QRegularExpression block(QStringLiteral("<(p|li)>(.*?)</(p|li)>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  for (const char* name : {"home.html", "help.html", "shop.html"}) {
    int chinese = 0;
    int english = 0;
    for (auto it = block.globalMatch(read(name)); it.hasNext();) {
      (it.next().captured(2).contains(han) ? chinese : english) += 1;
    }
    QVERIFY2(chinese > 0 && english > 0, name);
  }
}

void UiShellTest::modelButtonOpensTheMenuInEveryState() {
  TWindowUnderTest t;
  t.folder.AddPicture("360", Qt::green);
  t.Create();
  TfrmKelvo& w = *t.window;
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  skin::TBitmapStateButton* choose = w.button("btnChoose");
  QVERIFY(choose != nullptr);
  // No list of models yet: no button that would open an empty menu.
  w.tmrCheckJoyTimer();
  QVERIFY(!choose->isVisible());

  for (const char* round : {"pad attached", "pad attached again after it was lost"}) {
    t.controllers->attached = true;
    w.tmrCheckJoyTimer();
    QVERIFY2(!w.shownPicture().empty(), round);
    QVERIFY2(choose->isVisible(), round);
    const QPoint centre = choose->mapTo(&w, choose->rect().center());
    QVERIFY2(w.childAt(centre) == choose, round);
    ClickOnScreen(w, choose);
    QTRY_VERIFY2(Child<QMenu>(w, "pmJoystick")->isVisible(), round);
    QCOMPARE(Child<QMenu>(w, "pmJoystick")->actions().size(), 2);
    QCOMPARE(Child<QMenu>(w, "pmJoystick")->actions()[0]->text(), Q("360"));
    // Another model brings another picture; the button stays above it.
    Child<QMenu>(w, "pmJoystick")->actions()[1]->trigger();
    Child<QMenu>(w, "pmJoystick")->hide();
    QCOMPARE(Child<QLabel>(w, "lblJoyName")->text(), Q("pad2"));
    QVERIFY2(w.childAt(centre) == choose, round);
    ClickOnScreen(w, choose);
    QTRY_VERIFY2(Child<QMenu>(w, "pmJoystick")->isVisible(), round);
    Child<QMenu>(w, "pmJoystick")->hide();

    TMessage lost;
    lost.id = WM_JOY_LOST;
    w.post(lost);
    QTRY_VERIFY(Child<QTimer>(w, "tmrCheckJoy")->isActive());
    QVERIFY(!choose->isVisible());
  }
}

void UiShellTest::unreadableLastScriptKeepsItsName_data() {
  QTest::addColumn<QString>("damage");
  QTest::newRow("cut short by a full disk") << "truncated";
  QTest::newRow("emptied") << "empty";
  QTest::newRow("overwritten with text") << "text";
}

void UiShellTest::unreadableLastScriptKeepsItsName() {
  QFETCH(QString, damage);
  TProgramFolder folder;
  // From UTF-8, as the settings hold it (a narrow literal would go through
  // the ANSI code page on Windows).
  const fs::path script = folder.file("script") / u8"赛车.kv";
  QVERIFY(WriteEmptyScript(script));
  if (damage == "truncated") {
    fs::resize_file(script, fs::file_size(script) / 2);
  } else if (damage == "empty") {
    fs::resize_file(script, 0);
  } else {
    WriteText(script, "[SYSTEM]\nnot a script\n");
  }
  const std::string settings = "[SYSTEM]\nLastScript=" + platform::PathToUtf8(script) + "\n";
  WriteSettings(folder.file("system"), settings);

  // The real manager wired as the program wires it: its reports reach the
  // window that made it.
  TShellServices s = FakeShellServices(folder.path());
  s.createPolling = EnginePolling(folder.path(), [] { return std::make_unique<TRecordingOutput>(); });
  TfrmKelvo w(std::move(s));

  // The settings keep the name (the user may repair the file), but nothing
  // loaded: no script is in use, so nothing is ever saved over the file.
  QCOMPARE(SystemConfig.rf_LastScript, platform::PathToUtf8(script));
  QCOMPARE(Child<QLabel>(w, "Label2")->text(), NoScript());
  QVERIFY(w.ScriptInUse().empty());
  QTRY_VERIFY(Child<QLabel>(w, "lblNotice") != nullptr && Child<QLabel>(w, "lblNotice")->isVisibleTo(&w));
  QVERIFY2(Child<QLabel>(w, "lblNotice")->toolTip().contains(QString::fromStdU16String(script.u16string())),
           qPrintable(Child<QLabel>(w, "lblNotice")->toolTip()));
  QCOMPARE(ReadText(folder.file("system")), QString::fromStdString(settings));
}

void UiShellTest::firstStartUsesTheShippedScript_data() {
  QTest::addColumn<QString>("settings");  // "(none)": no settings file
  QTest::addColumn<bool>("usesShipped");
  QTest::newRow("first start") << "(none)" << true;
  QTest::newRow("settings without a script") << "[SYSTEM]\nClose=1\nLastScript=\n" << false;
  QTest::newRow("settings without the key") << "[SYSTEM]\nClose=1\n" << false;
}

void UiShellTest::firstStartUsesTheShippedScript() {
  QFETCH(QString, settings);
  QFETCH(bool, usesShipped);
  TWindowUnderTest t;
  const fs::path shipped = t.folder.file("script") / "default.kv";
  QVERIFY(WriteEmptyScript(shipped));
  if (settings != "(none)") WriteText(t.folder.file("system"), settings.toStdString());
  t.Create();
  if (usesShipped) {
    QCOMPARE(SystemConfig.rf_LastScript, shipped.string());
    QVERIFY(t.polling->loaded == std::vector<fs::path>{shipped});
    QCOMPARE(Child<QLabel>(*t.window, "Label2")->text(), Q(kScriptLabelPrefix) + Q("default"));
  } else {
    QVERIFY(SystemConfig.rf_LastScript.empty());
    QVERIFY(t.polling->loaded.empty());
    QCOMPARE(Child<QLabel>(*t.window, "Label2")->text(), NoScript());
  }
}

void UiShellTest::okWithAFailedSaveKeepsTheWindowOpen() {
  TWindowUnderTest t;
  // A folder where the settings file should be: no user can replace it.
  fs::create_directories(t.folder.file("system"));
  t.Create();
  TfrmKelvo& w = *t.window;
  TfrmSystemSetWindow d(t.folder.path(), t.folder.file("kelvo"), &w);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  Click(d.rbCloseExit);
  QTest::mouseClick(d.button("BitmapStateButton6"), Qt::LeftButton);

  QVERIFY2(d.isVisible(), "a failed save keeps the window open");
  auto* box = w.findChild<QMessageBox*>("saveFailedBox", Qt::FindDirectChildrenOnly);
  QVERIFY2(box != nullptr, "the error box belongs to the main window");
  QVERIFY(box->isVisible());
  QCOMPARE(box->windowModality(), Qt::ApplicationModal);
  QCOMPARE(box->text(), Q(settings::kSaveFailedText));
  // The store's words in the program's language.
  QVERIFY2(box->informativeText().startsWith(Q("无法写入 ")), qPrintable(box->informativeText()));
  // Nothing that was not saved changed, not even in memory: the close
  // button still does what the file says.
  QVERIFY(SystemConfig.rf_Close);
  box->close();

  // Once the file can be written, OK saves and closes.
  fs::remove(t.folder.file("system"));
  QTest::mouseClick(d.button("BitmapStateButton6"), Qt::LeftButton);
  QVERIFY(!d.isVisible());
  QVERIFY(ReadText(t.folder.file("system")).contains(Q("Close=0")));
  QTRY_VERIFY(w.findChild<QMessageBox*>("saveFailedBox") == nullptr);
}

void UiShellTest::settingsWindowIsCentredOnTheMainWindow() {
  TWindowUnderTest t;
  t.Create();
  TfrmKelvo& w = *t.window;
  w.move(123, 45);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  TfrmSystemSetWindow d(t.folder.path(), t.folder.file("kelvo"), &w);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  const QPoint mainCentre = w.geometry().center();
  const QPoint dialogCentre = d.geometry().center();
  QVERIFY2((mainCentre - dialogCentre).manhattanLength() <= 1, qPrintable(QStringLiteral("main %1,%2 dialog %3,%4")
                                                                              .arg(mainCentre.x())
                                                                              .arg(mainCentre.y())
                                                                              .arg(dialogCentre.x())
                                                                              .arg(dialogCentre.y())));
}

void UiShellTest::trayMenuAndDoubleClickShowTheWindow() {
  TWindowUnderTest t;
  t.Create(true);
  TfrmKelvo& w = *t.window;
  QVERIFY(Child<QSystemTrayIcon>(w, "TrayIcon1") != nullptr);
  const QList<QAction*> items = Child<QMenu>(w, "pmSystem")->actions();
  QCOMPARE(items.size(), 3);
  QCOMPARE(items[0]->text(), Q(kShowWindowText));
  QVERIFY(items[1]->isSeparator());
  QCOMPARE(items[2]->text(), Q("退出"));

  w.hide();
  items[0]->trigger();
  QVERIFY(w.isVisible());
  QVERIFY(!w.exiting());

  w.hide();
  emit Child<QSystemTrayIcon>(w, "TrayIcon1")->activated(QSystemTrayIcon::DoubleClick);
  QVERIFY(w.isVisible());
}

void UiShellTest::secondStartShowsTheRunningWindow() {
  TWindowUnderTest t;
  t.Create();
  TfrmKelvo& w = *t.window;
  const QString name = InstanceChannelName(platform::LockFileFor(t.folder.file("kelvo")));
  QVERIFY(name != InstanceChannelName(platform::LockFileFor(t.folder.file("other") / "kelvo")));
  // Nobody listens yet: the second start gives up at once.
  QVERIFY(!AskRunningInstanceToShow(name));

  TInstanceChannel channel(name, [&w] { w.TrayIcon1Click(); });
  QVERIFY(channel.listening());
  w.showMinimized();
  QTRY_VERIFY(w.isMinimized());
  QVERIFY(AskFromASecondStart(name));
  QTRY_VERIFY(w.isVisible() && !w.isMinimized());

  w.hide();
  QVERIFY(AskFromASecondStart(name));
  QTRY_VERIFY(w.isVisible());
}

void UiShellTest::emptyGameStripShowsAHint() {
  TWindowUnderTest t;
  t.Create();
  TfrmKelvo& w = *t.window;
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(Child<QLabel>(w, "stripHint")->isVisible());
  QCOMPARE(Child<QLabel>(w, "stripHint")->text(), Q(kEmptyStripText));

  const fs::path exe = t.folder.file("game.exe");
  QVERIFY(QFile(QString::fromStdU16String(exe.u16string())).open(QIODevice::WriteOnly));
  w.gameStrip()->AddGameButton(QStringLiteral("game"), {}, exe, {}, 0);
  QTRY_VERIFY(!Child<QLabel>(w, "stripHint")->isVisible());
  w.gameStrip()->ClearGameStrip();
  QTRY_VERIFY(Child<QLabel>(w, "stripHint")->isVisible());
}

void UiShellTest::roundedCornersAreSoftWhereWindowsBlend_data() {
  QTest::addColumn<bool>("translucent");
  QTest::newRow("compositing window system") << true;
  QTest::newRow("no compositing") << false;
}

void UiShellTest::roundedCornersAreSoftWhereWindowsBlend() {
  QFETCH(bool, translucent);
  skin::SetTranslucentWindows(translucent);
  TProgramFolder folder;
  TfrmSystemSetWindow d(folder.path(), folder.file("kelvo"));
  skin::SetTranslucentWindows(true);  // what the offscreen platform has
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QCOMPARE(d.testAttribute(Qt::WA_TranslucentBackground), translucent);
  if (!translucent) {
    QVERIFY(!d.mask().isEmpty());
    QVERIFY(!d.mask().contains(QPoint(0, 0)));
    QVERIFY(d.mask().contains(QPoint(d.width() / 2, 0)));
    return;
  }
  QVERIFY(d.mask().isEmpty());
  const QImage image = d.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  QCOMPARE(qAlpha(image.pixel(d.width() - 1, d.height() - 1)), 0);
  QCOMPARE(qAlpha(image.pixel(d.width() / 2, 0)), 255);
  QCOMPARE(qAlpha(image.pixel(0, d.height() / 2)), 255);
  // Along the corner's arc some pixels are partly covered: a soft edge.
  int partial = 0;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      if (alpha > 0 && alpha < 255) ++partial;
    }
  }
  QVERIFY2(partial >= 4, qPrintable(QString::number(partial)));
}

void UiShellTest::checkedBoxShowsATick() {
  const fs::path skinFolder = ToPath(qEnvironmentVariable("KELVO_BINARY_DIR")) / "bin" / "skin";
  QVERIFY(fs::exists(skinFolder / "check_tick.png"));
  skin::SetPictureFolder(skinFolder);
  skin::ApplyHouseStyle(*qApp);
  QCheckBox box(Q("开机自动启动Kelvo"));
  box.resize(200, 22);
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  box.setChecked(true);
  // The checked indicator is an accent-coloured square; the tick is the
  // dark mark inside it.
  const QImage image = box.grab().toImage();
  qApp->setStyleSheet({});
  auto accent = [](QColor c) { return c.green() > 0xa0 && c.blue() > 0xb0 && c.red() < 0x70; };
  auto dark = [](QColor c) { return c.red() < 0x60 && c.green() < 0x70 && c.blue() < 0x80; };
  QRect square;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < 24; ++x) {
      if (accent(image.pixelColor(x, y))) square |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY(square.width() >= 10 && square.height() >= 10);
  int tick = 0;
  for (int y = square.top() + 2; y <= square.bottom() - 2; ++y) {
    for (int x = square.left() + 2; x <= square.right() - 2; ++x) tick += dark(image.pixelColor(x, y)) ? 1 : 0;
  }
  QVERIFY2(tick >= 6, qPrintable(QString::number(tick)));
}

QTEST_MAIN(UiShellTest)
#include "ui_shell_test.moc"
