// The windows in both languages: Chinese, the language of the source texts,
// and English from the embedded translation. Each window is made after the
// language is put in place, as the program does at start, and shows the
// texts of a table; in English no Chinese text is left on it.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/driver_route_hint.h"
#include "app/settings_store.h"
#include "app/ui/function_window.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/system_set_window.h"
#include "editor/ui/add_script_dialog.h"
#include "editor/ui/mapping_page.h"
#include "editor/ui/script_library_page.h"
#include "games/ui/add_game_dialog.h"
#include "games/ui/games_page.h"
#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "tests/games/games_ui_support.h"
#include "tests/support/ui_test_support.h"
#include "translations/core_texts.h"
#include "translations/ui_language.h"
#include "web/ui/login_window.h"
#include "x360/ui/x360_page.h"
#include "x360/virtual360_pad.h"

using namespace kelvo;
using namespace kelvo::test;

class UiLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void windowsShowTheirTexts_data();
  void windowsShowTheirTexts();
  void coreTextsAreShownTranslated();
  void coreMessagesWindowsShowAreInTheTable();
  void theSettingsWindowStoresTheChoice();
  void qtsOwnTextsFollowTheLanguage();
  void theFunctionTileNamesItsWindow();
  void failureDetailsAreInTheProgramsLanguage();
};

namespace {

// Every text a user reads on a window: captions of labels and buttons,
// tooltips, menu entries and the title.
QStringList VisibleTexts(const QWidget& window) {
  QStringList texts{window.windowTitle()};
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    texts << button->text() << button->toolTip();
  }
  for (const QMenu* menu : window.findChildren<QMenu*>()) {
    for (const QAction* action : menu->actions()) texts << action->text();
  }
  texts.removeAll(QString());
  return texts;
}

// Chinese texts on a window in English. The function window's stand-in for
// a missing page is left to be translated with the web pages that replace it.
QStringList ChineseTexts(QStringList texts) {
  static const QRegularExpression han(QStringLiteral("\\p{Han}"));
  return texts.filter(han);
}

struct TWindowCase {
  const char* name;
  // Makes the window in the language in force; `keep` holds what it needs.
  std::function<std::unique_ptr<QWidget>(TProgramFolder& folder, std::vector<std::shared_ptr<void>>& keep)> make;
  // Pairs of the Chinese source text and its English.
  std::vector<std::pair<const char*, const char*>> texts;
};

std::unique_ptr<TfrmKelvo> MainWindow(TProgramFolder& folder) {
  TShellServices s = FakeShellServices(folder.path());
  auto window = std::make_unique<TfrmKelvo>(std::move(s));
  // The first look for a controller finds none and says so.
  window->tmrCheckJoyTimer();
  return window;
}

