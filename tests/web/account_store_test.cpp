#include "web/account_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/data_protection.h"
#include "platform/profile_file.h"
#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

class AccountStore : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);  // the key file of this test only
#endif
  }
  TempFolder folder_;
};

TEST_F(AccountStore, SavesProtectedAndReadsBackInOrder) {
  const auto file = AccountFilePath(folder_.path());
  std::string error;
  ASSERT_TRUE(SaveAccount(file, "bob", "first", &error)) << error;
  ASSERT_TRUE(SaveAccount(file, "\xE7\x8E\xA9\xE5\xAE\xB6", "\xE5\xAF\x86 2", &error)) << error;  // 玩家
  ASSERT_TRUE(SaveAccount(file, "BOB", "newer", &error)) << error;  // same account, other case

  const auto accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].name, "bob");
  EXPECT_EQ(accounts[0].password, "newer");
  EXPECT_TRUE(accounts[0].protected_value);
  EXPECT_EQ(accounts[1].name, "\xE7\x8E\xA9\xE5\xAE\xB6");
  EXPECT_EQ(accounts[1].password, "\xE5\xAF\x86 2");
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes.find("newer"), std::string::npos);
  EXPECT_EQ(bytes.find("first"), std::string::npos);
}

TEST_F(AccountStore, LegacyClearValueIsReadAndProtectedOnTheNextSave) {
  const auto file = AccountFilePath(folder_.path());
  WriteBytes(file, "[Account]\r\nold=plain secret\r\nfake=kvp1:AAAA\r\n");
  auto accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].password, "plain secret");
  EXPECT_FALSE(accounts[0].protected_value);
  EXPECT_EQ(accounts[1].password, "kvp1:AAAA");  // looks like ours but is not
  EXPECT_FALSE(accounts[1].protected_value);

  std::string error;
  ASSERT_TRUE(SaveAccount(file, "Old", accounts[0].password, &error)) << error;
  const auto stored = platform::OpenProfileFile(file)->Read("Account", "old");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->starts_with(platform::kProtectedPrefix));
  accounts = LoadAccounts(file);
  EXPECT_EQ(accounts[0].password, "plain secret");
  EXPECT_TRUE(accounts[0].protected_value);
}

TEST_F(AccountStore, MissingFileAndRefusedNames) {
  const auto file = AccountFilePath(folder_.path());
  EXPECT_TRUE(LoadAccounts(file).empty());
  std::string error;
  EXPECT_TRUE(SaveAccount(file, "empty password", "", &error)) << error;
  EXPECT_FALSE(SaveAccount(file, "a=b", "hunter2", &error));
  EXPECT_EQ(error.find("hunter2"), std::string::npos);
  ASSERT_EQ(LoadAccounts(file).size(), 1u);
  EXPECT_EQ(LoadAccounts(file)[0].password, "");
}

}  // namespace
}  // namespace kelvo
