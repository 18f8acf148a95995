// The script library page in the program's own wiring (MakeScriptLibraryPage)
// with the real main window, polling manager, settings file and games file:
// what a rename, a deletion and the default script do to the script in use,
// the games and the next start.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>
#include <QTreeWidget>
#include <QtTest>

#include "app/ui/engine_services.h"
#include "app/ui/library_wiring.h"
#include "app/ui/main_window.h"
#include "app/ui/mapping_wiring.h"
#include "app/ui/settings_bridge.h"
#include "editor/ui/add_script_dialog.h"
#include "editor/ui/mapping_page.h"
#include "engine/joy_manager.h"
#include "games/game_list.h"
#include "platform/unicode_text.h"
#include "skin/bitmap_state_button.h"
#include "tests/support/next_dialog.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// A script that maps button 1 to the key `vk`, so that the active set tells
// which script is in use.
void WriteKeyScript(const fs::path& path, std::uint8_t vk) {
  // The folders above the script are made here, so a test can name a script in a subfolder that
  // does not exist yet.
  fs::create_directories(path.parent_path());
  auto data = std::make_unique<TScriptData>();
  // PlayedKey reads this same slot, so the two numbers must change together.
  R_Virtual& slot = data->record.slot(16);
  // The length has to be set along with the entry: PlayedKey takes a slot of length 0 as playing
  // nothing.
  slot.rf_Len = 1;
  slot.rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
  slot.rf_List[0].rf_Param = vk;
  // A failed QVERIFY in a helper returns from the helper only; the test is marked as failed, but
  // its next statements still run.
  QVERIFY(static_cast<bool>(WriteScriptFile(path, *data)));
}

// Replaces whatever the file held, byte for byte, and makes its folder if needed. The QFile closes
// when it goes out of scope, so the text is on disk for the next reader.
void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  QFile f(QString::fromStdU16String(file.u16string()));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.data(), static_cast<qint64>(text.size()));
}