const std::vector<TWindowCase>& Windows() {
  static const std::vector<TWindowCase> windows = {
      {"main window",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> { return MainWindow(folder); },
       {{"按键设置", "Buttons"},
        {"功能库", "Functions"},
        {"虚拟360", "Virtual 360"},
        {"系统设置", "Settings"},
        {"手柄检测", "Pad test"},
        {"帮助论坛", "Help forum"},
        {"选择脚本", "Choose script"},
        {"网络游戏", "Online games"},
        {"单机游戏", "Offline games"},
        {"检测游戏", "Find games"},
        {"没有检测到手柄！", "No controller found!"},
        {"当前使用脚本：无", "Script: none"},
        {"显示主窗口", "Show main window"},
        {"退出", "Exit"}}},
      {"settings window",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         return std::make_unique<TfrmSystemSetWindow>(folder.path(), folder.file("kelvo"));
       },
       {{"常规设置", "General"},
        {"热键设置", "Hot keys"},
        {"自动更新", "Updates"},
        {"更换皮肤", "Skins"},
        {"开机自动启动Kelvo", "Start with the system"},
        {"语言", "Language"},
        {"重启后生效", "After restart"},
        {"最小化设置", "Minimise to"},
        {"前台的游戏自动加载它的脚本", "Load the script of the game in front"},
        {"有更新时自动安装", "Install updates automatically"},
        {"确定", "OK"},
        {"取消", "Cancel"},
        {"应用", "Apply"}}},
      {"function window",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         return std::make_unique<TfrmInfo>(folder.path(), TfrmInfo::TPages{}, nullptr);
       },
       {{"功能库", "Functions"},
        {"游戏资讯", "Game news"},
        {"模拟键鼠", "Keys & mouse"},
        {"脚本库", "Scripts"},
        {"模拟360", "Virtual 360"},
        {"我的游戏", "My games"},
        {"玩家交流", "Community"}}},
      {"mapping page",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         TMappingContext context;
         context.programFolder = folder.path();
         return std::make_unique<TfrmJoystick>(nullptr, context);
       },
       {{"模拟键鼠", "Keys & mouse"},
        {"左摇杆 up", "L stick up"},
        {"方向键 left", "D-pad left"},
        {"12号按键", "Button 12"},
        {"模拟键盘", "Keyboard"},
        {"复制设置", "Copy"},
        {"确定", "OK"},
        {"应用", "Apply"}}},
      {"script library page",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         TLibraryPageServices services;
         services.scriptFolder = folder.file("script");
         auto page = std::make_unique<TfrmVirtualInput>(std::move(services));
         page->EnsureBuilt();  // the page as its first showing makes it
         return page;
       },
       {{"脚本设置", "Script settings"},
        {"反应灵敏度", "Response"},
        {"鼠标灵敏度", "Mouse speed"},
        {"使用脚本", "Use script"},
        {"修改脚本", "Edit script"},
        {"新建文件夹", "New folder"}}},
      {"games page",
       [](TProgramFolder& folder, std::vector<std::shared_ptr<void>>& keep) -> std::unique_ptr<QWidget> {
         auto games = std::make_shared<TGameList>(GamesFilePath(folder.path()));
         auto window = std::make_shared<TRecordingWindow>();
         keep.push_back(games);
         keep.push_back(window);
         auto page = std::make_unique<TfrmGamsManager>(*games, *window, folder.path(), RedIconFor);
         page->EnsureBuilt();  // the page as its first showing makes it
         return page;
       },
       {{"我的游戏", "My games"},
        {"全部游戏", "All games"},
        {"网络游戏", "Online games"},
        {"单机游戏", "Offline games"},
        {"添加游戏", "Add game"}}},
      {"360 page",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         auto page = std::make_unique<Tfrm360>(folder.path());
         page->EnsureBuilt();  // the page as its first showing makes it
         return page;
       },
       {{"按键5", "Button 5"}, {"POV上", "POV up"}, {"左摇杆左", "L stick left"}, {"确定", "OK"}, {"应用", "Apply"}}},
      {"add game dialog",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         return std::make_unique<TfrmAddGameItem>(folder.file("script"));
       },
       {{"增加游戏", "Add game"}, {"游戏名称", "Name"}, {"关联脚本", "Script"}, {"确定", "OK"}}},
      {"file dialog of a game's program",
       [](TProgramFolder&, auto&) -> std::unique_ptr<QWidget> {
         return MakeFileDialog(nullptr, ProgramChoice(QDir::homePath()));
       },
       {{"选择游戏程序", "Choose the game's program"},
        {"查找范围：", "Look in:"},
        {"文件名：", "File name:"},
        {"文件类型：", "Files of type:"},
        {"打开", "Open"},
        {"取消", "Cancel"}}},
      {"add script dialog",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         return std::make_unique<TfrmAddScript>(folder.file("script"));
       },
       {{"新建", "New"}, {"名称", "Name"}, {"确定", "OK"}}},
      {"login window",
       [](TProgramFolder& folder, auto&) -> std::unique_ptr<QWidget> {
         return std::make_unique<TfrmLogin>(folder.path(), settings::SetAutoLoginWeb);
       },
       {{"帐号登陆", "Sign in"},
        {"帐号", "Account"},
        {"密码", "Password"},
        {"记住密码", "Remember"},
        {"自动登陆", "Auto sign-in"},
        {"登录", "Sign in"}}},
  };
  return windows;
}

}  // namespace

