// Our xinput1_3.dll with a pad under Wine: a game folder holds the module and
// a kv360.ini, the pad is the fixture's wired 360 pad inside Wine's bus
// driver (run-with-pad), and XInputGetState must give what the file maps,
// exactly nothing at rest, "not connected" while the pad is unplugged and the
// state again after it is plugged back in. XInputSetState reaches the pad's
// motors.

#include <gtest/gtest.h>

#include <windows.h>
// windows.h first: xinput.h needs its types.
#include <xinput.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include "tests/platform/temp_folder.h"
#include "tests/winepad/wine_pad_control_win32.h"

namespace {

using kelvo::test::TWinePad;
using kelvo::test::TWinePadInput;
using kelvo::testing::TempFolder;
using namespace std::chrono_literals;

using GetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
using SetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_VIBRATION*);

std::filesystem::path BuiltModule() {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(std::wstring(self, n)).parent_path() / L"x64" / L"xinput1_3.dll";
}

// The 360 page's file: each 360 control driven by the input of the same
// meaning (button numbers as the device numbers an Xbox-style pad: A 1, B 2,
// X 3, Y 4, LB 5, RB 6, Back 7, Start 8, sticks 9 and 10), the hat's left
// and right stored crosswise as the page stores them, and the triggers
// following stick directions (a pad's triggers are no input of the file).
const wchar_t* const kMapping =
    L"[360]\r\n"
    L"A=17\r\nB=18\r\nX=19\r\nY=20\r\nLB=21\r\nRB=22\r\n7=23\r\n8=24\r\n9=25\r\n10=26\r\n"
    L"Pov上=9\r\nPov下=13\r\nPov右=15\r\nPov左=11\r\n"
    L"l up=1\r\nl down=2\r\nl left=3\r\nl right=4\r\n"
    L"r up=7\r\nr down=8\r\nr left=5\r\nr right=6\r\n"
    L"L=2\r\nR=7\r\n";

void WriteUtf16(const std::filesystem::path& file, const std::wstring& text) {
  std::ofstream out(file, std::ios::binary);
  out.write("\xFF\xFE", 2);
  out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
}

class WinePadXInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pad.Ok()) << "run under tests/winepad/run-with-pad";
    pad.Rest();
    const auto game = folder.path() / L"Game";
    std::filesystem::create_directories(game);
    WriteUtf16(game / L"kv360.ini", kMapping);
    ASSERT_TRUE(CopyFileW(BuiltModule().c_str(), (game / L"xinput1_3.dll").c_str(), FALSE)) << BuiltModule();
    module_ = LoadLibraryW((game / L"xinput1_3.dll").c_str());
    ASSERT_NE(module_, nullptr) << GetLastError();
    ASSERT_EQ(GetProcAddress(module_, "XInputGetStateEx"), nullptr) << "not our module";
    getState = reinterpret_cast<GetStateFn>(reinterpret_cast<void*>(GetProcAddress(module_, "XInputGetState")));
    getStateEx = reinterpret_cast<GetStateFn>(reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(100))));
    setState = reinterpret_cast<SetStateFn>(reinterpret_cast<void*>(GetProcAddress(module_, "XInputSetState")));
    ASSERT_TRUE(getState && getStateEx && setState);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    pad.Rest();
  }

  // Polls until `done` holds for the state the module gives (the pad's input
  // travels through Wine's bus driver and HID stack first).
  ::testing::AssertionResult Eventually(const std::function<bool(DWORD, const XINPUT_GAMEPAD&)>& done,
                                        std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    DWORD r = 0;
    XINPUT_STATE s{};
    do {
      s = {};
      r = getState(0, &s);
      if (done(r, s.Gamepad)) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < end);
    return ::testing::AssertionFailure() << "result " << r << ", buttons 0x" << std::hex << s.Gamepad.wButtons
                                         << std::dec << ", triggers " << int{s.Gamepad.bLeftTrigger} << "/"
                                         << int{s.Gamepad.bRightTrigger} << ", left " << s.Gamepad.sThumbLX << ","
                                         << s.Gamepad.sThumbLY << ", right " << s.Gamepad.sThumbRX << ","
                                         << s.Gamepad.sThumbRY;
  }

  // The pad is connected and read: Wine's HID stack starts the device when
  // a reader opens it, and only changes after that reach a reader.
  void WaitConnected() {
    ASSERT_TRUE(pad.WaitReady(true, 60s)) << "the fixture's pad never reached Wine's bus driver";
    ASSERT_TRUE(Eventually([](DWORD r, const XINPUT_GAMEPAD&) { return r == ERROR_SUCCESS; }, 30s));
    std::this_thread::sleep_for(300ms);
  }

  static bool AtRest(DWORD r, const XINPUT_GAMEPAD& g) {
    return r == ERROR_SUCCESS && g.wButtons == 0 && g.bLeftTrigger == 0 && g.bRightTrigger == 0 && g.sThumbLX == 0 &&
           g.sThumbLY == 0 && g.sThumbRX == 0 && g.sThumbRY == 0;
  }

  // Untouched, with the sticks a little off centre inside the dead zone:
  // exactly nothing, and it stays so.
  void ExpectQuietInsideTheDeadZone() {
    pad.Set(TWinePadInput{}.Axis(TWinePadInput::kLeftX, -1200).Axis(TWinePadInput::kLeftY, 900));
    EXPECT_TRUE(Eventually(AtRest));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(Eventually(AtRest, 10ms));
  }

  // A row: the pad's input, and what the game must read.
  struct Row {
    const char* what;
    TWinePadInput in;
    std::function<bool(const XINPUT_GAMEPAD&)> reads;
  };
  enum class Ordinal100 { Unasked, AlsoAsked };

  // Each row's input read as it says, and at rest again after it; ordinal
  // 100, which many games use, gives the same report when asked.
  void ExpectRows(std::initializer_list<Row> rows, Ordinal100 ordinal100) {
    for (const Row& row : rows) {
      pad.Set(row.in);
      EXPECT_TRUE(Eventually([&](DWORD r, const XINPUT_GAMEPAD& g) { return r == ERROR_SUCCESS && row.reads(g); }))
          << row.what;
      if (ordinal100 == Ordinal100::AlsoAsked) {
        XINPUT_STATE ex{};
        EXPECT_EQ(getStateEx(0, &ex), DWORD{ERROR_SUCCESS}) << row.what;
        EXPECT_TRUE(row.reads(ex.Gamepad)) << row.what << " through ordinal 100";
      }
      pad.Rest();
      EXPECT_TRUE(Eventually(AtRest)) << "released after " << row.what;
    }
  }

  TempFolder folder;
  TWinePad pad;
  HMODULE module_ = nullptr;
  GetStateFn getState = nullptr;
  GetStateFn getStateEx = nullptr;
  SetStateFn setState = nullptr;
};

TEST_F(WinePadXInput, MappedControlsZeroAtRestUnplugAndReplug) {
  WaitConnected();
  ExpectQuietInsideTheDeadZone();
  ExpectRows(
      {
          {"A and RB", TWinePadInput{}.Button(TWinePadInput::kA).Button(TWinePadInput::kRB),
           [](const XINPUT_GAMEPAD& g) { return g.wButtons == (XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_RIGHT_SHOULDER); }},
          {"Y, Back, right stick click",
           TWinePadInput{}.Button(TWinePadInput::kY).Button(TWinePadInput::kBack).Button(TWinePadInput::kRightStick),
           [](const XINPUT_GAMEPAD& g) {
             return g.wButtons == (XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_RIGHT_THUMB);
           }},
          {"left stick full up", TWinePadInput{}.Axis(TWinePadInput::kLeftY, -32768),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbLY == 32767 && g.sThumbLX == 0 && g.bLeftTrigger == 0; }},
          {"left stick full down, the left trigger follows it", TWinePadInput{}.Axis(TWinePadInput::kLeftY, 32767),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbLY <= -32767 && g.bLeftTrigger == 255; }},
          {"right stick full right", TWinePadInput{}.Axis(TWinePadInput::kRightX, 32767),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbRX == 32767 && g.sThumbRY == 0 && g.bRightTrigger == 0; }},
          {"right stick full up, the right trigger follows it", TWinePadInput{}.Axis(TWinePadInput::kRightY, -32768),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbRY == 32767 && g.sThumbRX == 0 && g.bRightTrigger == 255; }},
          {"both pad triggers pulled: no 360 control moves (they are no input of the file)",
           TWinePadInput{}.Axis(TWinePadInput::kLeftTrigger, 32767).Axis(TWinePadInput::kRightTrigger, 32767),
           [](const XINPUT_GAMEPAD& g) {
             return g.wButtons == 0 && g.sThumbRX == 0 && g.sThumbRY == 0 && g.bLeftTrigger == 0 &&
                    g.bRightTrigger == 0;
           }},
          {"d-pad up-right",
           [] {
             TWinePadInput in;
             in.hat = TWinePadInput::kHatUp | TWinePadInput::kHatRight;
             return in;
           }(),
           [](const XINPUT_GAMEPAD& g) { return g.wButtons == (XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_RIGHT); }},
      },
      Ordinal100::AlsoAsked);

  // Unplugged: no controller. Plugged back in: read again.
  pad.Unplug();
  EXPECT_TRUE(Eventually([](DWORD r, const XINPUT_GAMEPAD&) { return r == ERROR_DEVICE_NOT_CONNECTED; }, 10s));
  pad.Rest();
  WaitConnected();
  EXPECT_TRUE(Eventually(AtRest));
  pad.Set(TWinePadInput{}.Button(TWinePadInput::kB));
  EXPECT_TRUE(Eventually(
      [](DWORD r, const XINPUT_GAMEPAD& g) { return r == ERROR_SUCCESS && g.wButtons == XINPUT_GAMEPAD_B; }));
}