// A file that cannot be opened reads as an empty text.
QString ReadText(const fs::path& file) {
  QFile f(QString::fromStdU16String(file.u16string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  // The encoding comes from the byte order mark; without one the bytes are taken as UTF-8. The
  // checks thus compare characters, whichever of these encodings the file was written in.
  QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  return decode(bytes);
}

QString Text(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

// The form in which the settings and games files name a script; Text gives the same path as a
// QString, to look for in what ReadText returns.
std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

// The program as main.cpp wires it, over a program folder of the test's own.
struct TProgram {
  // Members are destroyed in reverse order, so the order here matters when a test leaves early:
  // the registration goes first, then the page, the window and the games, and the folder last. It
  // also comes before `scripts`, which is made from its path.
  TProgramFolder folder;
  fs::path scripts = folder.path() / "script";
  std::unique_ptr<TGameList> games;
  std::unique_ptr<TfrmKelvo> window;
  std::unique_ptr<TfrmVirtualInput> page;
  TfrmKelvo::TReceiverRegistration registration;

  void WriteSettings(const std::string& lines) {
    // The profile reader takes UTF-8 without a mark on Linux; the paths here
    // are ASCII, so the Windows reader reads them too.
    WriteText(folder.file("system"), lines);
  }
  // The settings, scripts and games files must be written before this call. It can be called again
  // after Stop; without Stop, the old page would outlive the game list it was given.
  void Start() {
    TShellServices s = FakeShellServices(folder.path());
    // The engine's own polling takes the place of the fake one, so a loaded script really fills
    // the sets PlayedKey reads; its output goes to a TRecordingOutput.
    s.createPolling = EnginePolling(folder.path(), [] { return std::make_unique<TRecordingOutput>(); });
    window = std::make_unique<TfrmKelvo>(std::move(s));
    window->show();
    games = std::make_unique<TGameList>(GamesFilePath(folder.path()));
    page = MakeScriptLibraryPage(*window, folder.path(), *games);
    // The result must be kept: it stands for the page's registration with the window, and Stop
    // gives it up by assigning an empty one.
    registration = window->AddReceiver(*page);
    page->show();
  }
  // Undoes Start backwards: the registration ends while page and window both still exist, then the
  // page goes before the window it was made with. The game list stays until the next Start
  // replaces it.
  void Stop() {
    registration = {};
    page.reset();
    window.reset();
  }
  QString Label() const { return Child<QLabel>(*window, "Label2")->text(); }
  // The key button 1 plays now (the active set), 0 for none.
  int PlayedKey() const {
    // No polling or no sets gives -1, so that a program that is not ready cannot pass for one with
    // no key mapped, which gives 0.
    TMappingSets* sets = window->polling() != nullptr ? window->polling()->Sets() : nullptr;
    if (sets == nullptr) return -1;
    // The guard lives until the return value has been read, because `slot` refers into the guarded
    // set.
    auto guard = sets->Lock();
    const R_Virtual& slot = guard.ActiveSet().slot(16);
    return slot.rf_Len > 0 ? slot.rf_List[0].rf_Param : 0;
  }
  QTreeWidget& Tree() const { return *Child<QTreeWidget>(*page, "TreeView1"); }
  // Clicks the middle of the entry's row as a user would. The row must be showing: an entry in a
  // closed folder has no rectangle, so its folder has to be opened first.
  void ClickEntry(const fs::path& path, Qt::MouseButton button = Qt::LeftButton) {
    QTreeWidget& tree = Tree();
    QTest::mouseClick(tree.viewport(), button, {}, tree.visualItemRect(page->ItemOf(path)).center());
    if (button == Qt::RightButton) {
      // The menu is only put away here; the tests then trigger its actions by name.
      for (QMenu* menu : page->findChildren<QMenu*>()) menu->hide();
    }
  }
  // Deletes the entry chosen by an earlier ClickEntry. `answer` is compared with the text on the
  // box's buttons, so it must be in the language shown. The reply is arranged before the click
  // that brings up the box.
  void Delete(const QString& answer) {
    OnNextDialog<QMessageBox>([answer](QMessageBox& box) {
      for (QAbstractButton* b : box.buttons()) {
        if (b->text() == answer) QTest::mouseClick(b, Qt::LeftButton);
      }
    });
    QTest::mouseClick(Child<skin::TBitmapStateButton>(*page, "BitmapStateButton1"), Qt::LeftButton);
  }
};

// Types `name` into the next name dialog and confirms.
void AnswerName(const QString& name) {
  OnNextDialog<TfrmAddScript>([name](TfrmAddScript& d) {
    // Selecting everything first makes the typed name replace the one offered.
    d.TextBox1()->selectAll();
    QTest::keyClicks(d.TextBox1(), name);
    QTest::keyClick(d.TextBox1(), Qt::Key_Return);
    // If the name was refused the dialog is still open; closing it lets the test go on to its
    // checks instead of waiting.
    if (d.isVisible()) d.reject();
  });
}

}  // namespace

class UiLibraryTest : public QObject {
  Q_OBJECT

 private slots:
  void renamingTheScriptInUseKeepsItInUse();
  void deletingTheScriptInUseFallsBack_data();
  void deletingTheScriptInUseFallsBack();
  void defaultScriptIsUsedWhenNoneIsRemembered_data();
  void defaultScriptIsUsedWhenNoneIsRemembered();
};

void UiLibraryTest::renamingTheScriptInUseKeepsItInUse() {
  TProgram p;
  const fs::path cs = p.scripts / "fps" / "cs.kv";
  WriteKeyScript(cs, 'C');
  WriteKeyScript(p.scripts / "other.kv", 'O');
  p.WriteSettings("[SYSTEM]\nLastScript=" + Utf8(cs) + "\n");
  {
    // This list is separate from the program's and gone before Start, which reads the games from
    // the file.
    TGameList games(GamesFilePath(p.folder.path()));
    fs::create_directories(GamesFilePath(p.folder.path()).parent_path());
    QVERIFY(games.Add("CS", "cs.exe", "", "", "", Utf8(cs), 0));
    QVERIFY(games.Add("Other", "o.exe", "", "", "", Utf8(p.scripts / "other.kv"), 0));
  }
  p.Start();
  QCOMPARE(p.Label(), Q(kScriptLabelPrefix) + Q("cs"));
  QCOMPARE(p.PlayedKey(), int('C'));

  // The folder that holds it, from its menu.
  p.ClickEntry(p.scripts / "fps", Qt::RightButton);
  AnswerName(QStringLiteral("shooters"));
  p.page->findChild<QAction*>(QStringLiteral("actRenameFolder"))->trigger();
  const fs::path moved = p.scripts / "shooters" / "cs.kv";
  QVERIFY(fs::exists(moved));
  QCOMPARE(settings::Config().lastScript, moved);
  QVERIFY(ReadText(p.folder.file("system")).contains(Q("LastScript=") + Text(moved)));
  // The renamed file still maps 'C', so any other value would mean that another script, or none,
  // had become active.
  QCOMPARE(p.PlayedKey(), int('C'));
  // The game that named it follows, in the list and in the file; the other
  // keeps its script.
  QCOMPARE(p.games->GetItem(0)->rf_Script, Utf8(moved));
  // A fresh list shows what is on disk, not just what the running program holds in memory.
  TGameList reread(GamesFilePath(p.folder.path()));
  QCOMPARE(reread.GetItem(0)->rf_Script, Utf8(moved));
  QCOMPARE(reread.GetItem(1)->rf_Script, Utf8(p.scripts / "other.kv"));

  // The script itself, with F2.
  p.ClickEntry(p.scripts / "shooters");  // opens the folder
  p.ClickEntry(moved);
  AnswerName(QStringLiteral("sniper"));
  QTest::keyClick(&p.Tree(), Qt::Key_F2);
  const fs::path renamed = p.scripts / "shooters" / "sniper.kv";
  QCOMPARE(settings::Config().lastScript, renamed);
  QCOMPARE(p.Label(), Q(kScriptLabelPrefix) + Q("sniper"));
  QCOMPARE(TGameList(GamesFilePath(p.folder.path())).GetItem(0)->rf_Script, Utf8(renamed));
  QCOMPARE(p.PlayedKey(), int('C'));
  p.Stop();
}

void UiLibraryTest::deletingTheScriptInUseFallsBack_data() {
  QTest::addColumn<bool>("userDefault");
  QTest::addColumn<bool>("bundled");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("key");
  // Here default.kv exists as well, so the row also shows that the user's choice goes before the
  // bundled script.
  QTest::newRow("the default script the user chose") << true << true << "mine" << int('M');
  QTest::newRow("the bundled default") << false << true << "default" << int('D');
  // mine.kv is on disk in this row too, but no setting names it: a script that merely exists is
  // not picked, and the key is 0.
  QTest::newRow("no script at all") << false << false << Q(kNoScriptText) << 0;
}

void UiLibraryTest::deletingTheScriptInUseFallsBack() {
  QFETCH(bool, userDefault);
  QFETCH(bool, bundled);
  QFETCH(QString, label);
  QFETCH(int, key);
  TProgram p;
  const fs::path used = p.scripts / "used.kv";
  WriteKeyScript(used, 'U');
  if (bundled) WriteKeyScript(p.scripts / "default.kv", 'D');
  WriteKeyScript(p.scripts / "mine.kv", 'M');
  p.WriteSettings("[SYSTEM]\nLastScript=" + Utf8(used) + "\n" +
                  (userDefault ? "[Kelvo]\nDefaultScript=" + Utf8(p.scripts / "mine.kv") + "\n" : std::string()));
  p.Start();
  QCOMPARE(p.PlayedKey(), int('U'));

  p.ClickEntry(used);
  p.Delete(QStringLiteral("删除"));
  QVERIFY(!fs::exists(used));
  QCOMPARE(p.Label(), Q(kScriptLabelPrefix) + label);
  QCOMPARE(p.PlayedKey(), key);
  const fs::path now = settings::Config().lastScript;
  QVERIFY(now != used);
  QVERIFY(!ReadText(p.folder.file("system")).contains(Text(used)));
  // What the mapping page saves goes to the script now in use, never back
  // into the deleted file.
  OnNextDialog<TfrmJoystick>([](TfrmJoystick& page) {
    page.btnApplyClick();
    page.btnCommitClick();
  });
  ShowMappingPage(p.window.get(), p.window->polling()->Sets(), MappingContextFor(*p.window, p.folder.path(), {}));
  QVERIFY(!fs::exists(used));
  p.Stop();
}

void UiLibraryTest::defaultScriptIsUsedWhenNoneIsRemembered_data() {
  QTest::addColumn<QString>("remembered");  // "none", "missing" or "other"
  QTest::addColumn<QString>("label");
  QTest::newRow("nothing remembered") << "none"
                                      << "b";
  // For this row LastScript names gone.kv, which is never written, so b has to step in just as for
  // an empty value.
  QTest::newRow("the remembered script is gone") << "missing"
                                                 << "b";
  QTest::newRow("another script is remembered") << "other"
                                                << "a";
}

void UiLibraryTest::defaultScriptIsUsedWhenNoneIsRemembered() {
  QFETCH(QString, remembered);
  QFETCH(QString, label);
  TProgram p;
  WriteKeyScript(p.scripts / "a.kv", 'A');
  WriteKeyScript(p.scripts / "b.kv", 'B');
  p.WriteSettings("[SYSTEM]\nLastScript=\n");
  p.Start();
  // "默认脚本" on b: kept in the settings file.
  p.ClickEntry(p.scripts / "b.kv", Qt::RightButton);
  p.page->findChild<QAction*>(QStringLiteral("N5"))->trigger();
  QCOMPARE(settings::Config().defaultScript, p.scripts / "b.kv");
  QVERIFY(ReadText(p.folder.file("system")).contains(Q("DefaultScript=") + Text(p.scripts / "b.kv")));
  p.Stop();

  // The next start.
  const std::string last = remembered == QLatin1String("none")      ? std::string()
                           : remembered == QLatin1String("missing") ? Utf8(p.scripts / "gone.kv")
                                                                    : Utf8(p.scripts / "a.kv");
  // WriteText replaces the whole file, so the default script stored through the menu is written
  // again here.
  p.WriteSettings("[SYSTEM]\nLastScript=" + last + "\n[Kelvo]\nDefaultScript=" + Utf8(p.scripts / "b.kv") + "\n");
  p.Start();
  QCOMPARE(p.Label(), Q(kScriptLabelPrefix) + label);
  // The scripts are named after their keys: label "b" gives 'B', which is 66, the key
  // WriteKeyScript put in b.kv.
  QCOMPARE(p.PlayedKey(), int(label.at(0).toUpper().unicode()));
  p.Stop();
}

QTEST_MAIN(UiLibraryTest)
#include "ui_library_test.moc"
