// What happens when a script fails, with the main window and the real
// polling manager wired as the program wires them (EnginePolling, its
// reports going to the window): a file that does not load changes nothing
// and says which file and why, a script that failed is never overwritten,
// a new script that cannot be written changes nothing, and a switch by the
// pad to a damaged script reaches the window's notice.
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>
#include <QtTest>
#include <cstring>
#include <random>

#include "app/settings_store.h"
#include "app/ui/engine_services.h"
#include "app/ui/main_window.h"
#include "app/ui/mapping_wiring.h"
#include "editor/ui/mapping_page.h"
#include "editor/ui/script_library_page.h"
#include "editor/ui/script_picker_dialog.h"
#include "engine/joy_manager.h"
#include "platform/unicode_text.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
QString Q(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

QByteArray Bytes(const fs::path& file) {
  QFile f(Q(file));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const fs::path& file, const QByteArray& bytes) {
  fs::create_directories(file.parent_path());
  QFile f(Q(file));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A script mapping button 1 to the key `vk`, the way the program writes it.
bool WriteKeyScript(const fs::path& path, std::uint16_t vk, std::uint16_t interval = 20) {
  fs::create_directories(path.parent_path());
  auto data = std::make_unique<TScriptData>();
  data->interval = interval;
  R_Virtual& button1 = data->record.slot(16);
  button1.rf_Len = 1;
  button1.rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
  button1.rf_List[0].rf_Param = vk;
  return static_cast<bool>(WriteScriptFile(path, *data));
}

// A script file as users damage them.
void Damage(const fs::path& file, const QString& how) {
  if (how == "truncated") {
    QVERIFY(WriteKeyScript(file, 'T'));
    fs::resize_file(file, fs::file_size(file) / 2);
  } else if (how == "random bytes") {
    std::mt19937 random(27);
    QByteArray bytes(4096, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    WriteBytes(file, bytes);
  } else if (how == "empty") {
    WriteBytes(file, {});
  } else {
    WriteBytes(file, "W=forward\r\nS=back\r\n");
  }
}

std::string SettingsLastScript(const fs::path& folder) {
  LoadSystemConfig(folder);
  return SystemConfig.rf_LastScript;
}

// The main window with the program's polling manager (no pad, a recording
// output) and the mapping editor's buttons, over a program folder of its own.
struct TProgramUnderTest {
  TProgramFolder folder;
  std::unique_ptr<TfrmKelvo> window;

  fs::path script(const char* name) const { return folder.path() / "script" / name; }

  void Start(TDeviceFactory device = {}) {
    TShellServices s = FakeShellServices(folder.path());
    s.createPolling = EnginePolling(
        folder.path(), [] { return std::make_unique<TRecordingOutput>(); }, std::move(device));
    auto controllers = s.controllers;
    window = std::make_unique<TfrmKelvo>(std::move(s));
    WireMappingEditor(*window, folder.path(), controllers);
    window->show();
  }
  TMappingSets& sets() const {
    TMappingSets* sets = window->polling() != nullptr ? window->polling()->Sets() : nullptr;
    if (sets == nullptr) qFatal("the program's polling manager has its sets");
    return *sets;
  }
  QString label() const { return Child<QLabel>(*window, "Label2")->text(); }
  QString notice() const {
    const QLabel* notice = Child<QLabel>(*window, "lblNotice");
    return notice != nullptr && notice->isVisibleTo(window.get()) ? notice->toolTip() : QString();
  }
};

bool SameRecord(const R_Record& a, const R_Record& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Button 1 held, on every read.
class TButtonOneDevice final : public TJoyDevice {
 public:
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    for (auto& pov : js.rgdwPOV) pov = kPovCentred;
    js.rgbButtons[0] = 0x80;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}
};

}  // namespace

class UiScriptFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  void scriptThatDoesNotLoadChangesNothing_data();
  void scriptThatDoesNotLoadChangesNothing();
  void pickerWithADamagedScriptChangesNothing();
  void scriptThatFailedAtStartIsNeverOverwritten();
  void newScriptThatCannotBeWrittenChangesNothing();
  void switchToADamagedScriptReachesTheNotice();
};

void UiScriptFailuresTest::scriptThatDoesNotLoadChangesNothing_data() {
  QTest::addColumn<QString>("damage");
  QTest::newRow("cut short") << "truncated";
  QTest::newRow("random bytes") << "random bytes";
  QTest::newRow("empty") << "empty";
  QTest::newRow("plain text") << "text";
}

void UiScriptFailuresTest::scriptThatDoesNotLoadChangesNothing() {
  QFETCH(QString, damage);
  TProgramUnderTest p;
  const fs::path good = p.script("good.kv");
  const fs::path bad = p.script("bad.kv");
  QVERIFY(WriteKeyScript(good, 'G'));
  Damage(bad, damage);
  WriteBytes(p.folder.file("system"),
             "[SYSTEM]\nLastScript=" + QByteArray::fromStdString(platform::PathToUtf8(good)) + "\n");
  p.Start();
  QCOMPARE(p.window->ScriptInUse(), good);
  R_Record editing{};
  R_Record active{};
  {
    auto guard = p.sets().Lock();
    editing = guard.EditingSet();
    active = guard.ActiveSet();
  }
  const QByteArray badBytes = Bytes(bad);

  // The user double-clicks the damaged script in the library.
  TLibraryPageServices services;
  services.scriptFolder = p.folder.path() / "script";
  services.mainWindow = p.window.get();
  services.manager = &p.sets();
  services.lastScript = [&p] { return p.window->ScriptInUse(); };
  TfrmVirtualInput library(std::move(services));
  library.show();
  auto* tree = Child<QTreeWidget>(library, "TreeView1");
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(library.ItemOf(bad)).center());

  QCOMPARE(p.label(), Q(kScriptLabelPrefix) + Q("good"));
  QCOMPARE(p.window->ScriptInUse(), good);
  QCOMPARE(SettingsLastScript(p.folder.path()), platform::PathToUtf8(good));
  {
    auto guard = p.sets().Lock();
    QVERIFY(SameRecord(guard.EditingSet(), editing));
    QVERIFY(SameRecord(guard.ActiveSet(), active));
  }
  QCOMPARE(Bytes(bad), badBytes);
  auto* box = p.window->findChild<QMessageBox*>("scriptFailedBox");
  QVERIFY2(box != nullptr && box->isVisible(), "the user is told");
  QVERIFY2(box->informativeText().contains(Q(bad)), qPrintable(box->informativeText()));
  box->close();
  // The notice keeps the reason after the box is gone.
  QTRY_VERIFY2(p.notice().contains(Q(bad)), qPrintable(p.notice()));
}

