// fuzz-deps: pagecontrol memdata verticalgrid grid app test_support_editors test_support_filtercontrol
// Random input on every control: the bytes are a program (the subject,
// then steps of keys, pointer, clock, sizes, focus, settings, clipboard,
// data changes and freeing) run through the real input path on the
// headless screen; see fuzz/monkey/.
//   monkey_fuzz --write-seeds FOLDER SEED STEPS
// writes one random program per subject and ends (fuzz/run.sh starts a
// long run from them); any other command line is libFuzzer's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  MonkeyRun(TMonkeyProgram(Data, Size), ".");
  return 0;
}
