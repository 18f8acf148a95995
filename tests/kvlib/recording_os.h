#pragma once
// A KvOs that records every report, call and sleep in order as short text
// lines, and answers from settings a test can change. Pacing is checked from
// the recorded sleeps, never by the clock.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "kvlib/key_tables.h"
#include "kvlib/kv_os.h"
#include "kvlib/kv_state.h"

namespace kelvo::kv::testing {

inline KV_HANDLE FakeHandle(uintptr_t value) { return reinterpret_cast<KV_HANDLE>(value); }

inline const KV_HANDLE kKeyboard = FakeHandle(0x1000);
inline const KV_HANDLE kMouse = FakeHandle(0x2000);

class RecordingOs final : public KvOs {
 public:
  // Answers.
  int deviceResult = 1;
  bool capsLock = false;
  bool numLock = false;
  Point cursor{0, 0};
  ScreenSize screen{1920, 1080};
  bool managerOpens = true;
  CreateResult createAnswer = CreateResult::created;
  bool openServiceWorks = true;
  StartResult startAnswer = StartResult::started;
  std::set<std::string> devices{KV_KEYBOARD_DEVICE, KV_MOUSE_DEVICE};
  std::string hostFolder = "C:\\Games\\";

  std::vector<std::string> calls;

  // The recorded lines that start with prefix.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }

  int deviceControl(KV_HANDLE device, const uint8_t (&r)[16]) override {
    char line[96];
    if (device == kMouse) {
      int16_t data = static_cast<int16_t>(r[6] | (r[7] << 8));
      int32_t x, y;
      std::memcpy(&x, r + 8, 4);
      std::memcpy(&y, r + 12, 4);
      std::snprintf(line, sizeof line, "mu abs=%d b=%04x d=%d x=%d y=%d", r[2] & 1, r[4] | (r[5] << 8), data, x, y);
    } else {
      bool zeros = true;
      for (int i = 4; i < 16; ++i) zeros = zeros && r[i] == 0;
      std::snprintf(line, sizeof line, "kb %02X/%d%s", r[0] | (r[1] << 8), r[2] | (r[3] << 8), zeros ? "" : " junk");
    }
    calls.emplace_back(line);
    return deviceResult;
  }
  void sleep(uint32_t ms) override { calls.push_back("sleep " + std::to_string(ms)); }
  void keyEvent(uint8_t vk, uint8_t scan, uint32_t flags) override {
    char line[64];
    std::snprintf(line, sizeof line, "keybd vk=%02X sc=%02X f=%u", vk, scan, flags);
    calls.emplace_back(line);
  }
  void mouseEvent(uint32_t flags, int32_t dx, int32_t dy, int32_t data) override {
    char line[80];
    std::snprintf(line, sizeof line, "mouse_event f=%04x x=%d y=%d d=%d", flags, dx, dy, data);
    calls.emplace_back(line);
  }
  void keyMessage(void*, bool post, uint32_t message, uint32_t wParam, uint32_t lParam) override {
    char line[64];
    std::snprintf(line, sizeof line, "%s %04x w=%02X l=%08X", post ? "post" : "send", message, wParam, lParam);
    calls.emplace_back(line);
  }
  void messageBox(const char* text, const char* caption) override {
    calls.push_back(std::string("box ") + caption + ": " + text);
  }
  bool keyToggled(uint8_t vk) override { return vk == 0x14 ? capsLock : vk == 0x90 ? numLock : false; }
  Point cursorPosition() override { return cursor; }
  ScreenSize screenSize() override { return screen; }
  uint32_t mapVirtualKey(uint8_t vk) override { return ScanCodeOfVirtualKey(vk); }

  KV_HANDLE openServiceManager() override {
    calls.push_back("open manager");
    return managerOpens ? FakeHandle(0x10) : nullptr;
  }
  CreateResult createService(KV_HANDLE, const char* name, const char* path, KV_HANDLE* service) override {
    calls.push_back(std::string("create ") + name + " " + path);
    if (createAnswer == CreateResult::created) *service = FakeHandle(0x20);
    return createAnswer;
  }
  KV_HANDLE openService(KV_HANDLE, const char* name) override {
    calls.push_back(std::string("open service ") + name);
    return openServiceWorks ? FakeHandle(0x20) : nullptr;
  }
  StartResult startService(KV_HANDLE) override {
    calls.push_back("start");
    return startAnswer;
  }
  void stopService(KV_HANDLE) override { calls.push_back("stop"); }
  void deleteService(KV_HANDLE) override { calls.push_back("delete"); }
  void closeServiceHandle(KV_HANDLE h) override {
    calls.push_back(h == FakeHandle(0x10) ? "close manager" : "close service");
  }
  KV_HANDLE openDevice(const char* name) override {
    calls.push_back(std::string("open device ") + name);
    if (devices.count(name) == 0) return nullptr;
    return std::strcmp(name, KV_KEYBOARD_DEVICE) == 0 ? kKeyboard : kMouse;
  }
  void closeDevice(KV_HANDLE device) override {
    calls.push_back(device == kKeyboard ? "close keyboard" : device == kMouse ? "close mouse" : "close other");
  }
  bool hostProgramFolder(char* buffer, uint32_t size) override {
    if (hostFolder.size() + 1 > size) return false;
    std::memcpy(buffer, hostFolder.c_str(), hostFolder.size() + 1);
    return true;
  }
};

// A state and a recording OS, with the devices of the caller-managed route.
struct Fixture {
  RecordingOs os;
  KvState state;
  KvContext kv{os, state};
};

}  // namespace kelvo::kv::testing
