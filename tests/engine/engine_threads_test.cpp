// The main thread edits, applies, loads and saves while the polling thread
// ticks, switches scripts and plays; run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/joy_manager.h"
#include "engine/script/script_codec.h"
#include "tests/engine/engine_test_util.h"

namespace kelvo {
namespace {

using test::AddAction;
using test::ButtonSlot;
using test::MapKey;

// Presses and releases buttons 1 and 2 and swings the stick, tick by tick.
class CyclingDevice final : public TJoyDevice {
 public:
  explicit CyclingDevice(std::atomic<unsigned>& reads) : reads_(reads) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    const unsigned n = reads_++;
    js.rgdwPOV[0] = (n % 8 < 4) ? 0 : kPovCentred;
    js.rgdwPOV[1] = js.rgdwPOV[2] = js.rgdwPOV[3] = kPovCentred;
    js.lX = (n % 6 < 3) ? -20000 : 20000;
    if (n % 4 < 2) js.rgbButtons[0] = 0x80;
    if (n % 10 < 5) js.rgbButtons[1] = 0x80;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  std::atomic<unsigned>& reads_;
};

class QuietOutput final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t, bool) override {}
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
};

class CountingTarget final : public MessageTarget {
 public:
  void post(TMessage message) override {
    std::lock_guard lock(mutex_);
    if (message.id == WM_SCRIPT_SWITCHED) ++switches;
    ++posts;
  }
  void send(const TMessage& message) override { post(message); }
  int Switches() {
    std::lock_guard lock(mutex_);
    return switches;
  }

 private:
  std::mutex mutex_;
  int posts = 0;
  int switches = 0;
};

void WriteScript(const std::filesystem::path& path, std::u16string_view switchTo) {
  auto data = std::make_unique<TScriptData>();
  data->interval = 10;
  AddAction(data->record.slot(ButtonSlot(1)), TActionKind::akLoadScript, 0, switchTo);
  MapKey(data->record.slot(ButtonSlot(2)), 0x2057);
  MapKey(data->record.slot(2), 0x25);
  AddAction(data->record.slot(3), TActionKind::akMouseMove, mdRight);
  MapKey(data->record.slot(8), 0x26);
  ASSERT_TRUE(WriteScriptFile(path, *data));
}

TEST(EngineThreads, EditorWorksWhileTicksRun) {
  const auto folder = test::TestFolder("threads");
  WriteScript(folder / "a.kv", u"b.kv");
  WriteScript(folder / "b.kv", u"a.kv");

  CountingTarget target;
  auto output = std::make_unique<QuietOutput>();
  TJoyManagerOptions options;
  options.target = &target;
  options.output = std::move(output);
  options.scriptFolder = folder;
  std::atomic<unsigned> reads{0};
  options.createDevice = [&reads] { return std::make_unique<CyclingDevice>(reads); };
  options.onPause = [](std::uint32_t, TPauseKind) {};
  TJoyManager manager(std::move(options));
  ASSERT_TRUE(manager.Lock().LoadFromFile(folder / "a.kv"));
  manager.Lock().ApplyChange();
  manager.SetActive(true);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int round = 0;
  while (std::chrono::steady_clock::now() < end) {
    {
      auto g = manager.Lock();
      R_Virtual* key = g.GetKey(ButtonSlot(3 + round % 20));
      g.ClearKey(key);
      MapKey(*key, static_cast<std::uint16_t>(0x41 + round % 26));
      g.ApplyChange();
    }
    if (round % 7 == 0) manager.Lock().SaveToFile(folder / "edited.kv");
    if (round % 11 == 0) manager.Lock().LoadFromFile(folder / "edited.kv");
    if (round % 13 == 0) manager.Lock().InitAll();
    if (round % 17 == 0) manager.SetJoySleep(static_cast<std::uint16_t>(5 + round % 10));
    if (round % 5 == 0) manager.Lock().ApplyChange();
    ++round;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  manager.SetActive(false);
  // The editor's InitAll and ApplyChange clear the active set most of the
  // time, so whether a tick found something to play depends on scheduling;
  // that the polling thread kept reading while the editor worked does not.
  EXPECT_GT(reads.load(), 10u);
  EXPECT_GT(round, 10);
  // After deactivation nothing is held.
  auto g = manager.Lock();
  for (int i = 0; i < kSlotCount; ++i) EXPECT_FALSE(g.ActiveSet().slot(i).rf_State) << i;
}

}  // namespace
}  // namespace kelvo
