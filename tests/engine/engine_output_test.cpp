// The key player, the mouse records and the KV binding's enable sequence.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/output/key_mouse.h"
#include "engine/output/key_player.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

class RecordingOutput final : public TOutput {
 public:
  void SendMsVirtualSingleKey(std::uint8_t vk, bool up) override {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %s", vk, up ? "up" : "down");
    events.emplace_back(text);
  }
  void SendMouseKey(const R_MouseAction& a) override { actions.push_back(a); }
  void SendMouseMove(const VK_SENDKEY& m) override { moves.push_back(m); }
  std::vector<std::string> events;
  std::vector<R_MouseAction> actions;
  std::vector<VK_SENDKEY> moves;
};

struct KeyCase {
  std::uint16_t word;
  TControlType type;
  std::vector<std::string> expected;
};

TEST(PlayKey, ModifiersInTableOrderAroundTheKey) {
  const KeyCase cases[] = {
      {0x2041, TControlType::ctDown, {"A0 down", "41 down"}},
      {0x2041, TControlType::ctUp, {"41 up", "A0 up"}},
      {0x7041, TControlType::ctOnce, {"A3 down", "A1 down", "41 down", "41 up", "A1 up", "A3 up"}},
      {0x1041, TControlType::ctOnce, {"41 down", "41 up"}},
      {0xE061, TControlType::ctDown, {"A2 down", "A0 down", "A4 down", "61 down"}},
  };
  for (const auto& c : cases) {
    RecordingOutput out;
    PlayKey(out, c.word, c.type);
    EXPECT_EQ(out.events, c.expected) << std::hex << c.word;
  }
}

TEST(MouseControl, ClickRecordsPerControlType) {
  struct Case {
    std::uint16_t id;
    TControlType type;
    std::uint16_t buttonType, flags;
  } cases[] = {
      {1, TControlType::ctDown, 0, 0x0004}, {1, TControlType::ctUp, 0, 0x0008}, {1, TControlType::ctOnce, 1, 0x0002},
      {0, TControlType::ctDown, 0, 0x0001}, {2, TControlType::ctUp, 0, 0x0020}, {9, TControlType::ctUp, 0, 0x0000},
  };
  for (const auto& c : cases) {
    RecordingOutput out;
    TMouseControl::MouseClick(out, c.id, c.type);
    ASSERT_EQ(out.actions.size(), 1u);
    EXPECT_EQ(out.actions[0].wType, 1);
    EXPECT_EQ(out.actions[0].Button.ButtonType, c.buttonType);
    EXPECT_EQ(out.actions[0].Button.ButtonFlags, c.flags) << c.id;
  }
  RecordingOutput out;
  TMouseControl::MouseMove(out, -3, 7);
  TMouseControl::MouseWheel(out, -2);
  ASSERT_EQ(out.moves.size(), 1u);
  EXPECT_EQ(out.moves[0].MouRecord.LastX, -3);
  EXPECT_EQ(out.moves[0].MouRecord.LastY, 7);
  EXPECT_EQ(out.moves[0].MouRecord.Flagsx, 0);
  EXPECT_EQ(out.actions.at(0).wType, 2);
  EXPECT_EQ(out.actions.at(0).Wheel.WheelCount, -2);
}

// A fake KV library: its exports record every call. The log is global
// because the exports are plain C functions.
std::vector<std::string> g_calls;
int g_setupResult = 1, g_keyboardOpen = 1, g_mouseOpen = 1;
KV_HANDLE const kService = reinterpret_cast<KV_HANDLE>(0x51);
KV_HANDLE const kKeyboard = reinterpret_cast<KV_HANDLE>(0x4B);
KV_HANDLE const kMouse = reinterpret_cast<KV_HANDLE>(0x4D);

std::string Handle(KV_HANDLE h) { return std::to_string(reinterpret_cast<std::uintptr_t>(h)); }

