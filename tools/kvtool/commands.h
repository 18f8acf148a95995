#pragma once
// The subcommands of kvtool. Each takes the arguments that follow the tool's
// own name (argv[0] is the subcommand's name), writes its result to standard
// output and its complaints to standard error, and returns the exit code:
// 0 on success, 2 on any error (then nothing has been written).

namespace kelvo {

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 2;

int RunExport(int argc, char** argv);  // export FILE.kv
int RunImport(int argc, char** argv);  // import FILE.json FILE.kv
int RunShow(int argc, char** argv);    // show FILE.kv
int RunReplay(int argc, char** argv);  // replay ... (dry run of a script)

}  // namespace kelvo
