#include "web/account_list.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TAccount Account(std::string name, std::string password) {
  TAccount account;
  account.name = std::move(name);
  account.password = std::move(password);
  return account;
}

// A list as an account file of a few users gives it: Chinese and Latin
// names, one remembered without a password.
TAccountList FileList() {
  TAccountList list;
  list.Assign({Account("bob", "first"), Account("\xE7\x8E\xA9\xE5\xAE\xB6", "\xE5\xAF\x86"),  // 玩家 / 密
               Account("nopass", ""), Account("Carol", "c=1")});
  return list;
}

TEST(AccountList, LooksUpNamesInAnyAsciiCase) {
  const TAccountList list = FileList();
  const struct {
    const char* typed;
    const char* filled;  // null: the password box keeps its text
  } cases[] = {
      {"bob", "first"},    {"BoB", "first"},   {"\xE7\x8E\xA9\xE5\xAE\xB6", "\xE5\xAF\x86"},
      {"carol", "c=1"},     // an equals sign belongs to the password
      {"nopass", nullptr},  // remembered, but with an empty password
      {"bo", nullptr},      // a name being typed
      {"bob ", nullptr},    // names are taken as typed
      {"", nullptr},       {"alice", nullptr},
  };
  for (const auto& c : cases) {
    const std::string* password = list.RememberedPassword(c.typed);
    if (c.filled == nullptr) {
      EXPECT_EQ(password, nullptr) << c.typed;
    } else {
      ASSERT_NE(password, nullptr) << c.typed;
      EXPECT_EQ(*password, c.filled) << c.typed;
    }
  }
  ASSERT_NE(list.Find("NOPASS"), nullptr);
  EXPECT_EQ(list.Find("NOPASS")->name, "nopass");
}

TEST(AccountList, RememberReplacesTheFirstOfThatNameAndAppends) {
  TAccountList list = FileList();
  list.Remember("BOB", "newer");
  list.Remember("alice", "");
  list.Remember("", "nameless");
  const std::vector<std::string> expected{"\xE7\x8E\xA9\xE5\xAE\xB6", "nopass", "Carol", "BOB", "alice", ""};
  EXPECT_EQ(list.Names(), expected);
  EXPECT_EQ(*list.RememberedPassword("bob"), "newer");
  EXPECT_EQ(list.RememberedPassword("alice"), nullptr);
  EXPECT_EQ(*list.RememberedPassword(""), "nameless");

  // A hand-edited file can list a name twice; only the first goes.
  list.Assign({Account("dup", "one"), Account("x", "x"), Account("DUP", "two")});
  list.Remember("Dup", "three");
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"x", "DUP", "Dup"}));
  EXPECT_EQ(*list.RememberedPassword("dup"), "two");
}

}  // namespace
}  // namespace kelvo
