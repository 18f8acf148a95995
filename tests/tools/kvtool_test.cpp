#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/script/script_codec.h"
#include "tests/engine/test_files.h"
#include "tests/tools/run_command.h"
#include "tools/kvtool/commands.h"
#include "tools/kvtool/script_json.h"
#include "tools/kvtool/script_words.h"

namespace kelvo {
namespace {

using ::testing::HasSubstr;
using testing::PathFromUtf8;
using testing::TempFolder;

using testing::RunCommand;

std::string U8(const std::filesystem::path& p) {
  const auto s = p.u8string();
  return std::string(s.begin(), s.end());
}

void WriteText(const std::filesystem::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

// Every kind, every parameter form, slots of each group, a non-ASCII path.
constexpr std::string_view kFullScript = R"({
  "mouseDistance": 65535,
  "interval": 20,
  "slots": [
    {"slot": 0, "autoRepeat": false, "vibrate": false, "actions": [{"kind": "key", "key": 87}]},
    {"slot": 7, "autoRepeat": true, "vibrate": true, "actions": [
      {"kind": "mouseMove", "direction": "up"}, {"kind": "mouseMove", "direction": "down"},
      {"kind": "mouseMove", "direction": "left"}, {"kind": "mouseMove", "direction": "right"}]},
    {"slot": 9, "autoRepeat": false, "vibrate": true, "actions": [
      {"kind": "mouseButton", "button": "left"}, {"kind": "mouseButton", "button": "right"},
      {"kind": "mouseButton", "button": "middle"}]},
    {"slot": 16, "autoRepeat": true, "vibrate": false, "actions": [
      {"kind": "key", "key": 65535}, {"kind": "delay", "ms": 0}, {"kind": "delay", "ms": 65535},
      {"kind": "loadScript", "path": "赛车\\第二关.kv"}]},
    {"slot": 47, "autoRepeat": false, "vibrate": false, "actions": [
      {"kind": "key", "key": 0}, {"kind": "key", "key": 1}, {"kind": "key", "key": 2}, {"kind": "key", "key": 3},
      {"kind": "key", "key": 4}, {"kind": "key", "key": 5}, {"kind": "key", "key": 6}, {"kind": "key", "key": 7},
      {"kind": "key", "key": 8}, {"kind": "key", "key": 9}, {"kind": "key", "key": 10}, {"kind": "key", "key": 11},
      {"kind": "key", "key": 12}, {"kind": "key", "key": 13}, {"kind": "key", "key": 14}, {"kind": "key", "key": 15},
      {"kind": "key", "key": 16}, {"kind": "key", "key": 17}, {"kind": "key", "key": 18}, {"kind": "key", "key": 19}]}
  ]
})";

TEST(Kvtool, ImportThenExportGivesTheSameScript) {
  TempFolder dir;
  const auto json = dir / "in.json";
  const auto script = dir / PathFromUtf8("导入.kv");
  WriteText(json, kFullScript);
  const auto imported = RunCommand(RunImport, {"import", U8(json), U8(script)});
  ASSERT_EQ(imported.code, kExitOk) << imported.err;
  EXPECT_EQ(imported.out, "");

  const auto exported = RunCommand(RunExport, {"export", U8(script)});
  ASSERT_EQ(exported.code, kExitOk) << exported.err;
  EXPECT_EQ(exported.err, "");
  EXPECT_EQ(nlohmann::ordered_json::parse(exported.out), nlohmann::ordered_json::parse(kFullScript));

  // The file holds the records as the engine reads them.
  auto data = std::make_unique<TScriptData>();
  ASSERT_TRUE(ReadScriptFile(script, *data));
  EXPECT_EQ(data->mouseDistance, 65535);
  EXPECT_EQ(data->interval, 20);
  const R_Virtual& s16 = data->record.slot(16);
  EXPECT_EQ(s16.rf_Len, 4);
  EXPECT_EQ(s16.rf_AutoClick, 1);
  EXPECT_EQ(s16.rf_List[3].rf_Kind, static_cast<std::uint8_t>(TActionKind::akLoadScript));
  EXPECT_EQ(s16.rf_List[3].rf_Param, 9);
  EXPECT_EQ(std::u16string_view(s16.rf_List[3].rf_Text), u"赛车\\第二关.kv");
  EXPECT_EQ(data->record.slot(7).rf_List[3].rf_Param, mdRight);
  EXPECT_EQ(data->record.slot(9).rf_List[2].rf_Param, mbMiddle);
  EXPECT_EQ(data->record.slot(1).rf_Len, 0);
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(data->record.slot(i).rf_Sleep, 50u) << i;
}

struct BadImport {
  const char* what;
  std::string json;
  const char* complaint;
};

std::string OneAction(const std::string& action) {
  return R"({"mouseDistance": 1, "interval": 20, "slots": [{"slot": 3, "actions": [)" + action + "]}]}";
}

std::string LoadScript(const std::string& path) {
  return OneAction(R"({"kind": "loadScript", "path": ")" + path + "\"}");
}

