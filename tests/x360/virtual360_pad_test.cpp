// The virtual 360 pad: the set-up requests of a wired 360 pad, the events of
// a table of reports, and the session that takes the polled states from the
// engine while a 360 game runs.
#include "x360/virtual360_pad.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/joy_manager.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/queued_pad_engine.h"

namespace kelvo {
namespace {

using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

class RecordingSetup final : public TPadSetup {
 public:
  bool EnableEvent(std::uint16_t type) override { return Log("ev " + std::to_string(type)); }
  bool EnableKey(std::uint16_t code) override { return Log("key " + std::to_string(code)); }
  bool SetupAxis(const TPadAxis& a) override {
    return Log("abs " + std::to_string(a.code) + " " + std::to_string(a.minimum) + ".." + std::to_string(a.maximum) +
               " fuzz " + std::to_string(a.fuzz) + " flat " + std::to_string(a.flat));
  }
  bool Create(const TPadIdentity& id) override {
    char ids[64];
    std::snprintf(ids, sizeof ids, "create %04x %04x:%04x %04x ", id.bustype, id.vendor, id.product, id.version);
    return Log(ids + std::string(id.name));
  }
  std::vector<std::string> log;
  std::size_t refuseAt = 1000;

 private:
  bool Log(std::string line) {
    log.push_back(std::move(line));
    return log.size() <= refuseAt;
  }
};

TEST(Virtual360Pad, SetUpAsXpadPresentsAWired360Pad) {
  RecordingSetup setup;
  ASSERT_TRUE(Setup360Pad(setup));
  const std::vector<std::string> expected{
      "ev 0",
      "ev 1",
      "ev 3",
      "key 304",  // BTN_A
      "key 305",
      "key 307",
      "key 308",
      "key 315",  // BTN_START
      "key 314",  // BTN_SELECT
      "key 317",
      "key 318",
      "key 310",  // BTN_TL
      "key 311",
      "key 316",  // BTN_MODE
      "abs 0 -32768..32767 fuzz 16 flat 128",
      "abs 1 -32768..32767 fuzz 16 flat 128",
      "abs 3 -32768..32767 fuzz 16 flat 128",
      "abs 4 -32768..32767 fuzz 16 flat 128",
      "abs 2 0..255 fuzz 0 flat 0",
      "abs 5 0..255 fuzz 0 flat 0",
      "abs 16 -1..1 fuzz 0 flat 0",
      "abs 17 -1..1 fuzz 0 flat 0",
      "create 0003 045e:028e 0114 Microsoft X-Box 360 pad",
  };
  EXPECT_EQ(setup.log, expected);

  // A refused request ends the set-up: no device is created half made.
  RecordingSetup refusing;
  refusing.refuseAt = 4;
  EXPECT_FALSE(Setup360Pad(refusing));
  EXPECT_EQ(refusing.log.size(), 5u);
}

TEST(Virtual360Pad, EventsOfATableOfReports) {
  T360PadEvents events;
  using E = TPadEvent;
  struct Row {
    const char* what;
    TXInputGamepad report;
    std::vector<TPadEvent> expected;
  };
  const std::vector<Row> rows{
      // At rest the wire's vertical axes read ~0 = -1.
      {"rest", {}, {E{3, 1, -1}, E{3, 4, -1}, E{0, 0, 0}}},
      {"nothing changed", {}, {}},
      {"A", {kXButtonA}, {E{1, 304, 1}, E{0, 0, 0}}},
      {"A released, B and start", {kXButtonB | kXButtonStart}, {E{1, 315, 1}, E{1, 304, 0}, E{1, 305, 1}, E{0, 0, 0}}},
      {"d-pad up-left",
       {kXButtonDpadUp | kXButtonDpadLeft},
       {E{3, 16, -1}, E{3, 17, -1}, E{1, 315, 0}, E{1, 305, 0}, E{0, 0, 0}}},
      {"d-pad down-right", {kXButtonDpadDown | kXButtonDpadRight}, {E{3, 16, 1}, E{3, 17, 1}, E{0, 0, 0}}},
      {"left stick up-right full",
       {0, 0, 0, 32767, 32767},
       {E{3, 16, 0}, E{3, 17, 0}, E{3, 0, 32767}, E{3, 1, -32768}, E{0, 0, 0}}},
      {"right stick down-left, triggers",
       {0, 255, 128, 0, 0, -32767, -32767},
       {E{3, 0, 0}, E{3, 1, -1}, E{3, 3, -32767}, E{3, 4, 32766}, E{3, 2, 255}, E{3, 5, 128}, E{0, 0, 0}}},
      {"shoulders, back, thumbs, X, Y",
       {kXButtonLeftShoulder | kXButtonRightShoulder | kXButtonBack | kXButtonLeftThumb | kXButtonRightThumb |
        kXButtonX | kXButtonY},
       {E{1, 314, 1}, E{1, 317, 1}, E{1, 318, 1}, E{1, 307, 1}, E{1, 308, 1}, E{1, 310, 1}, E{1, 311, 1}, E{3, 3, 0},
        E{3, 4, -1}, E{3, 2, 0}, E{3, 5, 0}, E{0, 0, 0}}},
  };
  for (const auto& row : rows) EXPECT_EQ(events.Update(row.report), row.expected) << row.what;
}

// A pad device that records what the session writes.
struct Written {
  std::mutex mutex;
  std::vector<std::vector<TPadEvent>> writes;  // guarded by mutex
  int open = 0;                                // guarded by mutex
};

class RecordingPad final : public TPadDevice {
 public:
  explicit RecordingPad(Written& w) : w_(w) {
    std::lock_guard lock(w_.mutex);
    ++w_.open;
  }
  ~RecordingPad() override {
    std::lock_guard lock(w_.mutex);
    --w_.open;
  }
  bool Write(std::span<const TPadEvent> events) override {
    std::lock_guard lock(w_.mutex);
    EXPECT_EQ(w_.open, 1);
    w_.writes.emplace_back(events.begin(), events.end());
    return true;
  }

