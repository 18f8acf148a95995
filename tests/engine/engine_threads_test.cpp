// The main thread edits, applies, loads and saves while the polling thread
// ticks, switches scripts and plays; run under ThreadSanitizer in CI.
//
// What a race would break: every set the editor applies maps the eight
// probe buttons (3 to 10, held on every tick, repeating) to one key of its
// own. A tick that evaluated a set half copied, or the editing set while it
// was being changed, would play a mix of two keys, or fewer than eight.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/joy_manager.h"
#include "engine/script/script_codec.h"
#include "tests/engine/engine_test_util.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using test::AddAction;
using test::ButtonSlot;
using test::MapKey;

constexpr int kFirstProbe = 3;  // buttons 3 to 10
constexpr int kProbes = 8;
constexpr std::uint8_t kScriptProbeKey = 'Z';

// The probe keys each tick played, in tick order: a device read opens a
// tick, the key presses after it belong to it.
class TickLog {
 public:
  void BeginTick() {
    std::lock_guard lock(mutex_);
    ticks_.emplace_back();
  }
  void Key(std::uint8_t vk, bool up) {
    if (up || vk < 'A' || vk > 'Z') return;  // probe presses only
    std::lock_guard lock(mutex_);
    if (!ticks_.empty()) ticks_.back().push_back(vk);
  }
  std::vector<std::vector<std::uint8_t>> Ticks() {
    std::lock_guard lock(mutex_);
    return ticks_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> ticks_;  // guarded by mutex_
};

// Holds the probe buttons on every read; presses and releases buttons 1 and
// 2 and swings the stick, tick by tick.
class CyclingDevice final : public TJoyDevice {
 public:
  explicit CyclingDevice(TickLog& log) : log_(log) {}
  void Init() override {}
  bool Ready() const override { return true; }
  THResult UpdateInputState(TJoyState& js) override {
    log_.BeginTick();
    const unsigned n = reads_++;
    js.rgdwPOV[0] = (n % 8 < 4) ? 0 : kPovCentred;
    js.rgdwPOV[1] = js.rgdwPOV[2] = js.rgdwPOV[3] = kPovCentred;
    js.lX = (n % 6 < 3) ? -20000 : 20000;
    if (n % 4 < 2) js.rgbButtons[0] = 0x80;
    if (n % 10 < 5) js.rgbButtons[1] = 0x80;
    for (int b = kFirstProbe; b < kFirstProbe + kProbes; ++b) js.rgbButtons[b - 1] = 0x80;
    return kS_OK;
  }
  void SetDeadZone(int, int) override {}
  void SetFFB(int, int) override {}

 private:
  TickLog& log_;
  unsigned reads_ = 0;  // polling thread only
};

class LoggingOutput final : public TOutput {
 public:
  explicit LoggingOutput(TickLog& log) : log_(log) {}
  void SendMsVirtualSingleKey(std::uint8_t vk, bool up) override { log_.Key(vk, up); }
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}

 private:
  TickLog& log_;
};

class QuietTarget final : public MessageTarget {
 public:
  void post(TMessage) override {}
  void send(const TMessage&) override {}
};

// Maps the probes of a set to `key`, repeating; getKey gives a slot.
template <typename GetKey>
void MapProbes(GetKey getKey, std::uint8_t key) {
  for (int b = kFirstProbe; b < kFirstProbe + kProbes; ++b) {
    R_Virtual* v = getKey(ButtonSlot(b));
    v->rf_Len = 0;  // the key replaces whatever the probe played
    MapKey(*v, key);
    v->rf_AutoClick = 1;
  }
}

// A script whose button 1 switches to `switchTo` and whose probes play 'Z';
// button 2, the stick and the hat play keys that are no probe keys.
void WriteScript(const std::filesystem::path& path, std::u16string_view switchTo) {
  auto data = std::make_unique<TScriptData>();
  data->interval = 10;
  AddAction(data->record.slot(ButtonSlot(1)), TActionKind::akLoadScript, 0, switchTo);
  MapKey(data->record.slot(ButtonSlot(2)), 0x2020);  // Shift+Space
  MapKey(data->record.slot(2), 0x25);
  AddAction(data->record.slot(3), TActionKind::akMouseMove, mdRight);
  MapKey(data->record.slot(8), 0x26);
  MapProbes([&](int i) { return &data->record.slot(i); }, kScriptProbeKey);
  ASSERT_TRUE(WriteScriptFile(path, *data));
}

TEST(EngineThreads, EveryTickSeesOneWholeAppliedSet) {
  const testing::TempFolder folder;
  WriteScript(folder / "a.kv", u"b.kv");
  WriteScript(folder / "b.kv", u"a.kv");

  TickLog log;
  QuietTarget target;
  TJoyManagerOptions options;
  options.target = &target;
  options.output = std::make_unique<LoggingOutput>(log);
  options.scriptFolder = folder.path();
  options.createDevice = [&log](void*) { return std::make_unique<CyclingDevice>(log); };
  options.onPause = [](std::uint32_t, TPauseKind) {};
  TJoyManager manager(std::move(options));
  {
    auto g = manager.Lock();
    ASSERT_TRUE(g.LoadFromFile(folder / "a.kv"));
    g.ApplyChange();
  }
  manager.SetActive(true);

  // Keys the editor applies: 'A' to 'Y', one per round; the scripts bring 'Z'.
  std::set<std::uint8_t> applied{kScriptProbeKey};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int round = 0;
  while (std::chrono::steady_clock::now() < end) {
    {
      auto g = manager.Lock();
      if (round % 7 == 0) g.SaveToFile(folder / "edited.kv");
      if (round % 11 == 0) g.LoadFromFile(folder / "edited.kv");
      if (round % 13 == 0) g.InitAll();
      if (round % 5 == 0) g.ApplyChange();  // may apply a set just loaded or cleared
    }
    if (round % 17 == 0) manager.SetJoySleep(static_cast<std::uint16_t>(5 + round % 10));
    {
      // The probes change together and are applied at once.
      auto g = manager.Lock();
      const auto key = static_cast<std::uint8_t>('A' + round % 25);
      MapProbes([&](int i) { return g.GetKey(i); }, key);
      g.ApplyChange();
      applied.insert(key);
    }
    ++round;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  manager.SetActive(false);

  const auto ticks = log.Ticks();
  std::size_t wholeSets = 0;
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    const auto& keys = ticks[t];
    if (keys.empty()) continue;  // a set cleared by InitAll was applied
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(kProbes)) << "tick " << t;
    for (std::uint8_t k : keys) ASSERT_EQ(k, keys[0]) << "tick " << t << " mixed two sets";
    EXPECT_EQ(applied.count(keys[0]), 1u) << "tick " << t << " played " << keys[0];
    ++wholeSets;
  }
  // Every round ends with the probes mapped, so the ticks did find them.
  EXPECT_GT(wholeSets, 0u);
  EXPECT_GT(round, 10);
  // After deactivation nothing is held.
  auto g = manager.Lock();
  for (int i = 0; i < kSlotCount; ++i) EXPECT_FALSE(g.ActiveSet().slot(i).rf_State) << i;
}

}  // namespace
}  // namespace kelvo
