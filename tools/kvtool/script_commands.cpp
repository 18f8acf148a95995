// export, import and show: the script file on one side, JSON or words on the other.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/script/script_codec.h"
#include "tools/kvtool/commands.h"
#include "tools/kvtool/script_json.h"
#include "tools/kvtool/script_words.h"
#include "tools/kvtool/tool_io.h"

namespace kelvo {
namespace {

// Hands back kExitError, so a command can report and leave in one step with return Complain(...).
int Complain(const std::string& text) {
  std::fprintf(stderr, "kvtool: %s\n", text.c_str());
  return kExitError;
}

// Writes by length, so a percent sign or a zero byte in the text goes out unchanged.
void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Loads the script named by `arg`; null after a complaint on standard error.
std::unique_ptr<TScriptData> Load(const std::string& arg) {
  auto data = std::make_unique<TScriptData>();
  const auto result = ReadScriptFile(PathFromUtf8(arg), *data);
  if (!result) {
    Complain(result.message);
    return nullptr;
  }
  return data;
}

}  // namespace

// The JSON alone goes to standard output and warnings go to standard error, so the output can be
// redirected to a file. Warnings do not change the exit code: an export that left actions out
// still ends with kExitOk.
int RunExport(int argc, char** argv) {
  if (argc != 2) return Complain("usage: kvtool export FILE.kv");
  const auto data = Load(argv[1]);
  if (!data) return kExitError;
  std::vector<std::string> warnings;
  const std::string json = ScriptToJson(*data, warnings);
  for (const auto& w : warnings) std::fprintf(stderr, "kvtool: warning: %s\n", w.c_str());
  Print(json);
  // Output is buffered, so a write error such as a full disk may show only at the flush.
  return std::fflush(stdout) == 0 ? kExitOk : kExitError;
}

int RunImport(int argc, char** argv) {
  if (argc != 3) return Complain("usage: kvtool import FILE.json FILE.kv");
  const std::string jsonArg = argv[1];
  std::string error;
  const auto text = ReadTextFile(PathFromUtf8(jsonArg), kMaxScriptJsonSize, error);
  if (!text) return Complain(jsonArg + ": " + error);
  // Slots and flags the JSON leaves out keep the values this new object starts with.
  auto data = std::make_unique<TScriptData>();
  if (!ScriptFromJson(*text, *data, error)) return Complain(jsonArg + ": " + error);
  // Stored as every save stores a set.
  ApplySaveRules(data->record);
  // The target is written only after the whole JSON was accepted, so a refused import leaves an
  // existing FILE.kv as it was.
  const auto result = WriteScriptFile(PathFromUtf8(argv[2]), *data);
  if (!result) return Complain(result.message);
  return kExitOk;
}

int RunShow(int argc, char** argv) {
  if (argc != 2) return Complain("usage: kvtool show FILE.kv");
  const auto data = Load(argv[1]);
  if (!data) return kExitError;
  for (const auto& line : DescribeScript(*data)) Print(line + "\n");
  return std::fflush(stdout) == 0 ? kExitOk : kExitError;
}

}  // namespace kelvo
