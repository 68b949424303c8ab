#include "bench/support/SmokeRun.h"

#include <fstream>
#include <string>

namespace {

// Whether an argument after the program's name is "--smoke"; the kernel
// keeps the arguments NUL-separated in /proc/self/cmdline.
bool CommandLineAsksSmoke() {
  std::ifstream CommandLine("/proc/self/cmdline", std::ios::binary);
  std::string Argument;
  std::getline(CommandLine, Argument, '\0'); // the program's name
  while (std::getline(CommandLine, Argument, '\0'))
    if (Argument == "--smoke") return true;
  return false;
}

} // namespace

bool SmokeRun() {
  static const bool Smoke = CommandLineAsksSmoke();
  return Smoke;
}
