// Script switches through the replay harness: held keys carried over or
// released, the remembered list, and paths and files that are refused.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/script/script_codec.h"
#include "engine/script/script_path.h"
#include "platform/unicode_text.h"
#include "tests/engine/engine_test_util.h"
#include "tools/kvtool/replay_harness.h"

namespace kelvo {
namespace {

using test::AddAction;
using test::ButtonSlot;
using test::MapKey;

class SwitchTest : public ::testing::Test {
 protected:
  // Writes a script whose mapping `map` fills.
  void Write(const std::filesystem::path& relative, const std::function<void(R_Record&)>& map) {
    auto data = std::make_unique<TScriptData>();
    map(data->record);
    std::filesystem::create_directories((folder_ / relative).parent_path());
    ASSERT_TRUE(WriteScriptFile(folder_ / relative, *data));
  }

  std::vector<std::string> Run(const std::vector<std::string>& lines) {
    TReplaySession session(folder_);
    std::string error;
    EXPECT_TRUE(session.LoadScript(folder_ / "a.kv", &error)) << error;
    test::Feed(session, lines);
    return session.Events();
  }

  testing::TempFolder temp_;
  std::filesystem::path folder_ = temp_.path();
};

// Script a: button 1 switches to `target`, button 2 holds W.
void SwitcherScript(R_Record& r, std::u16string_view target) {
  AddAction(r.slot(ButtonSlot(1)), TActionKind::akLoadScript, 0, target);
  MapKey(r.slot(ButtonSlot(2)), 0x57);
}

TEST_F(SwitchTest, SwitchMarksItsControlHeldAndReleasesCarriedKeys) {
  Write("a.kv", [](R_Record& r) { SwitcherScript(r, u"sub\\b.kv"); });
  Write("sub/b.kv", [](R_Record& r) { MapKey(r.slot(ButtonSlot(1)), 0x42); });
  const std::vector<std::string> expected{"0 post down 18", "0 key down 57", "1 post down 17", "1 switch sub\\b.kv",
                                          // W is not mapped in b: its release is played at the next tick
                                          "2 key up 57",
                                          // button 1 counts as held in b: no press, but its release is b's release
                                          "3 post up 17", "3 post up 18", "3 key up 42"};
  EXPECT_EQ(Run({R"({"buttons":[2]})", R"({"buttons":[1,2]})", R"({"buttons":[1,2]})", "{}"}), expected);
}

TEST_F(SwitchTest, SameKeyOnAnotherControlContinuesAsHeld) {
  Write("a.kv", [](R_Record& r) { SwitcherScript(r, u"b.kv"); });
  Write("b.kv", [](R_Record& r) {
    MapKey(r.slot(ButtonSlot(3)), 0x57);
    MapKey(r.slot(ButtonSlot(4)), 0x57);
  });
  const std::vector<std::string> expected{"0 post down 18", "0 key down 57", "1 post down 17", "1 switch b.kv",
                                          "2 post down 19",
                                          // button 3 inherited the held W; button 4 got a released copy
                                          "3 post up 17", "3 post up 18", "3 post up 19", "3 key up 57"};
  EXPECT_EQ(Run({R"({"buttons":[2]})", R"({"buttons":[1,2]})", R"({"buttons":[1,2,3]})", "{}"}), expected);
}

TEST_F(SwitchTest, HeldControlWithSeveralActionsIsNotRemembered) {
  Write("a.kv", [](R_Record& r) {
    SwitcherScript(r, u"b.kv");
    MapKey(r.slot(ButtonSlot(3)), 0x45);
    MapKey(r.slot(ButtonSlot(3)), 0x46);
  });
  Write("b.kv", [](R_Record&) {});
  const std::vector<std::string> expected{"0 post down 19", "0 key down 45", "0 key down 46", "1 post down 17",
                                          "1 switch b.kv",  "2 post up 17",  "2 post up 19"};
  EXPECT_EQ(Run({R"({"buttons":[3]})", R"({"buttons":[1,3]})", "{}"}), expected);
}

TEST_F(SwitchTest, CarriedKeyIsReleasedWhenPollingStopsBeforeTheNextTick) {
  Write("a.kv", [](R_Record& r) { SwitcherScript(r, u"b.kv"); });
  Write("b.kv", [](R_Record&) {});
  // Button 1's switch plays before button 2's key (slot order); the key's
  // playing is the copy taken before the switch.
  const std::vector<std::string> expected{"0 post down 17", "0 post down 18", "0 switch b.kv",
                                          "0 key down 57",  "1 post lost",    "1 post down 9",
                                          "1 post up 17",   "1 post up 18",   "1 key up 57"};
  EXPECT_EQ(Run({R"({"buttons":[1,2]})", R"({"lost":true})"}), expected);
}

TEST_F(SwitchTest, RefusedMissingAndBrokenTargetsLeaveTheScriptInPlace) {
  Write("../outside.kv", [](R_Record&) {});
  std::ofstream(folder_ / "broken.kv", std::ios::binary) << "PK\x03\x04 not really";
  const std::u16string targets[] = {u"../outside.kv", u"missing.kv", u"broken.kv", u"C:\\x.kv", u"\\abs.kv"};
  for (const auto& target : targets) {
    Write("a.kv", [&](R_Record& r) { SwitcherScript(r, target); });
    const std::vector<std::string> expected{"0 post down 17", "1 post down 18", "1 key down 57"};
    EXPECT_EQ(Run({R"({"buttons":[1]})", R"({"buttons":[1,2]})"}), expected) << platform::PathToUtf8(target);
  }
}

TEST(ScriptPath, StaysInsideTheScriptFolder) {
  const std::filesystem::path root = "scripts";
  struct Case {
    const char* stored;
    bool accepted;
  } cases[] = {{"a.kv", true},      {"g\\b.kv", true},       {"g/b.kv", true},  {".\\a.kv", true},
               {"..\\a.kv", false}, {"g\\..\\..\\a", false}, {"\\a.kv", false}, {"/etc/passwd", false},
               {"C:\\a.kv", false}, {"C:a.kv", false},       {"a.kv:s", false}, {"", false}};
  for (const auto& c : cases) {
    const auto path = ResolveScriptPath(root, c.stored);
    EXPECT_EQ(path.has_value(), c.accepted) << c.stored;
  }
  EXPECT_EQ(*ResolveScriptPath(root, "g\\b.kv"), root / "g" / "b.kv");
}

TEST(ActionText, Utf16IsReadUpToTheFirstZero) {
  R_Action a{};
  const char16_t text[] = u"脚本\\b.kv";
  std::copy(std::begin(text), std::end(text), a.rf_Text);
  EXPECT_EQ(ActionTextUtf8(a), "脚本\\b.kv");
  std::fill(std::begin(a.rf_Text), std::end(a.rf_Text), u'x');  // no zero at all
  EXPECT_EQ(ActionTextUtf8(a).size(), static_cast<std::size_t>(kActionTextLength));
  a.rf_Text[0] = 0xD800;  // unpaired surrogate
  a.rf_Text[1] = 0;
  EXPECT_EQ(ActionTextUtf8(a), "\xEF\xBF\xBD");
}

TEST(EngineSets, InitAllUnmapsButKeepsTheActionLists) {
  const testing::TempFolder folder;
  TReplaySession session(folder.path());
  auto g = session.Manager().Lock();
  R_Virtual* slot = g.GetKey(ButtonSlot(5));
  MapKey(*slot, 0x41);
  slot->rf_AutoClick = slot->rf_FBB = 1;
  slot->rf_Sleep = 70;
  g.SetArrow(true);
  g.InitAll();
  EXPECT_EQ(slot->rf_Len, 0);
  EXPECT_EQ(slot->rf_AutoClick, 0);
  EXPECT_EQ(slot->rf_FBB, 0);
  EXPECT_EQ(slot->rf_Sleep, 70u);
  EXPECT_EQ(slot->rf_List[0].rf_Param, 0x41);
  EXPECT_FALSE(g.IsArrow());
}

TEST(EngineSets, LoadingNeedsApplyAndSwitchesArrowModeOnOnly) {
  const testing::TempFolder folder;
  auto data = std::make_unique<TScriptData>();
  data->interval = 30;
  data->mouseDistance = 7;
  MapKey(data->record.slot(ButtonSlot(1)), 0x41);
  ASSERT_TRUE(WriteScriptFile(folder / "plain.kv", *data));
  MapKey(data->record.slot(9), 0x21);  // a mapped diagonal
  ASSERT_TRUE(WriteScriptFile(folder / "diagonal.kv", *data));

  TReplaySession session(folder.path());
  TJoyManager& m = session.Manager();
  ASSERT_TRUE(m.Lock().LoadFromFile(folder / "plain.kv"));
  EXPECT_EQ(m.JoySleep(), 30);
  EXPECT_EQ(m.MouseDistenct(), 7);
  {
    auto g = m.Lock();
    EXPECT_TRUE(g.IsArrow());
    EXPECT_EQ(g.ActiveSet().slot(ButtonSlot(1)).rf_Len, 0);  // not applied yet
    g.SetArrow(false);
  }
  ASSERT_TRUE(m.Lock().LoadFromFile(folder / "diagonal.kv"));
  EXPECT_FALSE(m.Lock().IsArrow());
  EXPECT_FALSE(m.Lock().LoadFromFile(folder / "nothing-here.kv"));
  EXPECT_EQ(m.JoySleep(), 30);
}

#ifndef NDEBUG
// Deactivation joins the polling thread, which may wait for the mutex a live
// guard holds; a debug build stops that at the call, not as a hang.
TEST(JoyManagerDeathTest, SetActiveWhileAGuardIsAliveAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TJoyManagerOptions options;
        options.runTimer = false;
        TJoyManager manager(std::move(options));
        auto sets = manager.Lock();
        manager.SetActive(true);
      },
      "SetActive while a TSetsGuard is alive");
}
#endif

}  // namespace
}  // namespace kelvo
