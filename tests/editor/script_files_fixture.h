#pragma once
// A script folder on disk for one test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvo::test {

class ScriptFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("kelvo_editor_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root_);
    folder_ = root_ / "script";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Creates `relative` (slashes) below the script folder with some bytes.
  std::filesystem::path File(const std::string& relative) const {
    const auto path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "PK";
    return path;
  }
  std::filesystem::path Folder(const std::string& relative) const {
    const auto path = folder_ / relative;
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path root_;    // holds the script folder and anything "outside" it
  std::filesystem::path folder_;  // the script folder
};

}  // namespace kelvo::test
