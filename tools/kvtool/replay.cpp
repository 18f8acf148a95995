// kvtool replay SCRIPT.kv STATES.jsonl [--scripts DIR]: a dry run of a script.
// One controller state per input line goes through the polling manager and
// the engine; every post and every playing is printed, nothing is sent and
// nothing sleeps.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unicode_text.h"
#include "tools/kvtool/commands.h"
#include "tools/kvtool/replay_harness.h"
#include "tools/kvtool/tool_io.h"

namespace kelvo {
namespace {

constexpr std::size_t kMaxStatesFile = 64u << 20;

int ReplayUsage() {
  std::fputs("usage: kvtool replay SCRIPT.kv STATES.jsonl [--scripts DIR]\n", stderr);
  return kExitError;
}

}  // namespace

int RunReplay(int argc, char** argv) {
  std::vector<std::string_view> positional;
  std::optional<std::filesystem::path> scriptFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--scripts") {
      if (i + 1 >= argc) return ReplayUsage();
      scriptFolder = PathFromUtf8(argv[++i]);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return ReplayUsage();
  const std::filesystem::path script = PathFromUtf8(positional[0]);
  const std::filesystem::path statesFile = PathFromUtf8(positional[1]);
  if (!scriptFolder) scriptFolder = script.parent_path().empty() ? std::filesystem::path(".") : script.parent_path();

  std::string error;
  const auto text = ReadTextFile(statesFile, kMaxStatesFile, error);
  if (!text) {
    std::fprintf(stderr, "replay: %s: %s\n", platform::PathToUtf8(statesFile).c_str(), error.c_str());
    return kExitError;
  }
  // Every line is checked before anything runs, so a bad file prints nothing.
  std::vector<TReplayInput> inputs;
  std::size_t lineNumber = 0;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TReplayInput input;
    if (auto bad = ParseReplayLine(line, input)) {
      std::fprintf(stderr, "replay: %s line %s: %s\n", platform::PathToUtf8(statesFile).c_str(),
                   std::to_string(lineNumber).c_str(), bad->c_str());
      return kExitError;
    }
    inputs.push_back(input);
  }

  TReplaySession session(*scriptFolder);
  if (!session.LoadScript(script, &error)) {
    std::fprintf(stderr, "replay: %s\n", error.c_str());
    return kExitError;
  }
  for (const TReplayInput& input : inputs) {
    session.Tick(input);
    for (const std::string& event : session.TakeNewEvents()) std::printf("%s\n", event.c_str());
  }
  return kExitOk;
}

}  // namespace kelvo