int KV_CALL FakeSetup(const char* path, KV_HANDLE* service) {
  g_calls.push_back(std::string("setup ") + std::filesystem::path(path).filename().string());
  if (g_setupResult > 0) *service = kService;
  return g_setupResult;
}
int KV_CALL FakeRemove(KV_HANDLE service) {
  g_calls.push_back("remove " + Handle(service));
  return 1;
}
int KV_CALL FakeOpen(const char* name, KV_HANDLE* device) {
  const bool keyboard = std::string(name) == KV_KEYBOARD_DEVICE;
  g_calls.push_back(std::string("open ") + (keyboard ? "keyboard" : "mouse"));
  const int result = keyboard ? g_keyboardOpen : g_mouseOpen;
  if (result > 0) *device = keyboard ? kKeyboard : kMouse;
  return result;
}
int KV_CALL FakeClose(KV_HANDLE device) {
  g_calls.push_back("close " + Handle(device));
  return 1;
}
int KV_CALL FakeSendKey(KV_HANDLE device, std::uint32_t vk, std::uint32_t release) {
  g_calls.push_back("key " + Handle(device) + " " + std::to_string(vk) + " " + std::to_string(release));
  return 1;
}
int KV_CALL FakeMouseAction(KV_HANDLE device, const R_MouseAction* a) {
  g_calls.push_back("mouse " + Handle(device) + " " + std::to_string(a->Button.ButtonFlags));
  return 1;
}
int KV_CALL FakeMouseMove(KV_HANDLE device, const VK_SENDKEY* m) {
  g_calls.push_back("move " + Handle(device) + " " + std::to_string(m->MouRecord.LastX));
  return 1;
}
int KV_CALL FakeSetKb(std::int32_t type) {
  g_calls.push_back("kbtype " + std::to_string(type));
  return 1;
}
int KV_CALL FakeSetMu(std::int32_t type) {
  g_calls.push_back("mutype " + std::to_string(type));
  return 1;
}