void UiScriptFailuresTest::pickerWithADamagedScriptChangesNothing() {
  TProgramUnderTest p;
  const fs::path bad = p.script("bad.kv");
  Damage(bad, "truncated");
  p.Start();
  OnNextDialog<TfrmDir>([](TfrmDir& picker) { picker.Pick(0); });
  QTest::mouseClick(p.window->button(QStringLiteral("btnScript")), Qt::LeftButton);
  QCOMPARE(p.label(), Q(kScriptLabelPrefix) + Q(kNoScriptText));
  QVERIFY(p.window->ScriptInUse().empty());
  QVERIFY(!fs::exists(p.folder.file("system")));
  QTRY_VERIFY(p.window->findChild<QMessageBox*>("scriptFailedBox") != nullptr);
}

void UiScriptFailuresTest::scriptThatFailedAtStartIsNeverOverwritten() {
  TProgramUnderTest p;
  const fs::path bad = p.script("bad.kv");
  Damage(bad, "truncated");
  WriteBytes(p.folder.file("system"),
             "[SYSTEM]\nLastScript=" + QByteArray::fromStdString(platform::PathToUtf8(bad)) + "\n");
  const QByteArray before = Bytes(bad);
  p.Start();
  QVERIFY(p.window->ScriptInUse().empty());

  // The user opens the mapping page and presses OK: nothing is written over
  // the file that did not load.
  bool closed = false;
  OnNextDialog<TfrmJoystick>([&closed](TfrmJoystick& page) {
    QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("btnCommit")), Qt::LeftButton);
    closed = !page.isVisible();
  });
  QTest::mouseClick(p.window->button(QStringLiteral("btnKey")), Qt::LeftButton);
  QVERIFY(closed);
  QCOMPARE(Bytes(bad), before);
}