TEST(Kvtool, ImportRefusesBadScriptsAndWritesNothing) {
  std::string twentyOne;
  for (int i = 0; i < 21; ++i) twentyOne += std::string(i ? "," : "") + R"({"kind": "delay", "ms": 1})";
  const std::vector<BadImport> cases = {
      {"not JSON", "{\"mouseDistance\": ", "not valid JSON"},
      {"top level array", "[]", "must be an object"},
      {"missing interval", R"({"mouseDistance": 1, "slots": []})", "missing member \"interval\""},
      {"unknown member", R"({"mouseDistance": 1, "interval": 2, "slots": [], "x": 1})", "unknown member \"x\""},
      {"interval too big", R"({"mouseDistance": 1, "interval": 65536, "slots": []})", "interval: must be 0 to 65535"},
      {"negative distance", R"({"mouseDistance": -1, "interval": 2, "slots": []})", "mouseDistance: must be 0"},
      {"fraction", R"({"mouseDistance": 1.5, "interval": 2, "slots": []})", "must be a whole number"},
      {"slot 48", R"({"mouseDistance": 1, "interval": 2, "slots": [{"slot": 48, "actions": []}]})",
       "slots[0].slot: must be 0 to 47"},
      {"slot twice",
       R"({"mouseDistance": 1, "interval": 2, "slots": [{"slot": 4, "actions": []}, {"slot": 4, "actions": []}]})",
       "appears twice"},
      {"repeat not a bool",
       R"({"mouseDistance": 1, "interval": 2, "slots": [{"slot": 4, "autoRepeat": 1, "actions": []}]})",
       "autoRepeat: must be true or false"},
      {"21 actions", OneAction(twentyOne), "more than 20 actions"},
      {"unknown kind", OneAction(R"({"kind": "wheel"})"), "slots[0].actions[0].kind: unknown kind \"wheel\""},
      {"key too big", OneAction(R"({"kind": "key", "key": 65536})"), "key: must be 0 to 65535"},
      {"delay negative", OneAction(R"({"kind": "delay", "ms": -5})"), "ms: must be 0 to 65535"},
      {"bad direction", OneAction(R"({"kind": "mouseMove", "direction": "north"})"), "must be one of up, down"},
      {"button as number", OneAction(R"({"kind": "mouseButton", "button": 0})"), "must be one of left, right"},
      {"extra parameter", OneAction(R"({"kind": "key", "key": 1, "ms": 2})"), "unknown member \"ms\""},
      {"path of 255", LoadScript(std::string(252, 'a') + ".kv"), "longer than 254 characters"},
      {"path of 128 emoji", LoadScript([] {
         std::string s;
         for (int i = 0; i < 128; ++i) s += "😀";  // two UTF-16 units each
         return s;
       }()),
       "longer than 254 characters"},
      {"path leaves the folder", LoadScript("a\\\\..\\\\..\\\\x.kv"), "must stay inside the script folder"},
      {"absolute path", LoadScript("C:\\\\x.kv"), "must be relative"},
      {"rooted path", LoadScript("/etc/x.kv"), "must be relative"},
      {"empty path", LoadScript(""), "is empty"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
  };
  TempFolder dir;
  const auto json = dir / "in.json";
  const auto script = dir / "out.kv";
  const auto existing = dir / "existing.kv";
  WriteText(existing, "old bytes");
  for (const auto& c : cases) {
    WriteText(json, c.json);
    for (const auto& target : {script, existing}) {
      const auto r = RunCommand(RunImport, {"import", U8(json), U8(target)});
      EXPECT_EQ(r.code, kExitError) << c.what;
      EXPECT_THAT(r.err, HasSubstr(c.complaint)) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(script)) << c.what;
    EXPECT_EQ(testing::ReadBytes(existing).size(), 9u) << c.what;
  }
  // The longest allowed path goes through.
  WriteText(json, LoadScript(std::string(251, 'a') + ".kv"));
  EXPECT_EQ(RunCommand(RunImport, {"import", U8(json), U8(script)}).code, kExitOk);
}

TEST(Kvtool, UsageAndFileErrors) {
  TempFolder dir;
  struct Case {
    int (*command)(int, char**);
    std::vector<std::string> args;
    const char* complaint;
  };
  WriteText(dir / "junk.kv", "not an archive");
  const Case cases[] = {
      {RunExport, {"export"}, "usage: kvtool export"},
      {RunImport, {"import", "a.json"}, "usage: kvtool import"},
      {RunShow, {"show", "a", "b"}, "usage: kvtool show"},
      {RunImport, {"import", U8(dir / "none.json"), U8(dir / "x.kv")}, "none.json: no such file"},
      {RunExport, {"export", U8(dir / "none.kv")}, "none.kv"},
      {RunShow, {"show", U8(dir / "junk.kv")}, "junk.kv"},
      {RunReplay, {"replay"}, "replay"},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(c.command, c.args);
    EXPECT_EQ(r.code, kExitError) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_THAT(r.err, HasSubstr(c.complaint)) << c.args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "x.kv"));
}

