#include "editors/framework/gwDateUtils.h"

#include <memory>

#include <gtest/gtest.h>
#include <unicode/gregocal.h>

#include "editors/framework/gwFormats.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class DateUtils : public NeutralLocaleTest {
protected:
  void SetUp() override {
    NeutralLocaleTest::SetUp();
    LocaleInfo.FirstDayOfWeek = 0; // Monday
    gwFormatControllerInstance()->Rebuild();
  }
  void TearDown() override {
    NeutralLocaleTest::TearDown();
    UseSystemClock();
    gwFreeFormatController();
  }

  static TDateTime SmartDate(const String& Text) {
    TDateTime Date = 0;
    return gwTextToSmartDate(Text, Date) ? Date : gwNullDate;
  }
};

} // namespace

TEST_F(DateUtils, SmartWords) {
  const TDateTime Wednesday = EncodeDateTime(2013, 3, 13, 10, 30, 0, 0);
  const TDateTime D = EncodeDate(2013, 3, 13);
  SetClock(Wednesday);
  struct Case {
    const char* Text;
    TDateTime Expected;
  };
  const Case Cases[] = {
      {"today", D},
      {"TODAY", D},
      {"today+3", D + 3},
      {"today - 2", D - 2},
      {"today+x", D},
      {"  tomorrow  ", D + 1},
      {"yesterday-1", D - 2},
      {"Wednesday", D},
      {"Thursday", D + 1},
      {"Monday", D + 5},
      {"first", D - 2},
      {"seventh", D + 4},
      {"bom", EncodeDate(2013, 3, 1)},
      {"eom", EncodeDate(2013, 3, 31)},
      {"now", Wednesday},
      {"todayish", D},
      {"3/14/2013", D + 1},
      {"", gwNullDate},
      {"someday", gwNullDate},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(SmartDate(C.Text), C.Expected) << C.Text;

  SetClock(EncodeDate(2012, 2, 10));
  EXPECT_EQ(SmartDate("eom"), EncodeDate(2012, 2, 29));
  EXPECT_EQ(SmartDate("bom"), EncodeDate(2012, 2, 1));
  SetClock(EncodeDate(2013, 3, 11)); // a Monday
  EXPECT_EQ(SmartDate("Monday"), EncodeDate(2013, 3, 11));
  SetClock(EncodeDate(2013, 3, 12)); // a Tuesday
  EXPECT_EQ(SmartDate("Monday"), EncodeDate(2013, 3, 18));
}

TEST_F(DateUtils, YearsOutsideOneHundredToNineThousandNineHundredNinetyNineAreRefused) {
  struct Case {
    const char* Text;
    bool Accepted;
  };
  // Years 1 to 99 used to pass the minimum of year 100.
  const Case Cases[] = {{"1/1/0050", false},  {"12/31/0099", false}, {"1/1/0100", true},
                        {"12/31/9999", true}, {"1/1/10000", false},  {"today-999999", false},
                        {"2/30/2013", false}, {"2/28/2013", true}};
  for (const Case& C : Cases)
    EXPECT_EQ(SmartDate(C.Text) != gwNullDate, C.Accepted) << C.Text;
}

TEST_F(DateUtils, LiteralWordsOfTheFormatAreIgnored) {
  FormatSettings.ShortDateFormat = "dd.MM.yyyy 'г.'";
  FormatSettings.DateSeparator = '.';
  gwFormatControllerInstance()->Rebuild();
  EXPECT_EQ(SmartDate("12.03.2013 г."), EncodeDate(2013, 3, 12));
  String Text = "12.03.2013   Г.";
  gwNormalizeDateText(Text, false);
  EXPECT_EQ(Text, "12.03.2013");
  gwNormalizeDateText(Text, true);
  EXPECT_EQ(Text, "12 03 2013");
  TDateTime Date = 0;
  EXPECT_TRUE(gwTryTextToDateTime("12.03.2013 г.", false, Date));
  EXPECT_EQ(Date, EncodeDate(2013, 3, 12));
  EXPECT_FALSE(gwTryTextToDateTime("rubbish", false, Date));
  EXPECT_EQ(Date, gwNullDate);
}

TEST_F(DateUtils, CalendarHelpers) {
  Word Y = 2013, M = 1;
  EXPECT_EQ(gwShiftMonths(Y, M, -1), 0);
  EXPECT_EQ(Y, 2012);
  EXPECT_EQ(M, 12);
  Y = 2013, M = 12;
  gwShiftMonths(Y, M, 1);
  EXPECT_EQ(Y, 2014);
  EXPECT_EQ(M, 1);
  Y = 2013, M = 3;
  EXPECT_EQ(gwShiftMonths(Y, M, -27), -2);
  EXPECT_EQ(Y, 2010);
  EXPECT_EQ(M, 12);
  Y = 2013, M = 1;
  gwStepMonthBack(Y, M);
  EXPECT_EQ(Y * 100 + M, 201212);
  gwStepMonthForward(Y, M);
  EXPECT_EQ(Y * 100 + M, 201301);

  const TDateTime D = EncodeDateTime(2012, 2, 10, 12, 0, 0, 0);
  EXPECT_EQ(gwMonthOrdinal(D), 2012 * 12 + 2 - 12);
  EXPECT_EQ(gwDatePart(0, D), 2012);
  EXPECT_EQ(gwDatePart(1, D), 2);
  EXPECT_EQ(gwDatePart(2, D), 10);
  EXPECT_EQ(gwMonthLength(2012, 2), 29);
  EXPECT_EQ(gwMonthLength(1900, 2), 28);
  EXPECT_EQ(gwMonthLength(2000, 2), 29);
  EXPECT_EQ(gwClampDay(2013, 2, 31), 28);
  EXPECT_EQ(gwClampDay(2013, 2, -3), 1);
  EXPECT_EQ(gwTimePartOf(D), 0.5);
  EXPECT_EQ(gwDatePartOf(D), EncodeDate(2012, 2, 10));
  EXPECT_EQ(gwWeekdayIndex(EncodeDate(2013, 3, 11)), 0); // Monday first
  EXPECT_EQ(gwWeekdayIndex(EncodeDate(2013, 3, 17)), 6);
  EXPECT_EQ(gwFirstDayOfYear(D), EncodeDate(2012, 1, 1));
  EXPECT_EQ(gwLastDayOfMonth(true, D), EncodeDate(2012, 2, 29));
  EXPECT_EQ(gwLastDayOfYear(false, D), EncodeDateTime(2012, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(gwEarliestDate(), EncodeDate(100, 1, 1));
}

TEST_F(DateUtils, WeekNumberExamples) {
  EXPECT_EQ(gwWeekNumber(1, 2, EncodeDate(2013, 1, 1)), 1);
  EXPECT_EQ(gwWeekNumber(1, 2, EncodeDate(2013, 1, 7)), 1);
  EXPECT_EQ(gwWeekNumber(1, 2, EncodeDate(2013, 1, 14)), 2);
  EXPECT_EQ(gwWeekNumber(0, 1, EncodeDate(2012, 12, 30)), 1);
  EXPECT_EQ(gwWeekNumber(1, 3, EncodeDate(2015, 12, 31)), 53); // ISO week 53
  EXPECT_EQ(gwWeekNumber(1, 3, EncodeDate(2014, 12, 29)), 1);
  LocaleInfo.FirstWeekOfYear = 2; // the locale's rule: first four-day week
  EXPECT_EQ(gwWeekNumber(1, 0, EncodeDate(2014, 12, 29)), 1);
}

// ICU's week calendar counts weeks with the same rules; it puts the January
// days before the first counted week into the previous year's last week,
// where the rules here say week 1, so those days are left out.
TEST_F(DateUtils, WeekNumbersAgreeWithIcu) {
  const Integer MinimalDays[4] = {0, 1, 7, 4};
  UErrorCode Status = U_ZERO_ERROR;
  std::unique_ptr<icu::GregorianCalendar> Calendar(
      new icu::GregorianCalendar(icu::TimeZone::getGMT()->clone(), Status));
  ASSERT_TRUE(U_SUCCESS(Status));
  Integer Compared = 0;
  for (Integer FirstDay = 0; FirstDay < 7; ++FirstDay)
    for (Integer Rule = 1; Rule <= 3; ++Rule) {
      Calendar->setFirstDayOfWeek(UCalendarDaysOfWeek(FirstDay + 1));
      Calendar->setMinimalDaysInFirstWeek(uint8_t(MinimalDays[Rule]));
      for (TDateTime D = EncodeDate(2010, 1, 1); D < EncodeDate(2031, 1, 1); D += 1) {
        Word Y, M, Day;
        DecodeDate(D, Y, M, Day);
        Calendar->clear();
        Calendar->set(Y, M - 1, Day);
        const Integer IcuWeek = Calendar->get(UCAL_WEEK_OF_YEAR, Status);
        if (M == 1 && IcuWeek > 50) continue;
        ASSERT_EQ(gwWeekNumber(FirstDay, Rule, D), IcuWeek)
            << Y << "-" << M << "-" << Day << " first day " << FirstDay << " rule " << Rule;
        ++Compared;
      }
    }
  ASSERT_TRUE(U_SUCCESS(Status));
  EXPECT_GT(Compared, 150000);
}

TEST_F(DateUtils, DateTexts) {
  String Text = "x";
  gwDateToText(false, Text, gwNullDate);
  EXPECT_EQ(Text, "");
  gwDateToDisplayText(true, true, false, gwNullDate, Text);
  EXPECT_EQ(Text, "");
  FormatSettings.ShortDateFormat = "M/d/yy";
  gwFormatControllerInstance()->Rebuild();
  gwDateToText(false, Text, EncodeDate(2013, 3, 5));
  EXPECT_EQ(Text, "3/5/13");
  gwDateToText(true, Text, EncodeDate(2013, 3, 5));
  EXPECT_EQ(Text, "3/5/2013");
  gwDateToText(true, Text, EncodeDateTime(2013, 3, 5, 14, 5, 9, 0));
  EXPECT_EQ(Text, "3/5/2013 2:05:09 PM");
  gwDateToDisplayText(true, false, false, EncodeDateTime(2013, 3, 5, 14, 5, 9, 0), Text);
  EXPECT_EQ(Text, "03/05/13");
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.LongTimeFormat = "HH:mm:ss";
  FormatSettings.DateSeparator = '.';
  gwFormatControllerInstance()->Rebuild();
  gwDateToDisplayText(true, true, false, EncodeDateTime(2013, 3, 5, 14, 5, 9, 0), Text);
  EXPECT_EQ(Text, "05.03.2013 14:05:09");
}

TEST_F(DateUtils, SmartDateAlternatives) {
  String Mask = "x";
  gwBuildSmartDateRegExpr(Mask, true);
  EXPECT_EQ(Mask, "(x)|('today'|'yesterday'|'tomorrow'|'Sunday'|'Monday'|'Tuesday'|'Wednesday'|"
                  "'Thursday'|'Friday'|'Saturday'|'first'|'second'|'third'|'fourth'|'fifth'|"
                  "'sixth'|'seventh'|'bom'|'eom'|'now')((\\+|-)\\d(\\d(\\d\\d?)?)?)?");
}
