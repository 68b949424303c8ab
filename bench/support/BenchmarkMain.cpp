// The main of a benchmark program that needs no set-up of its own. It sits
// in a library, so the linker takes it only for a program without a main.

#include "bench/support/RunBenchmarks.h"

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv);
}
