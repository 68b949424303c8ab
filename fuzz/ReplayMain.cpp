// Feeds a fuzz target every file of the corpus folders (or files) it is
// given, once: the committed corpora as a regression test, without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

void Replay(const std::filesystem::path& File) {
  std::ifstream In(File, std::ios::binary);
  const std::vector<char> Bytes{std::istreambuf_iterator<char>(In),
                                std::istreambuf_iterator<char>()};
  // A fresh copy of exactly the file's size, so reads past it are caught.
  std::vector<uint8_t> Input(Bytes.begin(), Bytes.end());
  LLVMFuzzerTestOneInput(Input.data(), Input.size());
}

} // namespace

int main(int Argc, char** Argv) {
  size_t Count = 0;
  for (int I = 1; I < Argc; ++I) {
    const std::filesystem::path Path(Argv[I]);
    if (std::filesystem::is_regular_file(Path)) {
      Replay(Path);
      ++Count;
      continue;
    }
    if (!std::filesystem::is_directory(Path)) {
      std::fprintf(stderr, "no corpus at %s\n", Argv[I]);
      return 1;
    }
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Path))
      if (Entry.is_regular_file()) Files.push_back(Entry.path());
    std::sort(Files.begin(), Files.end());
    for (const auto& File : Files) {
      std::fprintf(stderr, "%s\n", File.c_str());
      Replay(File);
    }
    Count += Files.size();
  }
  if (Count == 0) {
    std::fprintf(stderr, "empty corpus\n");
    return 1;
  }
  std::printf("%zu inputs replayed\n", Count);
  return 0;
}
