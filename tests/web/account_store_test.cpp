#include "web/account_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bounded_file.h"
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
  ASSERT_TRUE(SaveAccount(file, "bob", "first").ok);
  ASSERT_TRUE(SaveAccount(file, "\xE7\x8E\xA9\xE5\xAE\xB6", "\xE5\xAF\x86 2").ok);  // 玩家
  ASSERT_TRUE(SaveAccount(file, "BOB", "newer").ok);                                // same account, other case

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
  // In the protected form but not ours: unreadable, never shown as text.
  EXPECT_EQ(accounts[1].password, "");
  EXPECT_FALSE(accounts[1].protected_value);
  EXPECT_TRUE(accounts[1].unreadable);
  EXPECT_FALSE(accounts[0].unreadable);

  ASSERT_TRUE(SaveAccount(file, "Old", accounts[0].password).ok);
  const auto stored = platform::OpenProfileFile(file)->Read("Account", "old");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->starts_with(platform::kProtectedPrefix));
  accounts = LoadAccounts(file);
  EXPECT_EQ(accounts[0].password, "plain secret");
  EXPECT_TRUE(accounts[0].protected_value);
}

#ifndef _WIN32
// The key file was left empty (a kill while it was written): the stored
// passwords no longer open. They are listed as unreadable with an empty
// password, never as their stored text, and saving works again at once.
TEST_F(AccountStore, PasswordsOfALostKeyAreReportedNotShown) {
  const auto file = AccountFilePath(folder_.path());
  ASSERT_TRUE(SaveAccount(file, "bob", "secret").ok);
  WriteBytes(folder_.path() / "kelvo" / "secret.key", "");

  auto accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_TRUE(accounts[0].unreadable);
  EXPECT_EQ(accounts[0].password, "");

  const TResult saved = SaveAccount(file, "alice", "fresh");
  ASSERT_TRUE(saved.ok) << saved.message;
  accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_TRUE(accounts[0].unreadable);
  EXPECT_EQ(accounts[1].password, "fresh");
  EXPECT_FALSE(accounts[1].unreadable);
}
#endif

// An account goes with its stored password, whatever letter case names it;
// the others stay. A file over the size every settings file is read up to
// says so before anything would be written.
TEST_F(AccountStore, RemovingAnAccountAndTooLargeFiles) {
  const auto file = AccountFilePath(folder_.path());
  EXPECT_EQ(AccountFileState(file), TAccountFileState::kMissing);
  ASSERT_TRUE(SaveAccount(file, "bob", "first").ok);
  ASSERT_TRUE(SaveAccount(file, "carol", "second").ok);
  EXPECT_EQ(AccountFileState(file), TAccountFileState::kReadable);
  ASSERT_TRUE(RemoveAccount(file, "BOB").ok);
  const auto accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].name, "carol");
  EXPECT_EQ(accounts[0].password, "second");

  WriteBytes(file, "[Account]\r\nbob=x\r\n" + std::string(platform::kMaxSettingsFileBytes, ';'));
  EXPECT_EQ(AccountFileState(file), TAccountFileState::kTooLarge);
  EXPECT_TRUE(LoadAccounts(file).empty());
}

TEST_F(AccountStore, MissingFileEmptyNamesAndRefusedNames) {
  const auto file = AccountFilePath(folder_.path());
  EXPECT_TRUE(LoadAccounts(file).empty());
  EXPECT_TRUE(SaveAccount(file, "empty password", "").ok);
  // Nothing is validated: an empty name is stored like any other. As on
  // Windows, the "=v" line it makes is not listed as an account.
  const TResult empty_name = SaveAccount(file, "", "pw");
  EXPECT_TRUE(empty_name.ok) << empty_name.message;
  EXPECT_NE(platform::OpenProfileFile(file)->Read("Account", ""), std::nullopt);
  const TResult refused = SaveAccount(file, "a=b", "hunter2");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message.find("hunter2"), std::string::npos);
  EXPECT_TRUE(refused.message.starts_with("Unable to write to ")) << refused.message;
  const auto accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].name, "empty password");
  EXPECT_EQ(accounts[0].password, "");
}

// A file as an older version or a hand edit leaves it: the same name in two
// letter cases, an empty name, comments; the list is read in one pass and
// every name is listed once, first value winning.
TEST_F(AccountStore, ListsEachNameOnce) {
  const auto file = AccountFilePath(folder_.path());
  std::string text = "[Account]\r\n=nameless\r\n; note\r\n";
  for (int i = 0; i < 2000; ++i) text += "player" + std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  text += "PLAYER7=second\r\n[Other]\r\nx=1\r\n";
  WriteBytes(file, text);
  const auto accounts = LoadAccounts(file);
  ASSERT_EQ(accounts.size(), 2000u);
  EXPECT_EQ(accounts[0].name, "player0");
  EXPECT_EQ(accounts[7].password, "p7");
  EXPECT_EQ(accounts[1999].name, "player1999");
}

}  // namespace
}  // namespace kelvo
