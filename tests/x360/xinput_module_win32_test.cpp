// Our xinput1_3.dll as a game meets it: loaded with LoadLibraryW from a game
// folder that holds a kv360.ini, every export called. These machines have no
// controller, so every answer is the one for a pad that is not there.

#include <gtest/gtest.h>

#include <windows.h>
// windows.h first: xinput.h needs its types.
#include <xinput.h>

#include <filesystem>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

using GetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
using SetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_VIBRATION*);
using GetCapabilitiesFn = DWORD(WINAPI*)(DWORD, DWORD, XINPUT_CAPABILITIES*);
using EnableFn = void(WINAPI*)(BOOL);
using GetGuidsFn = DWORD(WINAPI*)(DWORD, GUID*, GUID*);
using GetBatteryFn = DWORD(WINAPI*)(DWORD, BYTE, XINPUT_BATTERY_INFORMATION*);
using GetKeystrokeFn = DWORD(WINAPI*)(DWORD, DWORD, XINPUT_KEYSTROKE*);

std::filesystem::path BuiltModule() {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(std::wstring(self, n)).parent_path() / L"x64" / L"xinput1_3.dll";
}

class XInputModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // A game folder as the deployment leaves it: the module and the settings.
    const auto game = folder / L"Game";
    WriteBytes(game / "kv360.ini",
               "\xFF\xFE[\0"
               "3\0"
               "6\0"
               "0\0"
               "]\0\r\0\n\0"
               "A\0=\0"
               "1\0"
               "9\0\r\0\n\0");
    ASSERT_TRUE(CopyFileW(BuiltModule().c_str(), (game / L"xinput1_3.dll").c_str(), FALSE)) << BuiltModule();
    module_ = LoadLibraryW((game / L"xinput1_3.dll").c_str());
    ASSERT_NE(module_, nullptr) << GetLastError();
    // Ours, not Wine's own XInput of the same name (the test runs with
    // WINEDLLOVERRIDES=xinput1_3=n; without it Wine substitutes its built-in
    // module and still names our file). Ours has no XInputGetStateEx by name.
    ASSERT_EQ(GetProcAddress(module_, "XInputGetStateEx"), nullptr) << "not our module";
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  template <class F>
  F Get(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

  TempFolder folder;
  HMODULE module_ = nullptr;
};

TEST_F(XInputModule, EveryExportAnswersForAPadThatIsNotThere) {
  const auto getState = Get<GetStateFn>("XInputGetState");
  const auto setState = Get<SetStateFn>("XInputSetState");
  const auto getCaps = Get<GetCapabilitiesFn>("XInputGetCapabilities");
  const auto enable = Get<EnableFn>("XInputEnable");
  const auto getGuids = Get<GetGuidsFn>("XInputGetDSoundAudioDeviceGuids");
  const auto getBattery = Get<GetBatteryFn>("XInputGetBatteryInformation");
  const auto getKeystroke = Get<GetKeystrokeFn>("XInputGetKeystroke");
  // Many games reach the state with the guide button by number only.
  const auto getStateEx = Get<GetStateFn>(MAKEINTRESOURCEA(100));
  ASSERT_TRUE(getState && setState && getCaps && enable && getGuids && getBattery && getKeystroke && getStateEx);

  for (DWORD user = 0; user < 4; ++user) {
    XINPUT_STATE state{};
    state.dwPacketNumber = 77;
    EXPECT_EQ(getState(user, &state), ERROR_DEVICE_NOT_CONNECTED) << user;
    EXPECT_EQ(state.dwPacketNumber, 77u);  // untouched
    EXPECT_EQ(getStateEx(user, &state), ERROR_DEVICE_NOT_CONNECTED) << user;
    XINPUT_VIBRATION vibration{65535, 65535};
    EXPECT_EQ(setState(user, &vibration), ERROR_DEVICE_NOT_CONNECTED) << user;
    XINPUT_CAPABILITIES caps{};
    EXPECT_EQ(getCaps(user, 0, &caps), ERROR_DEVICE_NOT_CONNECTED) << user;
    EXPECT_EQ(getCaps(user, XINPUT_FLAG_GAMEPAD, &caps), ERROR_DEVICE_NOT_CONNECTED) << user;
    GUID render{}, capture{};
    EXPECT_EQ(getGuids(user, &render, &capture), ERROR_DEVICE_NOT_CONNECTED) << user;
    XINPUT_BATTERY_INFORMATION battery{};
    EXPECT_EQ(getBattery(user, BATTERY_DEVTYPE_GAMEPAD, &battery), ERROR_DEVICE_NOT_CONNECTED) << user;
    XINPUT_KEYSTROKE keystroke{};
    EXPECT_EQ(getKeystroke(user, 0, &keystroke), ERROR_DEVICE_NOT_CONNECTED) << user;
  }
  XINPUT_KEYSTROKE keystroke{};
  EXPECT_EQ(getKeystroke(XUSER_INDEX_ANY, 0, &keystroke), ERROR_DEVICE_NOT_CONNECTED);

  // What is not a user, or not a place to answer into, is a bad argument.
  XINPUT_STATE state{};
  EXPECT_EQ(getState(4, &state), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(getState(0, nullptr), ERROR_BAD_ARGUMENTS);
  XINPUT_CAPABILITIES caps{};
  EXPECT_EQ(getCaps(0, 2, &caps), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(getCaps(0, 0, nullptr), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(setState(0, nullptr), ERROR_BAD_ARGUMENTS);

  // Switching off and on changes nothing for an absent pad and never fails.
  enable(FALSE);
  EXPECT_EQ(getState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
  enable(TRUE);
  EXPECT_EQ(getState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(XInputModule, ManyCallsInARowStayAnswered) {
  // A game polls every frame; the module opens no thread and retries the
  // device at its own pace, so a burst of calls costs nothing and changes
  // nothing.
  const auto getState = Get<GetStateFn>("XInputGetState");
  ASSERT_NE(getState, nullptr);
  XINPUT_STATE state{};
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(getState(0, &state), ERROR_DEVICE_NOT_CONNECTED) << i;
}

}  // namespace
