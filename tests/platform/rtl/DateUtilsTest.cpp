#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

namespace {

struct TYmd {
  Word Year, Month, Day;
  friend bool operator==(const TYmd&, const TYmd&) = default;
};

TYmd Ymd(TDateTime Value) {
  TYmd R{};
  DecodeDate(Value, R.Year, R.Month, R.Day);
  return R;
}

void PrintTo(const TYmd& D, std::ostream* Out) {
  *Out << D.Year << '-' << D.Month << '-' << D.Day;
}

template <class F> String ConvertErrorOf(F&& Call) {
  try {
    Call();
  } catch (const EConvertError& E) {
    return E.Message();
  }
  return "no error";
}

TEST(EncodeDateTest, InvalidPartsRaiseTheDateEncodeError) {
  const TYmd Bad[] = {{0, 1, 1},     {10000, 1, 1}, {2023, 2, 29}, {1900, 2, 29},
                      {2024, 13, 1}, {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}};
  for (const TYmd& D : Bad) {
    SCOPED_TRACE(testing::PrintToString(D));
    TDateTime Value = 42;
    EXPECT_FALSE(TryEncodeDate(D.Year, D.Month, D.Day, Value));
    EXPECT_EQ(Value, 42);
    EXPECT_EQ(ConvertErrorOf([&] { EncodeDate(D.Year, D.Month, D.Day); }),
              "Invalid argument to date encode");
    EXPECT_EQ(ConvertErrorOf([&] { EncodeDateTime(D.Year, D.Month, D.Day, 0, 0, 0, 0); }),
              "Invalid argument to date encode");
  }
}

TEST(EncodeTimeTest, InvalidPartsRaiseTheTimeEncodeError) {
  const Word Bad[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
  for (const auto& T : Bad) {
    TDateTime Value = 42;
    EXPECT_FALSE(TryEncodeTime(T[0], T[1], T[2], T[3], Value));
    EXPECT_EQ(Value, 42);
    EXPECT_EQ(ConvertErrorOf([&] { EncodeTime(T[0], T[1], T[2], T[3]); }),
              "Invalid argument to time encode");
  }
}

TEST(DecodeTest, BeforeTheEpochTheTimeIsTheAbsoluteFraction) {
  const TDateTime Value = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
  EXPECT_EQ(Value, -1.25);
  EXPECT_EQ(Ymd(Value), (TYmd{1899, 12, 29}));
  Word Hour, Min, Sec, MSec;
  DecodeTime(Value, Hour, Min, Sec, MSec);
  EXPECT_EQ(Hour, 6);
  EXPECT_EQ(TimeOf(Value), 0.25);
  EXPECT_EQ(DateOf(Value), -1);
  // -0.25 and 0.25 are the same moment: 1899-12-30 06:00.
  EXPECT_EQ(Ymd(-0.25), (TYmd{1899, 12, 30}));
  EXPECT_EQ(ComposeDateTime(-3, 0.5), -3.5);
}

TEST(DecodeTest, DatesBeforeTheFirstYearDecodeToZeros) {
  Word Year = 1, Month = 1, Day = 1, DOW = 1;
  EXPECT_FALSE(DecodeDateFully(EncodeDate(1, 1, 1) - 1, Year, Month, Day, DOW));
  EXPECT_EQ((std::vector<Word>{Year, Month, Day, DOW}), (std::vector<Word>{0, 0, 0, 0}));
  EXPECT_TRUE(DecodeDateFully(EncodeDate(2024, 3, 1), Year, Month, Day, DOW)); // leap year
  EXPECT_EQ(DOW, 6);
  // A value within half a millisecond of midnight belongs to the next day.
  EXPECT_EQ(Ymd(EncodeDate(2024, 3, 1) - 0.4 / MSecsPerDay), (TYmd{2024, 3, 1}));
}

TEST(WeekdayTest, SundayFirstAndIsoNumbering) {
  struct TCase {
    TYmd Date;
    Word DayOfWeek, DayOfTheWeek;
  };
  const TCase Cases[] = {{{2024, 1, 1}, 2, 1}, {{2023, 12, 31}, 1, 7}, {{2024, 3, 2}, 7, 6},
                         {{1, 1, 1}, 2, 1},    {{1899, 12, 30}, 7, 6}, {{9999, 12, 31}, 6, 5}};
  for (const TCase& C : Cases) {
    const TDateTime Value = EncodeDateTime(C.Date.Year, C.Date.Month, C.Date.Day, 18, 0, 0, 0);
    EXPECT_EQ(DayOfWeek(Value), C.DayOfWeek) << testing::PrintToString(C.Date);
    EXPECT_EQ(DayOfTheWeek(Value), C.DayOfTheWeek) << testing::PrintToString(C.Date);
  }
}

TEST(CalendarTest, MonthLengthsAndDayOfTheYear) {
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2100, 2), 28);
  EXPECT_EQ(DaysInAMonth(2000, 2), 29);
  EXPECT_EQ(DaysInAMonth(2024, 13), 0);
  EXPECT_EQ(DaysInMonth(EncodeDate(2023, 4, 10)), 30);
  EXPECT_EQ(DaysInAYear(2024), 366);
  EXPECT_EQ(MonthDays[true][1], 29);
  EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
  EXPECT_EQ(DayOfTheYear(EncodeDate(2023, 3, 1)), 60);
  const TDateTime Value = EncodeDateTime(2024, 7, 15, 10, 0, 0, 0);
  EXPECT_EQ((std::vector<Word>{YearOf(Value), MonthOf(Value), DayOf(Value)}),
            (std::vector<Word>{2024, 7, 15}));
}