void UiLanguageTest::windowsShowTheirTexts_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<bool>("english");
  for (int i = 0; i < static_cast<int>(Windows().size()); ++i) {
    QTest::addRow("%s, Chinese", Windows()[static_cast<std::size_t>(i)].name) << i << false;
    QTest::addRow("%s, English", Windows()[static_cast<std::size_t>(i)].name) << i << true;
  }
}

void UiLanguageTest::windowsShowTheirTexts() {
  QFETCH(int, window);
  QFETCH(bool, english);
  const TWindowCase& c = Windows()[static_cast<std::size_t>(window)];
  // Set explicitly: the tests run with whatever locale the machine has.
  const auto translation = InstallLanguage(english ? TLanguage::English : TLanguage::Chinese);
  if (english) QVERIFY(translation != nullptr);

  TProgramFolder folder;
  std::vector<std::shared_ptr<void>> keep;
  const std::unique_ptr<QWidget> w = c.make(folder, keep);
  const QStringList texts = VisibleTexts(*w);
  for (const auto& [chinese, translated] : c.texts) {
    const QString expected = english ? QString::fromUtf8(translated) : QString::fromUtf8(chinese);
    QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" missing from ") + texts.join(u'|')));
  }
  if (english) QVERIFY2(ChineseTexts(texts).isEmpty(), qPrintable(ChineseTexts(texts).join(u'|')));
}

void UiLanguageTest::coreTextsAreShownTranslated() {
  struct TCase {
    const char* core;
    const char* chinese;
    const char* english;
  };
  // Whole messages, a message with a variable tail, and texts the table does
  // not know, which stay as they are.
  const TCase cases[] = {
      {"Driver:缺少驱动程序", "Driver:缺少驱动程序", "Driver: the driver is missing"},
      {"Script:脚本文件已加密", "Script:脚本文件已加密", "Script: the script file is encrypted"},
      {"当前的脚本是：赛车", "当前的脚本是：赛车", "Current script: 赛车"},
      {"当前的脚本是：", "当前的脚本是：", "Current script: "},
      {"Wayland 下无法得知前台窗口", "Wayland 下无法得知前台窗口", "Not available under Wayland"},
      {"方向键 up", "方向键 up", "D-pad up"},
      {"切换脚本", "切换脚本", "Switch script"},
      {"Ctrl+A", "Ctrl+A", "Ctrl+A"},
      {"没有这个消息", "没有这个消息", "没有这个消息"},
      {"", "", ""},
  };
  for (bool english : {false, true}) {
    const auto translation = InstallLanguage(english ? TLanguage::English : TLanguage::Chinese);
    for (const TCase& c : cases) {
      QCOMPARE(ShowText(c.core), QString::fromUtf8(english ? c.english : c.chinese));
    }
  }
  // Once the translation goes, the source texts are back.
  QCOMPARE(ShowText("切换脚本"), QStringLiteral("切换脚本"));
}

// The core's named messages change with the product; each one a window
// shows must stay in the table, or the English program shows it in Chinese.
void UiLanguageTest::coreMessagesWindowsShowAreInTheTable() {
  const std::string command = std::string(kOpenCopyingRuleText) + " " + CopyRuleCommand("/src/r.rules");
  const std::string_view messages[] = {
      k360NoUinputMessage,  kDriverClosedText, kWaylandNeedsDriverText,      kOpenWithRuleText,
      kOpenWithoutRuleText, command,           "Wayland 下无法使用全局热键", "没有 X 显示，无法使用全局热键"};
  const auto translation = InstallLanguage(TLanguage::English);
  for (const std::string_view message : messages) {
    const QString shown = ShowText(message);
    QVERIFY2(ChineseTexts({shown}).isEmpty(), qPrintable(shown));
  }
}