TEST(Kvtool, ExportLeavesOutWhatTheSchemaCannotSayAndWarns) {
  auto data = std::make_unique<TScriptData>();
  R_Virtual& v = data->record.slot(2);
  v.rf_Len = 3;
  v.rf_List[0].rf_Kind = 0;  // no action
  v.rf_List[1].rf_Kind = static_cast<std::uint8_t>(TActionKind::akMouseButton);
  v.rf_List[1].rf_Param = 7;
  v.rf_List[2].rf_Kind = static_cast<std::uint8_t>(TActionKind::akDelay);
  v.rf_List[2].rf_Param = 30;
  data->record.slot(5).rf_Len = -4;  // damaged count: not mapped
  std::vector<std::string> warnings;
  const auto json = nlohmann::json::parse(ScriptToJson(*data, warnings));
  ASSERT_EQ(json["slots"].size(), 1u);
  EXPECT_EQ(json["slots"][0]["actions"], nlohmann::json::parse(R"([{"kind": "delay", "ms": 30}])"));
  EXPECT_EQ(warnings.size(), 2u);
}

TEST(Kvtool, ShowListsMappedInputsByLabel) {
  auto data = std::make_unique<TScriptData>();
  std::string error;
  ASSERT_TRUE(ScriptFromJson(R"({"mouseDistance": 1, "interval": 20, "slots": [
      {"slot": 16, "autoRepeat": true, "vibrate": true, "actions": [{"kind": "key", "key": 16451}, {"kind": "delay", "ms": 40}]},
      {"slot": 0, "actions": [{"kind": "mouseMove", "direction": "up"}]},
      {"slot": 9, "actions": [{"kind": "mouseButton", "button": "right"}, {"kind": "loadScript", "path": "a\\b.kv"}]},
      {"slot": 3, "actions": []}]})",
                             *data, error))
      << error;
  EXPECT_THAT(DescribeScript(*data),
              ::testing::ElementsAre("左摇杆 up: mouse move up", "rf_POV[1]: mouse button right, load script a\\b.kv",
                                     "1号按键: key Ctrl+C, delay 40 ms [repeat] [vibrate]"));
}

}  // namespace
}  // namespace kelvo
