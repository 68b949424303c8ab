#include "tests/support/rtl/XvfbChild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

void RunSelfUnderXvfb(const char* ChildVariable, const std::string& Suite, void (*OnServer)(),
                      const std::string& ScreenSize, int Seconds) {
  if (std::getenv(ChildVariable)) {
    OnServer();
    return;
  }
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    FAIL() << "xvfb-run is not installed: " << Suite
           << " needs a private X server (install xvfb and xauth)";
  char Self[4096];
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  ASSERT_GT(N, 0);
  Self[N] = 0;
  const std::string Log = ::testing::TempDir() + "xvfb_" + Suite + ".log";
  const std::string Command = "LSAN_OPTIONS=suppressions=" GW_LEAK_SUPPRESSIONS " " +
                              std::string(ChildVariable) + "=1 timeout " + std::to_string(Seconds) +
                              " xvfb-run -a -s '-screen 0 " + ScreenSize + "' '" + Self +
                              "' --gtest_filter=" + Suite + ".* > '" + Log + "' 2>&1";
  const int Exit = std::system(Command.c_str());
  ASSERT_TRUE(WIFEXITED(Exit));
  EXPECT_EQ(WEXITSTATUS(Exit), 0) << "see " << Log;
}
