// A stand-in game for the start tests: writes "started.txt" beside itself
// with the folder it runs in and its arguments, then ends with exit code 7.

#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::filesystem::path Self(char** argv) {
#ifdef _WIN32
  // argv is in the ANSI code page, which loses a Chinese folder name.
  (void)argv;
  wchar_t path[32768] = {};
  GetModuleFileNameW(nullptr, path, 32768);
  return std::filesystem::path(path);
#else
  return std::filesystem::path(argv[0]);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 1) return 1;
  std::ofstream out(Self(argv).parent_path() / "started.txt", std::ios::binary);
  out << std::filesystem::current_path().string() << '\n';
  for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  return 7;
}
