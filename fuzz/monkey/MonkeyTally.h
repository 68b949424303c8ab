#pragma once
// How many programs and steps each subject ran, so that a long run can say
// what it covered. A process's counts are printed when it ends; with
// GW_MONKEY_TALLY naming a file they are added to the totals kept there
// instead, so the many processes of a long run (libFuzzer's fork mode, a
// run stopped by a finding and started again) add up to one table.

#include <string>

// A program of the subject begins; its steps follow.
void MonkeyTallyProgram(const std::string& Subject);
void MonkeyTallyStep();
// Prints or adds this process's counts and starts them again from zero
// (also called when a program fails, before the process dies).
void MonkeyWriteTally();
