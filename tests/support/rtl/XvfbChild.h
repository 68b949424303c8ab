#pragma once
// Runs the calling test binary again under a private X server (xvfb-run),
// filtered to one test suite, with ChildVariable set so that the child takes
// the server side of the test (OnServer). Leaks are checked by the headless tests; the
// desktop libraries SDL loads (session bus, fonts) keep buffers the unwinder
// cannot name, so the child does not look for them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

inline void RunSelfUnderXvfb(const char* ChildVariable, const std::string& Suite,
                             void (*OnServer)()) {
  if (std::getenv(ChildVariable)) {
    OnServer();
    return;
  }
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  char Self[4096];
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  ASSERT_GT(N, 0);
  Self[N] = 0;
  const std::string Log = ::testing::TempDir() + "xvfb_" + Suite + ".log";
  const std::string Command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(ChildVariable) +
                              "=1 timeout 120 xvfb-run -a -s '-screen 0 800x600x24' '" + Self +
                              "' --gtest_filter=" + Suite + ".* > '" + Log + "' 2>&1";
  const int Exit = std::system(Command.c_str());
  ASSERT_TRUE(WIFEXITED(Exit));
  EXPECT_EQ(WEXITSTATUS(Exit), 0) << "see " << Log;
}
