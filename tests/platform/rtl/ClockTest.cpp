#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
  void TearDown() override { UseSystemClock(); }
};

TEST_F(ClockTest, FrozenClockAdvancesOnlyWhenTold) {
  const TDateTime Start = EncodeDateTime(2024, 1, 1, 12, 0, 0, 0);
  SetClock(Start);
  EXPECT_EQ(ClockNow(), Start);
  EXPECT_EQ(ClockNow(), Start);
  const TDateTime OneMSec = 1.0 / MSecsPerDay;
  for (int I = 0; I < 100000; ++I)
    AdvanceClock(OneMSec);
  // A hundred thousand single steps add up to exactly 100 seconds.
  EXPECT_EQ(DateTimeToTimeStamp(ClockNow()),
            DateTimeToTimeStamp(EncodeDateTime(2024, 1, 1, 12, 1, 40, 0)));
}

TEST_F(ClockTest, SystemClockRunsAndCanBeOffset) {
  UseSystemClock();
  const TDateTime Before = ClockNow();
  const auto Real = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Real, &Local);
  EXPECT_NEAR(Before,
              EncodeDateTime(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour,
                             Local.tm_min, std::min(Local.tm_sec, 59), 0),
              5.0 / SecsPerDay);
  AdvanceClock(1);
  EXPECT_NEAR(ClockNow() - Before, 1.0, 5.0 / SecsPerDay);
  UseSystemClock();
  EXPECT_NEAR(ClockNow(), Before, 5.0 / SecsPerDay);
}

TEST_F(ClockTest, MillisecondsFollowTheSameClock) {
  SetClock(EncodeDateTime(2026, 3, 1, 8, 0, 0, 0));
  EXPECT_TRUE(ClockFrozen());
  const auto Start = ClockMilliseconds();
  AdvanceClockMilliseconds(1);
  EXPECT_EQ(ClockMilliseconds(), Start + 1);
  for (int I = 0; I < 1000; ++I)
    AdvanceClockMilliseconds(7);
  EXPECT_EQ(ClockMilliseconds(), Start + 7001);
  EXPECT_EQ(DateTimeToTimeStamp(ClockNow()),
            DateTimeToTimeStamp(EncodeDateTime(2026, 3, 1, 8, 0, 7, 1)));
  UseSystemClock();
  EXPECT_FALSE(ClockFrozen());
}

} // namespace
