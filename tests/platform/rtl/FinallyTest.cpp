#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/rtl/Finally.h"

TEST(TryFinally, CleanupRunsOnEveryExitAndAThrowingCleanupWins) {
  struct TCase {
    const char* Name;
    bool BodyThrows;
    bool CleanupThrows;
    const char* Expected; // the exception that reaches the caller ("" none)
  };
  for (const TCase& C : {TCase{"normal", false, false, ""}, TCase{"body", true, false, "body"},
                         TCase{"cleanup", false, true, "cleanup"},
                         TCase{"both: the cleanup's replaces the body's", true, true, "cleanup"}}) {
    SCOPED_TRACE(C.Name);
    int Cleanups = 0;
    std::string Caught;
    try {
      const int Result = TryFinally(
          [&] {
            if (C.BodyThrows) throw std::runtime_error("body");
            return 42;
          },
          [&] {
            ++Cleanups;
            if (C.CleanupThrows) throw std::runtime_error("cleanup");
          });
      EXPECT_EQ(Result, 42);
    } catch (const std::runtime_error& E) {
      Caught = E.what();
    }
    EXPECT_EQ(Cleanups, 1);
    EXPECT_EQ(Caught, C.Expected);
  }
}