// A plain USB pad, which the module reads through DirectInput (exclusive
// access tied to the game's window): exactly nothing at rest, where
// DirectInput reports the middle of the axis range, and the sticks by
// meaning (the right stick on Z and Rz). Run with KELVO_WINE_PAD_KIND=plain.
TEST_F(WinePadXInput, PlainPadThroughDirectInput) {
  ASSERT_TRUE(kelvo::test::PlainWinePad()) << "run with KELVO_WINE_PAD_KIND=plain";
  // The game's window, before the game first asks for the state.
  HWND window = CreateWindowExW(0, L"STATIC", L"game", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  WaitConnected();
  ExpectQuietInsideTheDeadZone();
  ExpectRows(
      {
          {"button 1", TWinePadInput{}.Button(0),
           [](const XINPUT_GAMEPAD& g) { return g.wButtons == XINPUT_GAMEPAD_A; }},
          {"left stick full up", TWinePadInput{}.Axis(TWinePadInput::kLeftY, -32768),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbLY == 32767 && g.sThumbLX == 0; }},
          {"right stick full right", TWinePadInput{}.Axis(TWinePadInput::kPlainRightX, 32767),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbRX == 32767 && g.sThumbRY == 0; }},
          {"right stick full up, the right trigger follows it",
           TWinePadInput{}.Axis(TWinePadInput::kPlainRightY, -32768),
           [](const XINPUT_GAMEPAD& g) { return g.sThumbRY == 32767 && g.bRightTrigger == 255; }},
      },
      Ordinal100::Unasked);
  DestroyWindow(window);
}

// XInputSetState reaches the pad's motors through our module, the device
// and the system's XInput (Wine's bus driver turns it into SDL's rumble).
TEST_F(WinePadXInput, SetStateRumblesThePad) {
  WaitConnected();
  auto waitRumble = [&](unsigned low, unsigned high) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    kelvo::test::TWinePadStatus s;
    do {
      s = pad.Status();
      const auto closeTo = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 700; };
      if (s.rumbles > 0 && closeTo(s.low, low) && closeTo(s.high, high)) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < end);
    return ::testing::AssertionFailure() << s.rumbles << " rumbles, the last " << s.low << "/" << s.high;
  };
  XINPUT_VIBRATION on{30000, 20000};
  EXPECT_EQ(setState(0, &on), DWORD{ERROR_SUCCESS});
  EXPECT_TRUE(waitRumble(30000, 20000));
  XINPUT_VIBRATION off{0, 0};
  EXPECT_EQ(setState(0, &off), DWORD{ERROR_SUCCESS});
  EXPECT_TRUE(waitRumble(0, 0));
  XINPUT_VIBRATION other{0, 0};
  EXPECT_EQ(setState(1, &other), DWORD{ERROR_DEVICE_NOT_CONNECTED});
}

}  // namespace
