// The harness's own program (the libFuzzer build has libFuzzer's):
//   monkey_fuzz_replay <files or folders>    replays programs (the corpus)
//   monkey_fuzz_replay --seeds N [--steps S] [--group G --groups K] [--first F]
//                                            N fresh programs per subject
//   monkey_fuzz_replay --minimise IN OUT     drops steps while IN still fails
//                                            the same way; writes OUT
//   monkey_fuzz_replay --print FILE          the subject and steps of a program
//   monkey_fuzz_replay --list                the subjects and their programs'
//                                            first bytes
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyRun.h"
#include "fuzz/monkey/MonkeyRunner.h"
#include "fuzz/monkey/MonkeySeedFiles.h"

namespace {

TMonkeyProgram ReadProgram(const std::filesystem::path& File) {
  std::ifstream In(File, std::ios::binary);
  const std::vector<char> Bytes{std::istreambuf_iterator<char>(In),
                                std::istreambuf_iterator<char>()};
  return TMonkeyProgram(std::vector<std::uint8_t>(Bytes.begin(), Bytes.end()));
}

int Replay(int Argc, char** Argv) {
  std::size_t Count = 0;
  for (int I = 1; I < Argc; ++I) {
    const std::filesystem::path Path(Argv[I]);
    std::vector<std::filesystem::path> Files;
    if (std::filesystem::is_directory(Path)) {
      for (const auto& Entry : std::filesystem::directory_iterator(Path))
        if (Entry.is_regular_file()) Files.push_back(Entry.path());
      std::sort(Files.begin(), Files.end());
    } else if (std::filesystem::is_regular_file(Path)) {
      Files.push_back(Path);
    } else {
      std::fprintf(stderr, "no corpus at %s\n", Argv[I]);
      return 1;
    }
    for (const auto& File : Files) {
      std::fprintf(stderr, "%s\n", File.c_str());
      MonkeyRun(ReadProgram(File), "");
    }
    Count += Files.size();
  }
  if (Count == 0) {
    std::fprintf(stderr, "empty corpus\n");
    return 1;
  }
  std::printf("%zu programs replayed\n", Count);
  return 0;
}

std::size_t Option(int Argc, char** Argv, const char* Name, std::size_t Default) {
  for (int I = 1; I + 1 < Argc; ++I)
    if (std::strcmp(Argv[I], Name) == 0) return std::stoul(Argv[I + 1]);
  return Default;
}

int Seeds(int Argc, char** Argv) {
  const std::size_t Count = Option(Argc, Argv, "--seeds", 1);
  const std::size_t Steps = Option(Argc, Argv, "--steps", 40);
  const std::size_t Groups = std::max<std::size_t>(1, Option(Argc, Argv, "--groups", 1));
  const std::size_t Group = Option(Argc, Argv, "--group", 0);
  const std::size_t First = Option(Argc, Argv, "--first", 1);
  const std::size_t Subjects = MonkeyCountSubjects();
  std::size_t Runs = 0;
  for (std::size_t Subject = Group; Subject < Subjects; Subject += Groups)
    for (std::size_t Seed = First; Seed < First + Count; ++Seed) {
      MonkeyRun(MonkeySeedProgram(Subject, MonkeyFirstByte(Subject), Seed, Steps), ".");
      ++Runs;
    }
  std::printf("%zu programs of %zu steps run\n", Runs, Steps);
  return 0;
}

// How a program fails when run alone: "" when it passes, else the
// sanitizer's summary or the rule it broke.
std::string Failure(const TMonkeyProgram& Program) {
  char Log[] = "/tmp/monkey-minimise-XXXXXX";
  const int Fd = mkstemp(Log);
  if (Fd < 0) std::abort();
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Fd, 2);
    alarm(120);
    MonkeyRun(Program, "");
    _exit(0);
  }
  int Status = 0;
  waitpid(Child, &Status, 0);
  close(Fd);
  std::ifstream In(Log);
  std::string Line, Found;
  while (std::getline(In, Line))
    if (Line.rfind("SUMMARY: ", 0) == 0 || Line.rfind("monkey check failed: ", 0) == 0)
      Found = Line;
  std::filesystem::remove(Log);
  if (WIFEXITED(Status) && WEXITSTATUS(Status) == 0) return "";
  return Found.empty() ? "ended abnormally" : Found;
}

int Minimise(const char* In, const char* Out) {
  TMonkeyProgram Program = ReadProgram(In);
  const std::string Target = Failure(Program);
  if (Target.empty()) {
    std::fprintf(stderr, "%s does not fail\n", In);
    return 1;
  }
  std::fprintf(stderr, "minimising: %s\n", Target.c_str());
  for (std::size_t Chunk = std::max<std::size_t>(1, Program.StepCount() / 2); Chunk >= 1;
       Chunk /= 2) {
    for (std::size_t First = 0; First < Program.StepCount();) {
      TMonkeyProgram Shorter = Program.Without(First, Chunk);
      if (Failure(Shorter) == Target) {
        Program = std::move(Shorter);
        std::fprintf(stderr, "%zu steps\n", Program.StepCount());
      } else {
        First += Chunk;
      }
    }
    if (Chunk == 1) break;
  }
  MonkeyWriteProgram(Program, Out);
  std::fprintf(stderr, "%zu steps written to %s\n", Program.StepCount(), Out);
  return 0;
}

int Print(const char* File) {
  const TMonkeyProgram Program = ReadProgram(File);
  std::printf("subject %s\n", MonkeySubjectName(Program.SubjectByte()).c_str());
  for (std::size_t I = 0; I < Program.StepCount(); ++I)
    std::printf("%3zu %s\n", I, TMonkeyRunner::Describe(Program.Step(I)).c_str());
  return 0;
}

int List() {
  const std::size_t Count = MonkeyCountSubjects();
  for (std::size_t I = 0; I < Count; ++I) {
    const unsigned Byte = MonkeyFirstByte(I);
    std::printf("%3zu first byte %3u: %s\n", I, Byte,
                MonkeySubjectName(std::uint8_t(Byte)).c_str());
  }
  return 0;
}

} // namespace

int main(int Argc, char** Argv) {
  const std::string Mode = Argc > 1 ? Argv[1] : "";
  if (Mode == "--seeds") return Seeds(Argc, Argv);
  if (Mode == "--minimise" && Argc == 4) return Minimise(Argv[2], Argv[3]);
  if (Mode == "--print" && Argc == 3) return Print(Argv[2]);
  if (Mode == "--list") return List();
  return Replay(Argc, Argv);
}
