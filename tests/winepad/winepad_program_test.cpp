// kelvo.exe with a pad under Wine, end to end: the fixture's wired 360 pad
// in Wine's bus driver, the program's controller check and device, the
// engine, KV.dll and keybd_event. The keys are seen by a low-level keyboard
// hook of this program (Wine keeps keybd_event inside its own desktop); the
// main window's model picture is read from the screen.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/script/records.h"
#include "engine/script/script_codec.h"
#include "tests/platform/temp_folder.h"
#include "tests/winepad/wine_pad_control_win32.h"

namespace {

namespace fs = std::filesystem;
using kelvo::test::TWinePad;
using kelvo::test::TWinePadInput;
using kelvo::testing::TempFolder;
using namespace std::chrono_literals;

struct KeyEvent {
  DWORD vk;
  bool up;
  bool operator==(const KeyEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeyEvent& e) { return out << (e.up ? "-" : "+") << e.vk; }

// Every key event of the desktop, through WH_KEYBOARD_LL on a thread of its
// own with a message loop (Wine calls the hook through it).
class KeyHook final {
 public:
  KeyHook() {
    thread_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
  }
  ~KeyHook() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  bool Ok() const { return hook_ != nullptr; }

  std::vector<KeyEvent> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  // Waits until `count` events were seen.
  bool WaitFor(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return events_.size() >= count; });
  }

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && self_ != nullptr) {
      const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
      const bool up = wp == WM_KEYUP || wp == WM_SYSKEYUP;
      std::lock_guard lock(self_->mutex_);
      self_->events_.push_back({k->vkCode, up});
      self_->changed_.notify_all();
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }

  void Run() {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
    self_ = this;
    hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &Proc, GetModuleHandleW(nullptr), 0);
    {
      std::lock_guard lock(mutex_);
      threadId_ = GetCurrentThreadId();
      started_ = true;
    }
    changed_.notify_all();
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    self_ = nullptr;
  }

  static inline KeyHook* self_ = nullptr;
  std::thread thread_;
  DWORD threadId_ = 0;
  HHOOK hook_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  std::vector<KeyEvent> events_;
};

fs::path OwnFolder() {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(std::wstring(self, n)).parent_path();
}

// The program folder as a user unpacks it: everything of the build's bin
// folder but the test programs.
void CopyProgramFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    const std::wstring name = entry.path().filename().wstring();
    if (name.rfind(L"test_", 0) == 0 || name.find(L"_shots") != std::wstring::npos || name == L"script") continue;
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
  }
}

void MapKey(kelvo::R_Virtual& slot, std::uint16_t vk) {
  slot.rf_Len = 1;
  slot.rf_List[0].rf_Kind = static_cast<std::uint8_t>(kelvo::TActionKind::akKey);
  slot.rf_List[0].rf_Param = vk;
}

// The script a first start loads (script/default.kv): button 1 (A) J,
// button 5 (LB) Q with vibration, left stick up W, right stick up F3, right
// stick right L,
// the hat's up the arrow key.
void WriteScript(const fs::path& folder) {
  auto data = std::make_unique<kelvo::TScriptData>();
  data->interval = 20;
  data->mouseDistance = 10;
  MapKey(data->record.slot(16), 'J');
  MapKey(data->record.slot(20), 'Q');
  data->record.slot(20).rf_FBB = 1;
  MapKey(data->record.slot(0), 'W');
  MapKey(data->record.slot(6), VK_F3);
  MapKey(data->record.slot(5), 'L');
  MapKey(data->record.slot(8), VK_UP);
  fs::create_directories(folder / "script");
  ASSERT_TRUE(static_cast<bool>(kelvo::WriteScriptFile(folder / "script" / "default.kv", *data)));
}

struct WindowSearch {
  DWORD pid;
  HWND found;
};

