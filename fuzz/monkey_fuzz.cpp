// fuzz-deps: pagecontrol memdata verticalgrid test_support_editors test_support_filtercontrol
// Random input on every control: the bytes are a program (the subject,
// then steps of keys, pointer, clock, sizes, focus, settings, clipboard,
// data changes and freeing) run through the real input path on the
// headless screen; see fuzz/monkey/.
#include <cstddef>
#include <cstdint>

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  MonkeyRun(TMonkeyProgram(Data, Size), ".");
  return 0;
}