 private:
  Written& w_;
};

TJoyState Pressing(int button) {
  TJoyState js{};
  for (auto& pov : js.rgdwPOV) pov = kPovCentred;
  if (button > 0) js.rgbButtons[button - 1] = 0x80;
  return js;
}

class Virtual360Session : public ::testing::Test, protected test::TQueuedPadEngine {
 protected:
  void SetUp() override {
    WriteBytes(folder / "kv360.ini", "[360]\r\nA=17\r\n");  // button 1 is the 360 pad's A
  }

  using TQueuedPadEngine::Tick;
  void Tick(int button) { Tick(Pressing(button)); }

  TempFolder folder;
  Written written;
};

TEST_F(Virtual360Session, WhileAGameRunsTheStatesDriveThePadNotTheScript) {
  TVirtual360Pad pad(*manager, [this] { return TPadOpenResult{std::make_unique<RecordingPad>(written), {}}; });
  Tick(1);  // before: the script plays 'K' down
  ASSERT_EQ(output->keys, std::vector<int>{'K'});

  const TPadStart start = pad.Begin(folder / "kv360.ini");
  ASSERT_TRUE(start.running);
  EXPECT_TRUE(start.message.empty());
  Tick(1);  // the first 360 tick lets go of the script's key
  Tick(0);
  Tick(1);
  EXPECT_EQ(output->keys, (std::vector<int>{'K', -'K'}));
  {
    std::lock_guard lock(written.mutex);
    using E = TPadEvent;
    const std::vector<std::vector<TPadEvent>> expected{
        {E{3, 1, -1}, E{3, 4, -1}, E{0, 0, 0}},  // the pad at rest
        {E{1, 304, 1}, E{0, 0, 0}},
        {E{1, 304, 0}, E{0, 0, 0}},
        {E{1, 304, 1}, E{0, 0, 0}},
    };
    EXPECT_EQ(written.writes, expected);
    EXPECT_EQ(written.open, 1);
  }

  pad.End();
  {
    std::lock_guard lock(written.mutex);
    EXPECT_EQ(written.open, 0);  // the pad is gone
    EXPECT_EQ(written.writes.size(), 4u);
  }
  Tick(1);  // the script again: the held button presses 'K' afresh
  EXPECT_EQ(output->keys, (std::vector<int>{'K', -'K', 'K'}));
  pad.End();  // twice is harmless
}

TEST_F(Virtual360Session, ANewGameRestartsThePadWithTheSettingsOfNow) {
  TVirtual360Pad pad(*manager, [this] { return TPadOpenResult{std::make_unique<RecordingPad>(written), {}}; });
  ASSERT_TRUE(pad.Begin(folder / "kv360.ini").running);
  WriteBytes(folder / "kv360.ini", "[360]\r\nB=17\r\n");
  ASSERT_TRUE(pad.Begin(folder / "kv360.ini").running);
  Tick(1);
  std::lock_guard lock(written.mutex);
  EXPECT_EQ(written.open, 1);
  ASSERT_FALSE(written.writes.empty());
  EXPECT_EQ(written.writes.back(), (std::vector<TPadEvent>{{1, 305, 1}, {0, 0, 0}}));  // now B
}

TEST_F(Virtual360Session, WithoutUinputTheUserIsToldOnceAndTheScriptKeepsRunning) {
  TVirtual360Pad pad(*manager, [] { return TPadOpenResult{nullptr, std::string(k360NoUinputMessage)}; });
  const TPadStart first = pad.Begin(folder / "kv360.ini");
  EXPECT_FALSE(first.running);
  EXPECT_EQ(first.message, k360NoUinputMessage);
  EXPECT_NE(first.message.find("/dev/uinput"), std::string::npos);
  const TPadStart second = pad.Begin(folder / "kv360.ini");
  EXPECT_FALSE(second.running);
  EXPECT_TRUE(second.message.empty());
  EXPECT_FALSE(pad.Running());
  Tick(1);
  EXPECT_EQ(output->keys, std::vector<int>{'K'});
}

TEST_F(Virtual360Session, AFailedReadPutsThePadAtRest) {
  TVirtual360Pad pad(*manager, [this] { return TPadOpenResult{std::make_unique<RecordingPad>(written), {}}; });
  ASSERT_TRUE(pad.Begin(folder / "kv360.ini").running);
  Tick(1);
  device->fail = true;  // unplugged while A is held
  Tick(1);
  std::lock_guard lock(written.mutex);
  ASSERT_EQ(written.writes.size(), 3u);
  EXPECT_EQ(written.writes[2], (std::vector<TPadEvent>{{1, 304, 0}, {0, 0, 0}}));
}

}  // namespace
}  // namespace kelvo