void UiScriptFailuresTest::newScriptThatCannotBeWrittenChangesNothing() {
  TProgramUnderTest p;
  const fs::path good = p.script("good.kv");
  QVERIFY(WriteKeyScript(good, 'G'));
  p.Start();
  TMessage use;
  use.id = WM_LOAD_SCRIPT;
  use.path = good;
  p.window->send(use);
  QCOMPARE(p.window->ScriptInUse(), good);
  R_Record editing{};
  {
    auto guard = p.sets().Lock();
    editing = guard.EditingSet();
  }
  // A folder where the new file should go: no user can write it there.
  const fs::path refused = p.script("refused.kv");
  fs::create_directories(refused);
  TMessage create;
  create.id = WM_NEW_SCRIPT;
  create.path = refused;
  p.window->send(create);

  QCOMPARE(p.label(), Q(kScriptLabelPrefix) + Q("good"));
  QCOMPARE(p.window->ScriptInUse(), good);
  QCOMPARE(SettingsLastScript(p.folder.path()), platform::PathToUtf8(good));
  {
    auto guard = p.sets().Lock();
    QVERIFY2(SameRecord(guard.EditingSet(), editing), "the editing set is not cleared");
  }
  QTRY_VERIFY2(p.notice().contains(Q(refused)), qPrintable(p.notice()));

  // A new script that can be written is made and used.
  create.path = p.script("new.kv");
  p.window->send(create);
  QCOMPARE(p.window->ScriptInUse(), create.path);
  QCOMPARE(p.label(), Q(kScriptLabelPrefix) + Q("new"));
  QCOMPARE(p.sets().Lock().EditingSet().slot(16).rf_Len, 0);
}

void UiScriptFailuresTest::switchToADamagedScriptReachesTheNotice() {
  TProgramUnderTest p;
  const fs::path start = p.script("start.kv");
  const fs::path bad = p.script("bad.kv");
  Damage(bad, "random bytes");
  {
    // Button 1 switches to the damaged script.
    fs::create_directories(start.parent_path());
    auto data = std::make_unique<TScriptData>();
    R_Action& action = data->record.slot(16).rf_List[0];
    data->record.slot(16).rf_Len = 1;
    action.rf_Kind = static_cast<std::uint8_t>(TActionKind::akLoadScript);
    const std::u16string text = u"bad.kv";
    std::copy(text.begin(), text.end(), action.rf_Text);
    QVERIFY(WriteScriptFile(start, *data));
  }
  WriteBytes(p.folder.file("system"),
             "[SYSTEM]\nLastScript=" + QByteArray::fromStdString(platform::PathToUtf8(start)) + "\n");
  p.Start([](void*) { return std::make_unique<TButtonOneDevice>(); });
  QCOMPARE(p.window->ScriptInUse(), start);
  p.window->polling()->SetActive(true);
  // Reported from the polling thread, shown by the window.
  QTRY_VERIFY2(p.notice().contains(Q(bad)), qPrintable(p.notice()));
  p.window->polling()->SetActive(false);
  QCOMPARE(p.window->ScriptInUse(), start);
  QCOMPARE(p.label(), Q(kScriptLabelPrefix) + Q("start"));
}

QTEST_MAIN(UiScriptFailuresTest)
#include "ui_script_failures_test.moc"
