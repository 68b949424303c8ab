#pragma once
// What the harness does when a run breaks a rule: it names the step and the
// rule, writes the program that broke it where it can be replayed, and
// aborts (a finding for libFuzzer, a failed test for the replay). The
// sanitizers' own reports write the program the same way.

#include <cstddef>
#include <string>

class TMonkeyProgram;

// The program running now, its subject's name and the step being run, for
// the report; Where is the folder the program is written to ("" for none).
void MonkeyBeginProgram(const TMonkeyProgram& Program, const std::string& Where);
void MonkeyEndProgram();
void MonkeyAtStep(std::size_t Index, const std::string& Description);
void MonkeySetSubjectName(const std::string& Name);

[[noreturn]] void MonkeyFail(const std::string& What);
inline void MonkeyCheck(bool Ok, const char* What) {
  if (!Ok) MonkeyFail(What);
}