TEST(IncMonthTest, KeepsTheTimeAndClipsTheDay) {
  const TDateTime Value = EncodeDateTime(2024, 1, 31, 18, 30, 0, 0);
  const TDateTime Moved = IncMonth(Value);
  EXPECT_EQ(Ymd(Moved), (TYmd{2024, 2, 29}));
  EXPECT_DOUBLE_EQ(TimeOf(Moved), TimeOf(Value));
  // Before the epoch the time part stays the same time of day.
  const TDateTime Old = EncodeDateTime(1899, 10, 29, 6, 0, 0, 0);
  EXPECT_EQ(IncMonth(Old, 1), EncodeDateTime(1899, 11, 29, 6, 0, 0, 0));
  EXPECT_EQ(IncMonth(Old, 1), -31.25);
  EXPECT_EQ(Ymd(IncYear(EncodeDate(2024, 2, 29), 1)), (TYmd{2025, 2, 28}));
  EXPECT_EQ(Ymd(IncDay(EncodeDate(2024, 2, 28), 2)), (TYmd{2024, 3, 1}));
}

TEST(IncMonthTest, LeavingTheYearRangeRaises) {
  const struct {
    TYmd Date;
    Integer Months;
  } Bad[] = {
      {{9999, 12, 1}, 1}, {{1, 1, 1}, -1}, {{2024, 1, 1}, 100000}, {{2024, 1, 1}, -2147483647 - 1}};
  for (const auto& C : Bad)
    EXPECT_EQ(ConvertErrorOf(
                  [&] { IncMonth(EncodeDate(C.Date.Year, C.Date.Month, C.Date.Day), C.Months); }),
              "Invalid argument to date encode")
        << C.Months;
  Word Year = 2024, Month = 11, Day = 30;
  IncAMonth(Year, Month, Day, -23);
  EXPECT_EQ((TYmd{Year, Month, Day}), (TYmd{2022, 12, 30}));
}

TEST(TimeStampTest, InvalidStampsRaise) {
  const TTimeStamp Bad[] = {{0, 0}, {0, -5}, {-1, 1}, {MSecsPerDay, 1}};
  for (const TTimeStamp& S : Bad) {
    const String Expected =
        "'" + std::to_string(S.Date) + "." + std::to_string(S.Time) + "' is not a valid timestamp";
    EXPECT_EQ(ConvertErrorOf([&] { TimeStampToDateTime(S); }), Expected);
    EXPECT_EQ(ConvertErrorOf([&] { TimeStampToMSecs(S); }), Expected);
  }
  EXPECT_THROW(DateTimeToTimeStamp(std::nan("")), EInvalidOp);
}

TEST(TimeStampTest, MillisecondsRoundTrip) {
  const TDateTime Value = EncodeDateTime(2024, 2, 29, 23, 59, 59, 999);
  const TTimeStamp Stamp = DateTimeToTimeStamp(Value);
  EXPECT_EQ(Stamp.Time, MSecsPerDay - 1);
  EXPECT_EQ(MSecsToTimeStamp(TimeStampToMSecs(Stamp)), Stamp);
  EXPECT_EQ(TimeStampToDateTime(Stamp), Value);
  EXPECT_EQ(sizeof(TTimeStamp), 8u);
}

class ClockedTest : public ::testing::Test {
protected:
  void TearDown() override { UseSystemClock(); }
};

TEST_F(ClockedTest, NowDateAndTimeReadTheClock) {
  const TDateTime Frozen = EncodeDateTime(2024, 5, 6, 7, 8, 9, 10);
  SetClock(Frozen);
  EXPECT_EQ(Now(), Frozen);
  EXPECT_EQ(Date(), EncodeDate(2024, 5, 6));
  EXPECT_NEAR(Time(), EncodeTime(7, 8, 9, 10), 0.01 / MSecsPerDay);
}

} // namespace
