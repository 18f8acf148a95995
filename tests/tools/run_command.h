#pragma once
// Runs a kvtool command in-process, as main would hand it its arguments,
// with its standard output and error captured.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kelvo::testing {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// args[0] is the command's own name ("export", "replay", ...).
inline Outcome RunCommand(int (*command)(int, char**), std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  const int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = command(argc, argv.data());
  std::fflush(stdout);
  std::fflush(stderr);
  Outcome o{code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
  return o;
}

}  // namespace kelvo::testing
