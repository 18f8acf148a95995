#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace kelvo::platform {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

TEST(FileCopy, SameFileKnowsFilesAndFoldersUnderAnyName) {
  TempFolder folder;
  WriteBytes(folder / "a" / "one.txt", "one");
  WriteBytes(folder / "a" / "two.txt", "one");  // same bytes, another file
  EXPECT_TRUE(SameFile(folder / "a" / "one.txt", folder / "a" / ".." / "a" / "one.txt"));
  EXPECT_FALSE(SameFile(folder / "a" / "one.txt", folder / "a" / "two.txt"));
  EXPECT_TRUE(SameFile(folder / "a", folder / "a" / "."));
  EXPECT_FALSE(SameFile(folder / "a", folder.path()));
  EXPECT_FALSE(SameFile(folder / "a" / "missing", folder / "a" / "missing"));
}

TEST(FileCopy, ReplacesAnOlderFileButNeverCopiesOntoItself) {
  TempFolder folder;
  WriteBytes(folder / "new.ini", "new");
  WriteBytes(folder / "old.ini", "an older, longer file");
  EXPECT_TRUE(CopyFileReplacing(folder / "new.ini", folder / "old.ini"));
  EXPECT_EQ(ReadBytes(folder / "old.ini"), "new");
  EXPECT_TRUE(CopyFileReplacing(folder / "new.ini", folder / "fresh.ini"));
  EXPECT_EQ(ReadBytes(folder / "fresh.ini"), "new");

  EXPECT_FALSE(CopyFileReplacing(folder / "new.ini", folder / "." / "new.ini"));
  EXPECT_EQ(ReadBytes(folder / "new.ini"), "new");
  EXPECT_FALSE(CopyFileReplacing(folder / "missing.ini", folder / "old.ini"));
  EXPECT_EQ(ReadBytes(folder / "old.ini"), "new");
  EXPECT_FALSE(CopyFileReplacing(folder / "new.ini", folder / "no folder" / "x.ini"));
}

}  // namespace
}  // namespace kelvo::platform
