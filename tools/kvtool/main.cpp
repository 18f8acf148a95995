// kvtool: scripts as JSON for sharing, a readable listing, and dry runs.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "tools/kvtool/commands.h"

namespace {

struct Command {
  std::string_view name;
  int (*run)(int, char**);
  std::string_view usage;
};

constexpr Command kCommands[] = {
    {"export", kelvo::RunExport, "export FILE.kv              print the script as JSON"},
    {"import", kelvo::RunImport, "import FILE.json FILE.kv    write a script from JSON"},
    {"show", kelvo::RunShow, "show FILE.kv                list the mapped inputs and their actions"},
    {"replay", kelvo::RunReplay, "replay ...                  dry run of a script"},
};

int Usage() {
  std::fputs("usage: kvtool COMMAND ARGS\n", stderr);
  for (const auto& c : kCommands)
    std::fprintf(stderr, "  kvtool %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
  std::fputs("A slot's vibrate flag makes the pad rumble in Kelvo while that input is held; replay plays none.\n",
             stderr);
  return kelvo::kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  // Arguments as UTF-8 (on Windows from the UTF-16 command line), handed on
  // in the usual argc/argv shape without the tool's own name.
  std::vector<std::string> args = kelvo::Utf8Arguments(argc, argv);
  if (args.size() < 2) return Usage();
  std::vector<char*> sub;
  for (std::size_t i = 1; i < args.size(); ++i) sub.push_back(args[i].data());
  sub.push_back(nullptr);
  for (const auto& c : kCommands) {
    if (args[1] == c.name) return c.run(static_cast<int>(sub.size() - 1), sub.data());
  }
  std::fprintf(stderr, "kvtool: unknown command \"%s\"\n", args[1].c_str());
  return Usage();
}
