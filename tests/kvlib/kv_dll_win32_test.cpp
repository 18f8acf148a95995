// KV.dll as a program meets it under Windows (run under Wine): loaded by
// path, every export found by name, the driver route failing cleanly on a
// machine without the driver.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "kvlib/kv_api.h"

namespace {

const char* const kExports[] = {
#include "kvlib_exports.inc"
};

class KvDll : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::wstring folder(path, n);
    folder.resize(folder.find_last_of(L'\\') + 1);
    module_ = LoadLibraryW((folder + L"KV.dll").c_str());
    ASSERT_NE(module_, nullptr) << "KV.dll beside the test";
  }
  static void TearDownTestSuite() {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  template <typename Fn>
  static Fn bind(const char* name) {
    FARPROC proc = GetProcAddress(module_, name);
    EXPECT_NE(proc, nullptr) << name;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
  }

  static bool serviceExists(const char* name) {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (manager == nullptr) return false;
    SC_HANDLE service = OpenServiceA(manager, name, SERVICE_QUERY_STATUS);
    if (service != nullptr) CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return service != nullptr;
  }

  static HMODULE module_;
};

HMODULE KvDll::module_ = nullptr;

TEST_F(KvDll, EveryExportIsThereByName) {
  for (const char* name : kExports) EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
  EXPECT_EQ(GetProcAddress(module_, "BackInKbInit"), nullptr);  // only the decorated name
}

TEST_F(KvDll, DriverSetupWithMissingFileFailsAndLeavesNoService) {
  auto setup = bind<PFN_KmdDriverSetup>("KmdDriverSetup");
  KV_HANDLE service = reinterpret_cast<KV_HANDLE>(0x1234);
  EXPECT_EQ(setup("C:\\no-such-folder\\KVMissingTest.sys", &service), 0);
  EXPECT_EQ(service, reinterpret_cast<KV_HANDLE>(0x1234));
  EXPECT_FALSE(serviceExists("KVMissingTest"));
}

TEST_F(KvDll, OpeningAMissingDeviceLeavesTheHandle) {
  auto open = bind<PFN_DriverDeviceOpen>("DriverDeviceOpen");
  KV_HANDLE device = reinterpret_cast<KV_HANDLE>(0x1234);
  EXPECT_EQ(open(KV_KEYBOARD_DEVICE, &device), 0);
  EXPECT_EQ(device, reinterpret_cast<KV_HANDLE>(0x1234));
  EXPECT_EQ(bind<PFN_DriverDeviceClose>("DriverDeviceClose")(nullptr), 1);
}

TEST_F(KvDll, InitWithoutDriverFailsAndRunsAgainThenEnds) {
  auto init = bind<PFN_KvOneArg>("Init");
  auto end = bind<PFN_KvNoArgs>("End");
  auto kbInit = bind<PFN_KvNoArgs>("_BackInKbInit@0");
  EXPECT_EQ(end(), 0);  // End without Init
  int first = init(0);
  EXPECT_TRUE(first == -6 || first == -1) << first;
  int again = kbInit();  // a failed init runs the whole procedure again
  EXPECT_TRUE(again == -6 || again == -1) << again;
  EXPECT_EQ(end(), 0);
  EXPECT_FALSE(serviceExists("KV64"));
  EXPECT_FALSE(serviceExists("KV"));
  EXPECT_EQ(bind<PFN_KvNoArgs>("_BackInMuInit@0")(), -9);  // no driver running
  EXPECT_EQ(bind<PFN_KvNoArgs>("_BackInMuEnd@0")(), 1);
  EXPECT_EQ(bind<PFN_KvNoArgs>("_BackInKbEnd@0")(), 1);
}

TEST_F(KvDll, BackgroundSendsWithoutDevices) {
  EXPECT_EQ(bind<PFN_KvTwoArgs>("KeyDown")('A', 1), 0);
  EXPECT_EQ(bind<PFN_KvTwoArgs>("_BackInKbKeyDown@8")('A', 1), 0);
  EXPECT_EQ(bind<PFN_KvTwoArgs>("KeyPress")('A', 0), 0);
  EXPECT_EQ(bind<PFN_KvOneArg>("LeftClick")(-1), 0);
  KV_HANDLE device = reinterpret_cast<KV_HANDLE>(0x1234);
  EXPECT_EQ(bind<PFN_KvGetHandle>("BackInKbGetHandle")(&device), 1);
  EXPECT_EQ(device, nullptr);
}

TEST_F(KvDll, SendsThroughAnInvalidDeviceFailInTheWrite) {
  auto setKb = bind<PFN_SetMakeType>("SetKbMakeType");
  auto send = bind<PFN_VKSendMsVirtualKeySingle_KB>("VKSendMsVirtualKeySingle_KB");
  EXPECT_EQ(send(nullptr, 'A', 0), 0);
  EXPECT_EQ(setKb(99), 1);
  EXPECT_EQ(send(nullptr, 'A', 0), 1);  // an unknown make type sends nothing
  EXPECT_EQ(setKb(0), 1);
  VK_SENDKEY report{};
  EXPECT_EQ(bind<PFN_VKSendKeyEx_MU>("VKSendKeyEx_MU")(nullptr, &report), 0);
}

TEST_F(KvDll, NamingExports) {
  char text[32] = {};
  auto byCode = bind<PFN_AppKbWinMakeCodeAndStatus22String>("AppKbWinMakeCodeAndStatus22String");
  EXPECT_EQ(byCode(0x47, 0x100, text, sizeof text), 1);
  EXPECT_STREQ(text, "Num 7");
  EXPECT_EQ(byCode(0x5A, 0, text, sizeof text), 1);
  EXPECT_STREQ(text, "Unknown key: 05a");
  R_KBKEY key{0x1E, 0};
  EXPECT_EQ(bind<PFN_AppKbVkSendKeyAndStatus2String>("AppKbVkSendKeyAndStatus2String")(&key, 0x200, text, 4), 1);
  EXPECT_STREQ(text, "A");
}

}  // namespace
