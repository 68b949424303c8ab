// fuzz-deps: pagecontrol memdata verticalgrid grid app test_support_editors test_support_filtercontrol
// Random input on every control: the bytes are a program (the subject,
// then steps of keys, pointer, clock, sizes, focus, settings, clipboard,
// data changes and freeing) run through the real input path on the
// headless screen; see fuzz/monkey/.
//   monkey_fuzz --write-seeds FOLDER SEED STEPS
// writes one random program per subject and ends (fuzz/run.sh starts a
// long run from them); any other command line is libFuzzer's.
// GW_MONKEY_SUBJECTS="45,46,6" keeps a run on those subjects (numbered as
// the written programs are), each input on the next of them in turn, so
// that coverage found on one subject cannot draw the run away from the
// others; a failing program is written with the subject it ran.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyRun.h"
#include "fuzz/monkey/MonkeySeedFiles.h"

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  if (*Argc < 2 || std::strcmp((*Argv)[1], "--write-seeds") != 0) return 0;
  if (*Argc != 5) {
    std::fprintf(stderr, "usage: %s --write-seeds FOLDER SEED STEPS\n", (*Argv)[0]);
    std::exit(2);
  }
  const std::size_t Count =
      MonkeyWriteSeedFiles((*Argv)[2], std::stoull((*Argv)[3]), std::stoul((*Argv)[4]));
  std::printf("%zu programs written to %s\n", Count, (*Argv)[2]);
  std::exit(0);
}

namespace {

// The first bytes of the subjects GW_MONKEY_SUBJECTS names; empty for all.
const std::vector<uint8_t>& ChosenSubjects() {
  static const std::vector<uint8_t> Bytes = [] {
    std::vector<uint8_t> Chosen;
    const char* List = std::getenv("GW_MONKEY_SUBJECTS");
    for (char* End = nullptr; List && *List; List = *End ? End + 1 : End) {
      const unsigned long Index = std::strtoul(List, &End, 10);
      if (End == List) break;
      if (Index < MonkeyCountSubjects()) Chosen.push_back(MonkeyFirstByte(Index));
    }
    return Chosen;
  }();
  return Bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::vector<uint8_t>& Chosen = ChosenSubjects();
  if (Chosen.empty() || Size == 0) {
    MonkeyRun(TMonkeyProgram(Data, Size), ".");
    return 0;
  }
  static std::size_t Turn = 0;
  std::vector<uint8_t> Program(Data, Data + Size);
  Program[0] = Chosen[Turn++ % Chosen.size()];
  MonkeyRun(TMonkeyProgram(Program.data(), Program.size()), ".");
  return 0;
}