// The tile that opens the function window bears the window's name, in
// either language.
void UiLanguageTest::theFunctionTileNamesItsWindow() {
  for (const bool english : {false, true}) {
    const auto translation = InstallLanguage(english ? TLanguage::English : TLanguage::Chinese);
    TProgramFolder folder;
    const auto main = MainWindow(folder);
    const TfrmInfo functions(folder.path(), TfrmInfo::TPages{}, nullptr);
    QCOMPARE(main->button(QStringLiteral("btnFunction"))->text(), functions.windowTitle());
    QCOMPARE(functions.findChild<QLabel*>(QStringLiteral("ToolButton1"))->text(), functions.windowTitle());
  }
}

// What the program's stores report in English words reaches the window in
// the program's language; a system's own words after them stay as they are.
void UiLanguageTest::failureDetailsAreInTheProgramsLanguage() {
  struct TCase {
    const char* detail;
    const char* chinese;
    const char* english;
  };
  const TCase cases[] = {
      {"Unable to write to /home/me/system", "无法写入 /home/me/system", "Unable to write to /home/me/system"},
      {"Unable to write to /g/games: No space left on device", "无法写入 /g/games: No space left on device",
       "Unable to write to /g/games: No space left on device"},
      {"the key file /k/secret.key is damaged", "密码钥匙文件 /k/secret.key 已损坏",
       "The password key file /k/secret.key is damaged"},
      {"cannot create the key file /k/secret.key: Permission denied",
       "无法创建密码钥匙文件 /k/secret.key: Permission denied",
       "Cannot create the password key file /k/secret.key: Permission denied"},
      {"No such file or directory", "No such file or directory", "No such file or directory"},
  };
  for (const bool english : {false, true}) {
    const auto translation = InstallLanguage(english ? TLanguage::English : TLanguage::Chinese);
    for (const TCase& c : cases) {
      QCOMPARE(ShowFailureDetail(c.detail), QString::fromUtf8(english ? c.english : c.chinese));
    }
  }
}

void UiLanguageTest::theSettingsWindowStoresTheChoice() {
  TProgramFolder folder;
  settings::LoadConfig(folder.path());
  QCOMPARE(settings::ReadLanguageSetting(folder.path()), std::string("auto"));
  {
    TfrmSystemSetWindow w(folder.path(), folder.file("kelvo"));
    w.LoadControls();
    QCOMPARE(w.cbLanguage->currentData().toString(), QStringLiteral("auto"));
    w.cbLanguage->setCurrentIndex(w.cbLanguage->findData(QStringLiteral("en")));
    QVERIFY(w.btnApplyClick());
  }
  QCOMPARE(settings::ReadLanguageSetting(folder.path()), std::string("en"));
  // In our own section; the settings store's section keeps only its keys.
  auto file = platform::OpenProfileFile(folder.file(kSettingsFileName));
  QCOMPARE(platform::ReadProfileString(*file, "Kelvo", "Language", ""), std::string("en"));
  QCOMPARE(platform::ReadProfileString(*file, "SYSTEM", "Language", "none"), std::string("none"));
  {
    TfrmSystemSetWindow w(folder.path(), folder.file("kelvo"));
    w.LoadControls();
    QCOMPARE(w.cbLanguage->currentText(), QStringLiteral("English"));
  }
  // A value a user typed into the file reads as automatic.
  file->Write("Kelvo", "Language", "klingon");
  QVERIFY(static_cast<bool>(file->Commit()));
  QCOMPARE(settings::ReadLanguageSetting(folder.path()), std::string("auto"));
  settings::SetLanguage("auto");
}

// Qt's own texts (the file dialog's buttons and views, the standard buttons
// of a box) speak the program's language too, not only ours.
void UiLanguageTest::qtsOwnTextsFollowTheLanguage() {
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(qtFolder + QStringLiteral("/qtbase_zh_CN.qm"))) {
    QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
  }
  {
    const auto translation = InstallLanguage(TLanguage::Chinese);
    QVERIFY(translation != nullptr);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Detail View"), QStringLiteral("详情视图"));
  }
  const auto translation = InstallLanguage(TLanguage::English);
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Detail View"), QStringLiteral("Detail View"));
}

QTEST_MAIN(UiLanguageTest)
#include "ui_language_test.moc"
