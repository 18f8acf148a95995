#include "platform/data_protection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/platform/temp_folder.h"

namespace kelvo::platform {
namespace {

// On Linux the key file goes to $XDG_CONFIG_HOME/kelvo; point it at a fresh
// folder so that the test neither needs nor touches the user's own key.
class DataProtection : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
#endif
  }
  kelvo::testing::TempFolder folder_;
};

TEST_F(DataProtection, RoundTripsAnyText) {
  for (const std::string& secret : {std::string(), std::string("p@ss word"), std::string("\xE5\xAF\x86\xE7\xA0\x81"),
                                    std::string("a\0b", 3), std::string(1000, 'x')}) {
    std::string error;
    const auto text = ProtectForCurrentUser(secret, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_TRUE(text->starts_with(kProtectedPrefix));
    if (secret.size() > 3) {
      EXPECT_EQ(text->find(secret), std::string::npos);
    }
    EXPECT_EQ(text->find_first_of("\r\n"), std::string::npos);  // fits one INI value
    EXPECT_EQ(UnprotectForCurrentUser(*text), secret);
  }
}

TEST_F(DataProtection, ForeignOrDamagedTextIsNotOurs) {
  std::string error;
  auto text = ProtectForCurrentUser("secret", &error);
  ASSERT_TRUE(text) << error;
  std::string tampered = *text;
  tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
  for (const std::string& value : {std::string("secret"), std::string("kvp1:"), std::string("kvp1:c2VjcmV0"),
                                   std::string("kvp1:!!!!"), tampered, text->substr(0, text->size() - 4)}) {
    EXPECT_EQ(UnprotectForCurrentUser(value), std::nullopt) << value;
  }
}

#ifndef _WIN32
TEST_F(DataProtection, KeyFileIsPrivateAndReused) {
  std::string error;
  const auto first = ProtectForCurrentUser("one", &error);
  ASSERT_TRUE(first) << error;
  const auto key = folder_.path() / "kelvo" / "secret.key";
  ASSERT_TRUE(std::filesystem::exists(key));
  EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::filesystem::file_size(key), 32u);
  EXPECT_EQ(UnprotectForCurrentUser(*first), "one");

  // Another user's key (here: a replaced key) cannot open the text.
  std::filesystem::remove(key);
  ASSERT_TRUE(ProtectForCurrentUser("two", &error)) << error;
  EXPECT_EQ(UnprotectForCurrentUser(*first), std::nullopt);

  // A file longer than a key is not one of ours: reported, never replaced.
  const std::string foreign(40, 'k');
  kelvo::testing::WriteBytes(key, foreign);
  std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ProtectForCurrentUser("three", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(kelvo::testing::ReadBytes(key), foreign);
}

// An empty or short key file is what a write cut off half-way leaves: it is
// no key, so the next protection makes a new one in its place (written
// whole, private from the start) instead of failing until the user deletes
// the file. What the lost key sealed no longer opens.
TEST_F(DataProtection, EmptyOrShortKeyFileIsReplacedByANewKey) {
  const auto key = folder_.path() / "kelvo" / "secret.key";
  for (const std::string& left : {std::string(), std::string("short"), std::string(31, 'k')}) {
    SCOPED_TRACE(left.size());
    std::string error;
    const auto before = ProtectForCurrentUser("before", &error);
    ASSERT_TRUE(before) << error;
    kelvo::testing::WriteBytes(key, left);
    EXPECT_EQ(UnprotectForCurrentUser(*before), std::nullopt);

    const auto after = ProtectForCurrentUser("after", &error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(std::filesystem::file_size(key), 32u);
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(UnprotectForCurrentUser(*after), "after");
    EXPECT_EQ(UnprotectForCurrentUser(*before), std::nullopt);
    // Only the key is left in its folder: no temporary file.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(key.parent_path()), std::filesystem::directory_iterator()),
        1);
  }
}
#endif

}  // namespace
}  // namespace kelvo::platform
