#pragma once
// A KvOs that does nothing: every report and event succeeds and goes
// nowhere, sleeps return at once, the service manager and the devices never
// open. Benchmarks and fuzz targets derive from it and override only the
// hooks they watch or steer; the answers they only set are plain members.

#include <cstdint>

#include "kvlib/key_tables.h"
#include "kvlib/kv_os.h"

namespace kelvo::kv::testing {

class NullOs : public KvOs {
 public:
  Point cursor{0, 0};
  ScreenSize screen{1920, 1080};

  int deviceControl(KV_HANDLE, const uint8_t (&)[16]) override { return 1; }
  void sleep(uint32_t) override {}
  void keyEvent(uint8_t, uint8_t, uint32_t) override {}
  void mouseEvent(uint32_t, int32_t, int32_t, int32_t) override {}
  void keyMessage(void*, bool, uint32_t, uint32_t, uint32_t) override {}
  void messageBox(const char*, const char*) override {}
  bool keyToggled(uint8_t) override { return false; }
  Point cursorPosition() override { return cursor; }
  ScreenSize screenSize() override { return screen; }
  uint32_t mapVirtualKey(uint8_t vk) override { return ScanCodeOfVirtualKey(vk); }

  KV_HANDLE openServiceManager() override { return nullptr; }
  CreateResult createService(KV_HANDLE, const char*, const char*, KV_HANDLE*) override { return CreateResult::failed; }
  KV_HANDLE openService(KV_HANDLE, const char*) override { return nullptr; }
  StartResult startService(KV_HANDLE) override { return StartResult::failed; }
  void stopService(KV_HANDLE) override {}
  void deleteService(KV_HANDLE) override {}
  void closeServiceHandle(KV_HANDLE) override {}
  KV_HANDLE openDevice(const char*) override { return nullptr; }
  void closeDevice(KV_HANDLE) override {}
  bool hostProgramFolder(char*, uint32_t) override { return false; }

 protected:
  // Used through a derived class, never deleted through KvOs.
  ~NullOs() = default;
};

}  // namespace kelvo::kv::testing
