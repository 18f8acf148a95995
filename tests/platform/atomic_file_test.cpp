#include <gtest/gtest.h>

#include <string>

#include "platform/atomic_file.h"
#include "tests/engine/test_files.h"

namespace kelvo {
namespace {

using testing::PathFromUtf8;
using testing::ReadBytes;
using testing::TempFolder;

std::vector<std::byte> Text(std::string_view s) {
  const auto b = std::as_bytes(std::span(s.data(), s.size()));
  return {b.begin(), b.end()};
}

std::size_t FileCount(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

// Creating and replacing, with ASCII and non-ASCII (UTF-16 on Windows) names
// in a non-ASCII folder: the Windows rename must replace an existing file.
TEST(AtomicFile, CreatesAndReplaces) {
  TempFolder dir;
  const auto folder = dir / PathFromUtf8("脚本");
  std::filesystem::create_directories(folder);
  for (const char* name : {"plain.kv", "中文脚本.kv"}) {
    const auto path = folder / PathFromUtf8(name);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, Text("first version, longer"), &error)) << name << ": " << error;
    EXPECT_EQ(ReadBytes(path), "first version, longer");
    ASSERT_TRUE(WriteFileAtomically(path, Text("second"), &error)) << name << ": " << error;
    EXPECT_EQ(ReadBytes(path), "second");
    ASSERT_TRUE(WriteFileAtomically(path, {}, &error)) << name << ": " << error;
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
  // No temporary file is left behind.
  EXPECT_EQ(FileCount(folder), 2u);
}

TEST(AtomicFile, FailureLeavesTheOldFileAndNoTemporaryFile) {
  TempFolder dir;
  std::string error;
  // The target is a folder: the rename cannot replace it.
  const auto folderTarget = dir / "taken";
  std::filesystem::create_directories(folderTarget / "inside");
  EXPECT_FALSE(WriteFileAtomically(folderTarget, Text("x"), &error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
  EXPECT_EQ(FileCount(dir.path()), 1u);

  // The folder does not exist: nothing is created anywhere.
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "a.kv", Text("x"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileCount(dir.path()), 1u);

  // A path without a file name is refused; a null error pointer is allowed.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "", Text("x"), nullptr));
}

}  // namespace
}  // namespace kelvo
