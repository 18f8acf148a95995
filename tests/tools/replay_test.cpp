// kvtool replay end to end: arguments, the states file, the printed events
// and the exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/script/script_codec.h"
#include "engine/script/script_path.h"
#include "platform/unicode_text.h"
#include "tests/engine/engine_test_util.h"
#include "tests/tools/run_command.h"
#include "tools/kvtool/commands.h"

namespace kelvo {
namespace {

using ::testing::HasSubstr;

using testing::Outcome;

Outcome Replay(std::vector<std::string> args) {
  std::vector<std::string> all{"replay"};
  all.reserve(args.size() + 1);
  for (auto& a : args) all.push_back(std::move(a));
  return testing::RunCommand(RunReplay, std::move(all));
}

std::string U8(const std::filesystem::path& p) { return platform::PathToUtf8(p); }

class ReplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    auto data = std::make_unique<TScriptData>();
    test::MapKey(data->record.slot(test::ButtonSlot(1)), 0x57);
    test::AddAction(data->record.slot(test::ButtonSlot(2)), TActionKind::akLoadScript, 0, u"g\\b.kv");
    ASSERT_TRUE(WriteScriptFile(dir_ / "a.kv", *data));
    auto other = std::make_unique<TScriptData>();
    test::AddAction(other->record.slot(test::ButtonSlot(1)), TActionKind::akMouseButton, mbLeft);
    std::filesystem::create_directories(dir_ / "lib" / "g");
    ASSERT_TRUE(WriteScriptFile(dir_ / "lib" / "g" / "b.kv", *other));
  }

  std::string States(std::string_view text) {
    std::ofstream(dir_ / "states.jsonl", std::ios::binary) << text;
    return U8(dir_ / "states.jsonl");
  }

  testing::TempFolder temp_;
  std::filesystem::path dir_ = temp_.path();
};

TEST_F(ReplayCommand, PrintsEveryEventWithItsTick) {
  const auto states = States("{\"buttons\":[1]}\r\n{\"buttons\":[1,2]}\n{}\n{\"lost\":true}\n");
  const Outcome o = Replay({U8(dir_ / "a.kv"), states, "--scripts", U8(dir_ / "lib")});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out,
            "0 post down 17\n0 key down 57\n1 post down 18\n1 switch g\\b.kv\n"
            // W was held across the switch and b does not map it
            "2 post up 17\n2 post up 18\n2 key up 57\n"
            "3 post lost\n3 post down 9\n");
}

TEST_F(ReplayCommand, ScriptFolderDefaultsToTheScriptsOwn) {
  const auto states = States("{\"buttons\":[2]}\n");
  const Outcome o = Replay({U8(dir_ / "a.kv"), states});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "0 post down 18\n");  // g\b.kv is not beside a.kv: no switch
}

TEST_F(ReplayCommand, ErrorsExitWithTwoAndPrintNothing) {
  const auto good = States("{}\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "usage: kvtool replay"},
      {{U8(dir_ / "a.kv")}, "usage: kvtool replay"},
      {{U8(dir_ / "a.kv"), good, "--scripts"}, "usage: kvtool replay"},
      {{U8(dir_ / "missing.kv"), good}, "missing.kv"},
      {{U8(dir_ / "a.kv"), U8(dir_ / "nothing.jsonl")}, "nothing.jsonl"},
  };
  for (const auto& c : cases) {
    const Outcome o = Replay(c.args);
    EXPECT_EQ(o.code, kExitError);
    EXPECT_EQ(o.out, "");
    EXPECT_THAT(o.err, HasSubstr(c.message));
  }
  const auto bad = States("{\"buttons\":[1]}\n{\"buttons\":[0]}\n");
  const Outcome o = Replay({U8(dir_ / "a.kv"), bad});
  EXPECT_EQ(o.code, kExitError);
  EXPECT_EQ(o.out, "");
  EXPECT_THAT(o.err, HasSubstr("line 2"));
}

}  // namespace
}  // namespace kelvo
