#include "x360/xinput_deploy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace kelvo {
namespace {

using kelvo::testing::ReadBytes;
using kelvo::testing::TempFolder;
using kelvo::testing::WriteBytes;

// The first bytes of a PE image as a linker writes them: the DOS header with
// the PE header's offset at 0x3C, a DOS stub, then "PE\0\0" and the machine.
std::string FakeExe(std::uint16_t machine, std::uint32_t peOffset = 0x80) {
  std::string b(peOffset + 24, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  for (int i = 0; i < 4; ++i) b[0x3C + i] = static_cast<char>(peOffset >> (8 * i));
  b.replace(0x40, 14, "This program ");
  b.replace(peOffset, 4, std::string("PE\0\0", 4));
  b[peOffset + 4] = static_cast<char>(machine & 0xFF);
  b[peOffset + 5] = static_cast<char>(machine >> 8);
  return b;
}

std::string WithPeOffset(std::string b, std::uint32_t offset) {
  for (int i = 0; i < 4; ++i) b[0x3C + i] = static_cast<char>(offset >> (8 * i));
  return b;
}

TEST(XInputDeploy, TheGamesMachineChoosesTheModule) {
  TempFolder folder;
  const std::string x64 = "x64/xinput1_3.dll";
  const std::string x86 = "xinput1_3.dll";
  struct Row {
    const char* name;
    std::string bytes;
    std::string module;
  };
  const std::string amd64 = FakeExe(0x8664);
  const std::vector<Row> rows{
      {"amd64", amd64, x64},
      {"amd64 far header", FakeExe(0x8664, 0x1000), x64},
      {"i386", FakeExe(0x014C), x86},
      {"arm64", FakeExe(0xAA64), x86},  // unknown machines get what every game got before
      {"empty", "", x86},
      {"text", "#!/bin/sh\nexec game\n", x86},
      {"dos header only", amd64.substr(0, 64), x86},
      {"cut in the signature", amd64.substr(0, 0x82), x86},
      {"cut in the machine", amd64.substr(0, 0x85), x86},
      {"offset past the end", WithPeOffset(amd64, 0x7FFFFFF0), x86},
      {"offset at the top", WithPeOffset(amd64, 0xFFFFFFFF), x86},
      {"offset into the dos header", WithPeOffset(amd64, 0), x86},
      {"no MZ", "ZM" + amd64.substr(2), x86},
  };
  for (const auto& row : rows) {
    const auto exe = folder / (std::string(row.name) + ".exe");
    WriteBytes(exe, row.bytes);
    EXPECT_EQ(XInputModuleFor(exe).generic_string(), row.module) << row.name;
  }
  EXPECT_EQ(XInputModuleFor(folder / "missing.exe").generic_string(), x86);
  EXPECT_EQ(XInputModuleFor(folder.path()).generic_string(), x86);  // a folder, not a file
}

TEST(XInputDeploy, PeMachineReadsOnlyWhatTheBytesHold) {
  const std::string amd64 = FakeExe(0x8664);
  const auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  EXPECT_EQ(PeMachine(bytes(amd64)), 0x8664);
  EXPECT_EQ(PeMachine(bytes(FakeExe(0x014C))), 0x014C);
  for (std::size_t cut = 0; cut < 0x86; ++cut) {
    EXPECT_EQ(PeMachine(bytes(amd64.substr(0, cut))), 0) << cut;
  }
  EXPECT_EQ(PeMachine(bytes(WithPeOffset(amd64, 0xFFFFFFFF))), 0);
}

class XInputDeployFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(program / "xinput1_3.dll", "module i686");
    WriteBytes(program / "x64" / "xinput1_3.dll", "module x86-64");
    WriteBytes(program / "kv360.ini", "[360]\r\nA=19\r\n");
    WriteBytes(game / "game.exe", FakeExe(0x014C));
    WriteBytes(game / "game64.exe", FakeExe(0x8664));
  }

  TempFolder root;
  std::filesystem::path program = root / "Kelvo";
  std::filesystem::path game = root / "Games" / "Racer";
};

TEST_F(XInputDeployFiles, CopiesTheFittingModuleAndTheSettingsAndReplacesOldCopies) {
  WriteBytes(game / "xinput1_3.dll", "an older copy");
  DeployXInput(program, game / "game.exe");
  EXPECT_EQ(ReadBytes(game / "xinput1_3.dll"), "module i686");
  EXPECT_EQ(ReadBytes(game / "kv360.ini"), "[360]\r\nA=19\r\n");

  // The second start brings the settings as they are then; the 64-bit
  // executable of the same folder gets the other build under the same name.
  WriteBytes(program / "kv360.ini", "[360]\r\nA=20\r\n");
  DeployXInput(program, game / "game64.exe");
  EXPECT_EQ(ReadBytes(game / "xinput1_3.dll"), "module x86-64");
  EXPECT_EQ(ReadBytes(game / "kv360.ini"), "[360]\r\nA=20\r\n");
  EXPECT_FALSE(std::filesystem::exists(game / "x64"));
}

TEST_F(XInputDeployFiles, EachCopyFailsOnItsOwn) {
  // No settings file: the module still goes.
  std::filesystem::remove(program / "kv360.ini");
  DeployXInput(program, game / "game.exe");
  EXPECT_EQ(ReadBytes(game / "xinput1_3.dll"), "module i686");
  EXPECT_FALSE(std::filesystem::exists(game / "kv360.ini"));

  // A name that cannot be replaced (a folder): the settings still go.
  WriteBytes(program / "kv360.ini", "[360]\r\n");
  const auto other = root / "Games" / "Other";
  std::filesystem::create_directories(other / "xinput1_3.dll");
  WriteBytes(other / "other.exe", FakeExe(0x014C));
  DeployXInput(program, other / "other.exe");
  EXPECT_TRUE(std::filesystem::is_directory(other / "xinput1_3.dll"));
  EXPECT_EQ(ReadBytes(other / "kv360.ini"), "[360]\r\n");

  // A game folder that does not exist: nothing to do, nothing breaks.
  DeployXInput(program, root / "Gone" / "gone.exe");
  EXPECT_FALSE(std::filesystem::exists(root / "Gone"));
}

TEST_F(XInputDeployFiles, AGameInTheProgramFolderKeepsTheFiles) {
  WriteBytes(program / "tool.exe", FakeExe(0x014C));
  DeployXInput(program, program / "tool.exe");
  EXPECT_EQ(ReadBytes(program / "xinput1_3.dll"), "module i686");
  EXPECT_EQ(ReadBytes(program / "kv360.ini"), "[360]\r\nA=19\r\n");

  // A 64-bit one there, named another way: the 32-bit module stays.
  WriteBytes(program / "tool64.exe", FakeExe(0x8664));
  DeployXInput(program / "x64" / "..", program / "tool64.exe");
  EXPECT_EQ(ReadBytes(program / "xinput1_3.dll"), "module i686");
  EXPECT_EQ(ReadBytes(program / "x64" / "xinput1_3.dll"), "module x86-64");
}

}  // namespace
}  // namespace kelvo
