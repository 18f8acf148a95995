// The game in front brings its script through the main window's own script
// load, and the choice of following it is a setting of the general page,
// kept in a section of its own of the settings file.
#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include "app/settings_store.h"
#include "app/ui/foreground_follow_bridge.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_bridge.h"
#include "app/ui/system_set_window.h"
#include "games/game_list.h"
#include "platform/unicode_text.h"
#include "tests/support/ui_test_support.h"
#include "tests/support/widgets.h"

using namespace kelvo;
using namespace kelvo::test;

class UiFollowTest : public QObject {
  Q_OBJECT

 private slots:
  void gameInFrontBringsItsScriptAndLeavingBringsTheOldOneBack();
};

void UiFollowTest::gameInFrontBringsItsScriptAndLeavingBringsTheOldOneBack() {
  // A desktop that can tell which window is in front (the watcher itself is
  // tested on an X server of its own; here the changes are handed in).
  qunsetenv("WAYLAND_DISPLAY");
  qunsetenv("XDG_SESSION_TYPE");
  qputenv("DISPLAY", ":kelvo-test-none");

  TProgramFolder folder;
  const fs::path mine = folder.file("script") / "mine.kv";
  const fs::path race = folder.file("script") / fs::path(u8"赛车.kv");
  QVERIFY(WriteEmptyScript(mine));
  QVERIFY(WriteEmptyScript(race));
  {
    fs::create_directories(GamesFilePath(folder.path()).parent_path());
    TGameList games(GamesFilePath(folder.path()));
    QVERIFY(games.Add("Race", "/games/race/race", "", "", "", platform::PathToUtf8(race), 0));
  }
  SystemConfig.rf_LastScript = platform::PathToUtf8(mine);
  QVERIFY(SaveSystemConfig(folder.path()).ok);

  TFakePolling* polling = nullptr;
  TShellServices s = FakeShellServices(folder.path(), &polling);
  TfrmKelvo window(std::move(s));
  auto* bridge = window.findChild<TForegroundFollowBridge*>();
  QVERIFY(bridge != nullptr);
  QVERIFY(!bridge->Enabled());  // off unless the user turns it on
  QVERIFY(!settings::Config().followForeground);

  // The setting: on in the general page, saved under its own section; the
  // store's own values read back as they were.
  {
    TfrmSystemSetWindow settings(folder.path(), folder.file("kelvo"), &window);
    settings.show();
    QVERIFY(settings.cbFollowGame->isEnabled());
    QVERIFY(!settings.cbFollowGame->isChecked());
    settings.cbFollowGame->setChecked(true);
    QVERIFY(settings.btnApplyClick());
  }
  QCOMPARE(settings::ReadSystemValue(folder.path(), "Kelvo", "FollowForeground", ""), std::string("1"));
  SystemConfig.rf_LastScript.clear();
  settings::SetFollowForeground(false);
  settings::LoadConfig(folder.path());
  QVERIFY(settings::Config().followForeground);
  QCOMPARE(settings::Config().lastScript, mine);

  platform::TForegroundWindowInfo game;
  game.processId = 4242;
  game.executable = "/games/race/race";
  bridge->Handle(game);
  QCOMPARE(polling->loaded.back(), race);
  QCOMPARE(settings::Config().lastScript, race);
  QVERIFY(Child<QLabel>(window, "Label2")->text().contains(QString::fromUtf8("赛车")));

  platform::TForegroundWindowInfo own;
  own.own = true;
  const std::size_t loads = polling->loaded.size();
  bridge->Handle(own);
  QCOMPARE(polling->loaded.size(), loads);

  platform::TForegroundWindowInfo browser;
  browser.executable = "/usr/bin/firefox";
  bridge->Handle(browser);
  QCOMPARE(polling->loaded.back(), mine);
  QCOMPARE(settings::Config().lastScript, mine);
}

QTEST_MAIN(UiFollowTest)
#include "ui_follow_test.moc"
