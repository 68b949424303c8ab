#include "fuzz/monkey/MonkeyFailure.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyTally.h"

// The death callback lives in the sanitizer run-time: a build without the
// address sanitizer has the header but nothing to link it against.
#if defined(__SANITIZE_ADDRESS__)
#define GW_MONKEY_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_MONKEY_DEATH_CALLBACK 1
#endif
#endif
#ifdef GW_MONKEY_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

struct TCurrentRun {
  const TMonkeyProgram* Program = nullptr;
  std::string Where;
  std::string Subject;
  std::size_t Step = 0;
  std::string Description;
};

TCurrentRun& Current() {
  static TCurrentRun Run;
  return Run;
}

// Writes the counts so far, and the program once, as <Where>/failure-<subject byte>-<step>.monkey.
void WriteProgram() {
  MonkeyWriteTally();
  TCurrentRun& Run = Current();
  if (!Run.Program) return;
  std::fprintf(stderr, "monkey: subject %s, step %zu: %s\n", Run.Subject.c_str(), Run.Step,
               Run.Description.c_str());
  if (!Run.Where.empty()) {
    const std::string File = Run.Where + "/failure-" + std::to_string(Run.Program->SubjectByte()) +
                             "-" + std::to_string(Run.Step) + ".monkey";
    std::ofstream Out(File, std::ios::binary);
    const auto& Bytes = Run.Program->Bytes();
    Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    std::fprintf(stderr, "monkey: program written to %s\n", File.c_str());
  }
  Run.Program = nullptr;
}

} // namespace

void MonkeyBeginProgram(const TMonkeyProgram& Program, const std::string& Where) {
  TCurrentRun& Run = Current();
  Run = TCurrentRun{&Program, Where, "?", 0, "start"};
#ifdef GW_MONKEY_DEATH_CALLBACK
  __sanitizer_set_death_callback(WriteProgram);
#endif
}

void MonkeyEndProgram() {
  Current().Program = nullptr;
}

void MonkeyAtStep(std::size_t Index, const std::string& Description) {
  Current().Step = Index;
  Current().Description = Description;
}

void MonkeySetSubjectName(const std::string& Name) {
  Current().Subject = Name;
}

void MonkeyFail(const std::string& What) {
  std::fprintf(stderr, "monkey check failed: %s\n", What.c_str());
  WriteProgram();
  std::fflush(stderr);
  std::abort();
}