HWND MainWindowOf(DWORD pid) {
  WindowSearch s{pid, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* search = reinterpret_cast<WindowSearch*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        RECT r{};
        if (owner != search->pid || !IsWindowVisible(hwnd) || !GetClientRect(hwnd, &r)) return TRUE;
        if (r.right - r.left != 759 || r.bottom - r.top != 577) return TRUE;
        search->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The pixels of the model picture's place in the main window (331 by 247 at
// 34, 64), as the screen shows them.
std::vector<std::uint32_t> PicturePixels(HWND window) {
  POINT origin{34, 64};
  ClientToScreen(window, &origin);
  constexpr int w = 331, h = 247;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  GetDIBits(memory, bitmap, 0, h, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Share of pixels that differ between two pictures of the same place.
double Difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differ += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
  return a.empty() ? 0.0 : static_cast<double>(differ) / static_cast<double>(a.size());
}

class Program final {
 public:
  explicit Program(const fs::path& folder) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    std::wstring command = L"\"" + (folder / L"kelvo.exe").wstring() + L"\"";
    ok_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi_) !=
          FALSE;
  }
  ~Program() {
    if (!ok_) return;
    if (HWND w = MainWindowOf(pi_.dwProcessId)) PostMessageW(w, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi_.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  bool Ok() const { return ok_; }
  HWND WaitForMainWindow(std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (HWND w = MainWindowOf(pi_.dwProcessId)) return w;
      std::this_thread::sleep_for(100ms);
    }
    return nullptr;
  }

 private:
  PROCESS_INFORMATION pi_{};
  bool ok_ = false;
};

// Waits until the picture's place shows something else than `before` (or,
// with `same`, the same again).
bool WaitForPicture(HWND window, const std::vector<std::uint32_t>& before, bool same, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    const double d = Difference(PicturePixels(window), before);
    if (same ? d < 0.01 : d > 0.2) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST(WinePadProgram, PadInputBecomesKeysAndLosingThePadReleasesThem) {
  TWinePad pad;
  ASSERT_TRUE(pad.Ok()) << "run under tests/winepad/run-with-pad";
  TempFolder folder;
  CopyProgramFolder(OwnFolder(), folder.path());
  WriteScript(folder.path());
  KeyHook keys;
  ASSERT_TRUE(keys.Ok()) << GetLastError();

  // The program starts without a pad: its window shows no model picture.
  pad.Unplug();
  ASSERT_TRUE(pad.WaitReady(false, 30s));
  Program kelvo(folder.path());
  ASSERT_TRUE(kelvo.Ok()) << GetLastError();
  const HWND window = kelvo.WaitForMainWindow(90s);
  ASSERT_NE(window, nullptr) << "no main window";
  std::this_thread::sleep_for(2s);  // painted
  const std::vector<std::uint32_t> without = PicturePixels(window);

  // Plugged in: the controller check finds it within a second and shows the
  // model's picture; polling starts.
  pad.Rest();
  ASSERT_TRUE(pad.WaitReady(true, 60s));
  EXPECT_TRUE(WaitForPicture(window, without, false, 20s)) << "no model picture";
  // Wine's HID stack starts the pad when the program's reader opens it;
  // only changes after that reach a reader.
  std::this_thread::sleep_for(1500ms);

  // At rest (the sticks a little off centre, inside the dead zone): quiet.
  keys.Clear();
  pad.Set(TWinePadInput{}.Axis(TWinePadInput::kLeftX, -1500).Axis(TWinePadInput::kLeftY, 1200));
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(keys.Events(), std::vector<KeyEvent>{}) << "keys at rest";

  struct Row {
    const char* what;
    TWinePadInput in;
    DWORD vk;
  };
  // The 360 pad is read through XInput, by meaning; the plain pad through
  // DirectInput, its right stick on Z and Rz.
  const bool plain = kelvo::test::PlainWinePad();
  const int rightX = plain ? TWinePadInput::kPlainRightX : TWinePadInput::kRightX;
  const int rightY = plain ? TWinePadInput::kPlainRightY : TWinePadInput::kRightY;
  std::vector<Row> rows = {
      {"button 1", TWinePadInput{}.Button(TWinePadInput::kA), 'J'},
      {"button 5", TWinePadInput{}.Button(TWinePadInput::kLB), 'Q'},
      {"left stick up", TWinePadInput{}.Axis(TWinePadInput::kLeftY, -32768), 'W'},
      {"right stick up", TWinePadInput{}.Axis(rightY, -32768), VK_F3},
      {"right stick right", TWinePadInput{}.Axis(rightX, 32767), 'L'},
      {"d-pad up",
       [] {
         TWinePadInput in;
         in.hat = TWinePadInput::kHatUp;
         return in;
       }(),
       VK_UP},
  };
  // The 360 pad's triggers pulled: they are no stick, so no right-stick key.
  if (!plain) {
    rows.push_back({"both triggers",
                    TWinePadInput{}.Axis(TWinePadInput::kLeftTrigger, 32767).Axis(TWinePadInput::kRightTrigger, 32767),
                    0});
  }
  for (const Row& row : rows) {
    keys.Clear();
    pad.Set(row.in);
    if (row.vk == 0) {
      std::this_thread::sleep_for(1s);
      EXPECT_EQ(keys.Events(), std::vector<KeyEvent>{}) << row.what;
      pad.Rest();
      std::this_thread::sleep_for(500ms);
      EXPECT_EQ(keys.Events(), std::vector<KeyEvent>{}) << row.what;
      continue;
    }
    EXPECT_TRUE(keys.WaitFor(1, 5s)) << row.what << ": no key";
    std::this_thread::sleep_for(300ms);  // held: no repeat, nothing else
    pad.Rest();
    EXPECT_TRUE(keys.WaitFor(2, 5s)) << row.what << ": no release";
    std::this_thread::sleep_for(300ms);  // the release comes once
    EXPECT_EQ(keys.Events(), (std::vector<KeyEvent>{{row.vk, false}, {row.vk, true}})) << row.what;
  }

  // The 360 pad rumbles while button 5, whose slot has the vibration flag,
  // is held, and stops when it is released (Wine carries XInput's vibration
  // to the pad; the plain pad has no motors).
  if (!plain) {
    auto rumbleIs = [&](bool on) {
      const auto end = std::chrono::steady_clock::now() + 5s;
      while (std::chrono::steady_clock::now() < end) {
        const kelvo::test::TWinePadStatus st = pad.Status();
        if (st.rumbles > 0 && ((st.low > 0 && st.high > 0) == on) && (on || (st.low == 0 && st.high == 0))) return true;
        std::this_thread::sleep_for(20ms);
      }
      return false;
    };
    pad.Set(TWinePadInput{}.Button(TWinePadInput::kLB));
    EXPECT_TRUE(rumbleIs(true)) << "no rumble while the vibrating control is held";
    pad.Rest();
    EXPECT_TRUE(rumbleIs(false)) << "the rumble did not stop on release";
  }

  // Unplugged while A is held: the key is released, the picture goes.
  keys.Clear();
  pad.Set(TWinePadInput{}.Button(TWinePadInput::kA));
  EXPECT_TRUE(keys.WaitFor(1, 5s));
  pad.Unplug();
  EXPECT_TRUE(keys.WaitFor(2, 10s)) << "the held key stayed down";
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(keys.Events(), (std::vector<KeyEvent>{{'J', false}, {'J', true}}));
  EXPECT_TRUE(WaitForPicture(window, without, true, 10s)) << "the picture stayed";
}

}  // namespace
