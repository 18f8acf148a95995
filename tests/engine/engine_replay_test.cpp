// The engine's edge cases as replays: a mapping, controller states one per
// tick, and the exact events that the manager posts and the engine plays.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/engine_test_util.h"
#include "tools/kvtool/replay_harness.h"

namespace kelvo {
namespace {

using test::AddAction;
using test::ButtonSlot;
using test::MapKey;

struct ReplayCase {
  std::string name;
  std::function<void(TJoyManager::TSetsGuard&)> map;  // edits the editing set, then it is applied
  std::vector<std::string> lines;
  std::vector<std::string> expected;
};

std::vector<std::string> Repeat(const std::string& line, int count) { return std::vector<std::string>(count, line); }

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void MapButtonKey(TJoyManager::TSetsGuard& g, int button, std::uint16_t word, bool repeat = false) {
  R_Virtual* slot = g.GetKey(ButtonSlot(button));
  MapKey(*slot, word);
  slot->rf_AutoClick = repeat;
}

std::vector<std::string> AutoRepeatExpected() {
  std::vector<std::string> out{"0 post down 17"};
  for (int t = 0; t < 10; ++t) {
    out.push_back(std::to_string(t) + " key down 41");
    out.push_back(std::to_string(t) + " key up 41");
  }
  out.push_back("10 post up 17");
  return out;
}

class ReplayTable : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTable, PlaysExactly) {
  const ReplayCase& c = GetParam();
  const testing::TempFolder folder;
  TReplaySession session(folder.path());
  {
    auto g = session.Manager().Lock();
    c.map(g);
    g.ApplyChange();
  }
  test::Feed(session, c.lines);
  EXPECT_EQ(session.Events(), c.expected);
}

const ReplayCase kCases[] = {
    {"ten_tick_hold_plays_one_press_and_one_release",
     [](auto& g) { MapButtonKey(g, 1, 0x41); },
     Join(Repeat(R"({"buttons":[1]})", 10), {"{}"}),
     {"0 post down 17", "0 key down 41", "10 post up 17", "10 key up 41"}},
    {"auto_repeat_plays_each_tick_and_nothing_on_release", [](auto& g) { MapButtonKey(g, 1, 0x41, true); },
     Join(Repeat(R"({"buttons":[1]})", 10), {"{}"}), AutoRepeatExpected()},
    {"stick_swing_releases_before_it_presses",
     [](auto& g) {
       MapKey(*g.GetKey(2), 0x25);
       MapKey(*g.GetKey(3), 0x27);
     },
     {R"({"x":-20000})", R"({"x":20000})"},
     {"0 post down 3", "0 key down 25", "1 post up 3", "1 post down 4", "1 key up 25", "1 key down 27"}},
    {"threshold_is_strict",
     [](auto& g) {
       MapKey(*g.GetKey(2), 0x25);
       MapKey(*g.GetKey(3), 0x27);
     },
     {R"({"x":3276})", R"({"x":-3276})", R"({"x":3277})", R"({"x":-3277})"},
     {"2 post down 4", "2 key down 27", "3 post down 3", "3 post up 4", "3 key up 27", "3 key down 25"}},
    {"hat_diagonal_without_arrow_mode_presses_the_diagonal",
     [](auto& g) {
       MapKey(*g.GetKey(8), 0x26);
       MapKey(*g.GetKey(9), 0x21);
       MapKey(*g.GetKey(10), 0x27);
       g.SetArrow(false);
     },
     {R"({"pov":4500})"},
     {"0 post down 9", "0 post down 11", "0 key down 21"}},
    {"hat_diagonal_in_arrow_mode_presses_both_neighbours_right_first",
     [](auto& g) {
       MapKey(*g.GetKey(8), 0x26);
       MapKey(*g.GetKey(9), 0x21);
       MapKey(*g.GetKey(10), 0x27);
       g.SetArrow(true);
     },
     {R"({"pov":4500})"},
     {"0 post down 9", "0 post down 11", "0 key down 27", "0 key down 26"}},
    {"hat_off_the_grid_releases_everything",
     [](auto& g) { MapKey(*g.GetKey(8), 0x26); },
     {R"({"pov":0})", R"({"pov":6000})"},
     {"0 post down 9", "0 key down 26", "1 post up 9", "1 key up 26"}},
    {"byte_0x81_is_reported_but_does_not_press",
     [](auto& g) { MapButtonKey(g, 1, 0x41); },
     {R"({"bytes":{"1":129}})", R"({"buttons":[1],"bytes":{"1":0}})"},
     {"0 post down 17", "1 post up 17"}},
    {"movement_only_control_moves_on_press_and_release",
     [](auto& g) { AddAction(*g.GetKey(ButtonSlot(1)), TActionKind::akMouseMove, mdDown); },
     {R"({"buttons":[1]})", R"({"buttons":[1]})", "{}"},
     {"0 post down 17", "0 move 0 10", "2 post up 17", "2 move 0 10"}},
    {"up_and_left_move_by_minus_ten",
     [](auto& g) {
       AddAction(*g.GetKey(ButtonSlot(1)), TActionKind::akMouseMove, mdUp);
       AddAction(*g.GetKey(ButtonSlot(2)), TActionKind::akMouseMove, mdLeft);
     },
     {R"({"buttons":[1,2]})"},
     {"0 post down 17", "0 post down 18", "0 move -10 -10"}},
    {"stick_movement_is_divided_by_80_and_100",
     [](auto& g) {
       AddAction(*g.GetKey(1), TActionKind::akMouseMove, mdDown);
       g.GetKey(1)->rf_AutoClick = true;
     },
     {R"({"y":20000})", R"({"y":32767})"},
     {"0 post down 2", "0 move 0 2", "1 move 0 4"}},
    {"key_sequence_with_delay",
     [](auto& g) {
       R_Virtual* s = g.GetKey(ButtonSlot(1));
       MapKey(*s, 0x41);
       AddAction(*s, TActionKind::akDelay, 30);
       MapKey(*s, 0x2042);
     },
     {R"({"buttons":[1]})", "{}"},
     {"0 post down 17", "0 key down 41", "0 delay 30", "0 key down A0", "0 key down 42", "1 post up 17", "1 key up 41",
      "1 delay 30", "1 key up 42", "1 key up A0"}},
    {"mouse_buttons_press_release_and_click",
     [](auto& g) {
       AddAction(*g.GetKey(ButtonSlot(1)), TActionKind::akMouseButton, mbRight);
       AddAction(*g.GetKey(ButtonSlot(2)), TActionKind::akMouseButton, mbRight);
       g.GetKey(ButtonSlot(2))->rf_AutoClick = true;
     },
     {R"({"buttons":[1]})", "{}", R"({"buttons":[2]})"},
     {"0 post down 17", "0 button 0 0004", "1 post up 17", "1 button 0 0008", "2 post down 18", "2 button 1 0002"}},
    {"right_stick_on_lry_drives_the_rz_slots",
     [](auto& g) { MapKey(*g.GetKey(6), 0x52); },
     {R"({"ry":-20000,"rz":0})", "{}"},
     {"0 post down 7", "0 key down 52", "1 post up 7", "1 key up 52"}},
    {"hat_up_to_up_right_to_centre_posts",
     [](auto&) {},
     {R"({"pov":0})", R"({"pov":4500})", "{}"},
     {"0 post down 9", "1 post down 11", "2 post up 9", "2 post up 11"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, ReplayTable, ::testing::ValuesIn(kCases), [](const auto& p) { return p.param.name; });

// Polling stops while keys are held: the release of each is played once.
TEST(ReplayRelease, UnplugReleasesHeldKeysAndButtonsOnce) {
  const testing::TempFolder folder;
  TReplaySession session(folder.path());
  {
    auto g = session.Manager().Lock();
    MapButtonKey(g, 1, 0x57);
    AddAction(*g.GetKey(ButtonSlot(2)), TActionKind::akMouseButton, mbLeft);
    MapButtonKey(g, 3, 0x45, true);  // repeating: plays nothing on release
    g.ApplyChange();
  }
  test::Feed(session, {R"({"buttons":[1,2,3]})", R"({"lost":true})", R"({"lost":true})", R"({"buttons":[1]})"});
  const std::vector<std::string> expected{"0 post down 17", "0 post down 18", "0 post down 19", "0 key down 57",
                                          "0 button 0 0001", "0 key down 45", "0 key up 45",
                                          // the read fails: the manager reports the loss, the window deactivates
                                          "1 post lost", "1 post down 9", "1 post up 17", "1 post up 18",
                                          "1 post up 19", "1 key up 57", "1 button 0 0002",
                                          // back again: a new press
                                          "3 post up 9", "3 post down 17", "3 key down 57"};
  EXPECT_EQ(session.Events(), expected);
}

TEST(ReplayRelease, ExitWhileHoldingReleases) {
  const testing::TempFolder folder;
  TReplaySession session(folder.path());
  {
    auto g = session.Manager().Lock();
    MapButtonKey(g, 1, 0x6041);  // Ctrl+Shift+A
    g.ApplyChange();
  }
  test::Feed(session, {R"({"buttons":[1]})"});
  session.TakeNewEvents();
  session.Deactivate();
  EXPECT_EQ(session.TakeNewEvents(), (std::vector<std::string>{"1 key up 41", "1 key up A0", "1 key up A2"}));
  session.Deactivate();  // a second deactivation has nothing left to release
  EXPECT_TRUE(session.TakeNewEvents().empty());
}

// A paused mapping plays nothing: the first paused tick releases what was
// held, later presses are reported but play nothing, a virtual 360 pad's
// sink sees the controller at rest, and the mapping plays again once no
// reason of its pause is left.
TEST(ReplayPause, PausedMappingPlaysNothingUntilEveryReasonEnds) {
  const testing::TempFolder folder;
  TReplaySession session(folder.path());
  TJoyManager& manager = session.Manager();
  {
    auto g = manager.Lock();
    MapButtonKey(g, 1, 0x41);
    MapButtonKey(g, 2, 0x42, true);
    g.ApplyChange();
  }
  test::Feed(session, {R"({"buttons":[1]})"});
  EXPECT_EQ(session.TakeNewEvents(), (std::vector<std::string>{"0 post down 17", "0 key down 41"}));

  manager.SetPaused(prGameWithoutPad, true);
  manager.SetPaused(prUser, true);
  EXPECT_TRUE(manager.Paused());
  test::Feed(session, {R"({"buttons":[1]})", R"({"buttons":[1,2]})", R"({"buttons":[1,2]})"});
  EXPECT_EQ(session.TakeNewEvents(), (std::vector<std::string>{"1 key up 41", "2 post down 18"}));

  // One reason ends: still paused.
  manager.SetPaused(prUser, false);
  EXPECT_EQ(manager.PauseReasons(), prGameWithoutPad);
  test::Feed(session, {R"({"buttons":[1,2]})"});
  EXPECT_TRUE(session.TakeNewEvents().empty());

  // A state sink (the virtual 360 pad) sees the controller at rest meanwhile.
  std::vector<TJoyState> sunk;
  manager.SetStateSink([&sunk](const TJoyState& state) { sunk.push_back(state); });
  test::Feed(session, {R"({"buttons":[1,2]})"});
  ASSERT_EQ(sunk.size(), 1u);
  EXPECT_EQ(sunk[0].rgbButtons[0], 0);
  EXPECT_EQ(sunk[0].rgdwPOV[0], kPovCentred);
  manager.SetPaused(prAll, false);
  test::Feed(session, {R"({"buttons":[1,2]})"});
  ASSERT_EQ(sunk.size(), 2u);
  EXPECT_EQ(sunk[1].rgbButtons[0], 0x80);
  manager.SetStateSink(nullptr);
  session.TakeNewEvents();

  // Resumed: what is held plays again, as a new press.
  test::Feed(session, {R"({"buttons":[1]})"});
  EXPECT_EQ(session.TakeNewEvents(), (std::vector<std::string>{"7 post up 18", "7 key down 41"}));
}

TEST(ReplayInput, BadLinesAreRejectedWithAReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[]", "not a JSON object"},
      {"{\"x\":1", "not a JSON object"},
      {"{\"x\":1.5}", "\"x\" must be a 32-bit integer"},
      {"{\"x\":2147483648}", "\"x\" must be a 32-bit integer"},
      {"{\"pov\":-1}", "\"pov\" must be an integer from 0 to 4294967295"},
      {"{\"lost\":1}", "\"lost\" must be true or false"},
      {"{\"speed\":1}", "unknown member \"speed\""},
      {"{\"buttons\":5}", "\"buttons\" must be a list of button numbers"},
      {"{\"buttons\":[0]}", "button numbers run from 1 to 128"},
      {"{\"buttons\":[129]}", "button numbers run from 1 to 128"},
      {"{\"bytes\":[1]}", "\"bytes\" must map button numbers to byte values"},
      {"{\"bytes\":{\"a\":1}}", "\"bytes\" key \"a\" is not a button number from 1 to 128"},
      {"{\"bytes\":{\"1x\":1}}", "\"bytes\" key \"1x\" is not a button number from 1 to 128"},
      {"{\"bytes\":{\"1\":256}}", "byte values run from 0 to 255"},
  };
  for (const Case& c : cases) {
    // A rejected line leaves the caller's input as it was.
    TReplayInput input;
    input.state.lX = 1234;
    input.lost = true;
    EXPECT_EQ(ParseReplayLine(c.line, input), std::optional<std::string>(c.reason)) << c.line;
    EXPECT_EQ(input.state.lX, 1234) << c.line;
    EXPECT_TRUE(input.lost) << c.line;
  }
}

TEST(ReplayInput, DefaultsAreAOneHatPadAtRest) {
  TReplayInput input;
  ASSERT_FALSE(ParseReplayLine(R"({"buttons":[2],"bytes":{"2":129,"128":128},"pov":9000,"x":-5})", input));
  EXPECT_EQ(input.state.rgbButtons[1], 0x81);
  EXPECT_EQ(input.state.rgbButtons[127], 0x80);
  EXPECT_EQ(input.state.rgdwPOV[0], 9000u);
  EXPECT_EQ(input.state.rgdwPOV[1], kPovCentred);
  EXPECT_EQ(input.state.rgdwPOV[3], kPovCentred);
  EXPECT_EQ(input.state.lX, -5);
  EXPECT_FALSE(input.lost);
  ASSERT_FALSE(ParseReplayLine(R"({"lost":true,"x":5})", input));
  EXPECT_TRUE(input.lost);
  EXPECT_EQ(input.state.lX, 0);
  EXPECT_EQ(input.state.rgdwPOV[0], 0u);
}

}  // namespace
}  // namespace kelvo
