// A stand-in game for the start tests: writes "started.txt" beside itself
// with the folder it runs in and its arguments, then ends with exit code 7.

#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 1) return 1;
  const std::filesystem::path self(argv[0]);
  std::ofstream out(self.parent_path() / "started.txt", std::ios::binary);
  out << std::filesystem::current_path().string() << '\n';
  for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  return 7;
}