class FakeLibrary final : public platform::DynamicLibrary {
 public:
  explicit FakeLibrary(std::map<std::string, void*> exports) : exports_(std::move(exports)) {}
  void* Symbol(const char* name) const override {
    auto it = exports_.find(name);
    return it == exports_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, void*> exports_;
};

template <typename Fn>
void* Address(Fn fn) {
  return reinterpret_cast<void*>(fn);
}

std::map<std::string, void*> FullExports() {
  return {{"KmdDriverSetup", Address(&FakeSetup)},
          {"KmdDriverRemove", Address(&FakeRemove)},
          {"DriverDeviceOpen", Address(&FakeOpen)},
          {"DriverDeviceClose", Address(&FakeClose)},
          {"VKSendMsVirtualKeySingle_KB", Address(&FakeSendKey)},
          {"VKSendKeyAction_MU", Address(&FakeMouseAction)},
          {"VKSendKeyEx_MU", Address(&FakeMouseMove)},
          {"SetKbMakeType", Address(&FakeSetKb)},
          {"SetMuMakeType", Address(&FakeSetMu)}};
}

struct EnableCase {
  std::string name;
  std::vector<std::string> missing;  // exports the library lacks
  int setup, keyboard, mouse;
  bool enabled, systemInput;
  std::vector<std::string> reports;
  std::vector<std::string> calls;  // enable sequence, one send of each kind, then destruction
};

class KeyMouseEnable : public ::testing::TestWithParam<EnableCase> {};

TEST_P(KeyMouseEnable, SequenceReportsAndRoute) {
  const EnableCase& c = GetParam();
  g_calls.clear();
  g_setupResult = c.setup;
  g_keyboardOpen = c.keyboard;
  g_mouseOpen = c.mouse;
  auto exports = FullExports();
  for (const auto& name : c.missing) exports.erase(name);
  std::vector<std::string> reports;
  {
    TKeyMouse km;
    km.OnMessage = [&](std::string_view text) { reports.emplace_back(text); };
    EXPECT_EQ(km.Enable(std::make_unique<FakeLibrary>(exports), "/opt/kelvo", true), c.enabled);
    EXPECT_EQ(km.Enabled(), c.enabled);
    EXPECT_EQ(km.UsesSystemInput(), c.systemInput);
    km.SendMsVirtualSingleKey(0x41, true);
    R_MouseAction action{};
    action.wType = 1;
    action.Button.ButtonFlags = 4;
    km.SendMouseKey(action);
    VK_SENDKEY move{};
    move.MouRecord.LastX = -2;
    km.SendMouseMove(move);
  }
  EXPECT_EQ(reports, c.reports);
  EXPECT_EQ(g_calls, c.calls);
}

const std::vector<std::string> kSends{"key 75 65 1", "mouse 77 4", "move 77 -2"};
const std::vector<std::string> kFallbackSends{"kbtype 1", "mutype 1", "key 0 65 1", "mouse 0 4", "move 0 -2"};

std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const EnableCase kEnableCases[] = {
    {"driver_route",
     {},
     1,
     1,
     1,
     true,
     false,
     {},
     Cat(Cat({"setup KV64.sys", "open keyboard", "open mouse"}, kSends), {"close 77", "close 75", "remove 81"})},
    {"no_setup_export_falls_back", {"KmdDriverSetup"}, 1, 1, 1, true, true, {"Driver:缺少驱动程序"}, kFallbackSends},
    {"setup_fails_falls_back",
     {},
     0,
     1,
     1,
     true,
     true,
     {"Driver:安装驱动出错"},
     Cat({"setup KV64.sys"}, kFallbackSends)},
    {"keyboard_fails_falls_back",
     {},
     1,
     0,
     1,
     true,
     true,
     {"Driver:打开键盘错误"},
     Cat(Cat({"setup KV64.sys", "open keyboard"}, kFallbackSends), {"remove 81"})},
    {"mouse_fails_falls_back",
     {},
     1,
     1,
     0,
     true,
     true,
     {"Driver:打开鼠标错误"},
     {"setup KV64.sys", "open keyboard", "open mouse", "kbtype 1", "mutype 1", "key 75 65 1", "mouse 0 4", "move 0 -2",
      "close 75", "remove 81"}},
    {"no_fallback_without_make_type_exports",
     {"SetKbMakeType"},
     0,
     1,
     1,
     false,
     false,
     {"Driver:安装驱动出错"},
     {"setup KV64.sys"}},
    {"missing_linked_function_is_a_load_failure", {"DriverDeviceClose"}, 1, 1, 1, false, false, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Engine, KeyMouseEnable, ::testing::ValuesIn(kEnableCases),
                         [](const auto& p) { return p.param.name; });

TEST(KeyMouse, DriverFileFollowsTheSystemNotTheProgram) {
  EXPECT_EQ(KvDriverFileName(true), "KV64.sys");
  EXPECT_EQ(KvDriverFileName(false), "KV.sys");
  g_calls.clear();
  g_setupResult = 1;
  g_keyboardOpen = g_mouseOpen = 1;
  TKeyMouse km;
  km.Enable(std::make_unique<FakeLibrary>(FullExports()), "/opt/kelvo", false);
  EXPECT_EQ(g_calls.at(0), "setup KV.sys");
}

TEST(KeyMouse, MissingOrUnloadableLibraryStaysSilentAndDisabled) {
  // No library in the program folder, or a file of its name that is no
  // library: the binding stays off without a word, and its sends are
  // harmless. (A library that loads but lacks
  // a linked function is the last case of the enable table: nothing of it is
  // called.)
  TempFolder folder;
  WriteBytes(folder / "junk" / KvLibraryFileName(), "MZ but not a library");
  for (const char* name : {"empty", "junk"}) {
    TKeyMouse km;
    std::vector<std::string> reports;
    km.OnMessage = [&](std::string_view text) { reports.emplace_back(text); };
    EXPECT_FALSE(km.Enable(folder / name)) << name;
    EXPECT_FALSE(km.Enabled()) << name;
    EXPECT_FALSE(km.UsesSystemInput()) << name;
    km.SendMsVirtualSingleKey(0x41, false);
    km.SendMouseKey(R_MouseAction{});
    km.SendMouseMove(VK_SENDKEY{});
    EXPECT_EQ(reports, std::vector<std::string>{}) << name;
  }
}

}  // namespace
}  // namespace kelvo
