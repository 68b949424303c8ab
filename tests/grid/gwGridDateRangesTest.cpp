// Date ranges and the view's date-time handling: a table of edge cases, and
// SQLite's date functions as the oracle for every day of three years.

#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataUtils.h"
#include "grid/gwGridDateRanges.h"
#include "platform/rtl/DateUtils.h"
#include "tests/grid/gwGridFixedCalendar.h"
#include "tests/grid/gwGridTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

TDateTime Day(Word Year, Word Month, Word DayOfMonth) {
  return EncodeDate(Year, Month, DayOfMonth);
}

TDateTime ParseIsoDate(const char* Text) {
  const std::string S(Text);
  return Day(Word(std::stoi(S.substr(0, 4))), Word(std::stoi(S.substr(5, 2))),
             Word(std::stoi(S.substr(8, 2))));
}

// A view's date-time handling with the grouping ranges it fills.
class gwGridDateRangesTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    FormatSettings = DefaultFormatSettings();
    View = NewView("V");
    Handling = std::make_unique<TgwCustomGridTableDateTimeHandling>(View);
  }
  void TearDown() override {
    Handling.reset();
    gwGridTest::TearDown();
  }

  // The range Value falls into, with its caption and group key.
  struct TMapped {
    std::string Class, Caption;
    Variant Key;
  };
  TMapped Map(TgwGridDateTimeGrouping Grouping, TDateTime Value) {
    Grouping_.FillForGrouping(Handling.get(), Grouping);
    TgwCustomGridDateRange* Range = Grouping_.FindRange(Value);
    if (!Range) return {"none", "", Variant()};
    String Caption;
    Range->RangeCaption(Caption, Value);
    Variant Key;
    Range->GroupKey(Key, Value);
    return {Range->ClassName(), Caption, Key};
  }

  TSavedLocale SavedLocale;
  TFixedCalendar Calendar;
  TTestGridView* View = nullptr;
  std::unique_ptr<TgwCustomGridTableDateTimeHandling> Handling;
  TgwGridGroupingDateRanges Grouping_;
};

TEST_F(gwGridDateRangesTest, EdgeCasesMapToTheirRangeCaptionAndKey) {
  struct TCase {
    const char* What;
    TDateTime Today;
    Integer FirstWeekday;
    TgwGridDateTimeGrouping Grouping;
    TDateTime Value;
    const char* Class;
    const char* Caption;
    double Key; // -1: the value itself
  };
  const TDateTime Jan10 = Day(2024, 1, 10); // a Wednesday
  const TCase Cases[] = {
      {"December seen in January", Jan10, 1, dtgRelativeToToday, Day(2023, 12, 5),
       "TgwGridLastMonthRange", "Last month", Day(2023, 12, 1) + 0.2},
      {"yesterday before this week", Jan10, 1, dtgRelativeToToday, Day(2024, 1, 9),
       "TgwGridYesterdayRange", "Yesterday", -1},
      {"today", Jan10, 1, dtgRelativeToToday, Jan10, "TgwGridTodayRange", "Today", -1},
      {"tomorrow", Jan10, 1, dtgRelativeToToday, Day(2024, 1, 11), "TgwGridTomorrowRange",
       "Tomorrow", -1},
      {"Monday weeks: Sunday ends this week", Jan10, 1, dtgRelativeToToday, Day(2024, 1, 14),
       "TgwGridThisWeekRange", "This week", Day(2024, 1, 8) + 0.1},
      {"Sunday weeks: Sunday begins the next", Jan10, 0, dtgRelativeToToday, Day(2024, 1, 14),
       "TgwGridNextWeekRange", "Next week", Day(2024, 1, 14) + 0.1},
      {"Sunday weeks: last Sunday is this week", Jan10, 0, dtgRelativeToToday, Day(2024, 1, 7),
       "TgwGridThisWeekRange", "This week", Day(2024, 1, 7) + 0.1},
      {"Monday weeks: last Sunday is last week", Jan10, 1, dtgRelativeToToday, Day(2024, 1, 7),
       "TgwGridLastWeekRange", "Last week", Day(2024, 1, 1) + 0.1},
      {"later this month", Jan10, 1, dtgRelativeToToday, Day(2024, 1, 30), "TgwGridThisMonthRange",
       "This month", Day(2024, 1, 1) + 0.2},
      {"next month", Jan10, 1, dtgRelativeToToday, Day(2024, 2, 20), "TgwGridNextMonthRange",
       "Next month", Day(2024, 2, 1) + 0.2},
      {"this year after next month", Jan10, 1, dtgRelativeToToday, Day(2024, 7, 4),
       "TgwGridThisYearRange", "This year", Day(2024, 1, 1) + 0.3},
      {"next year", Jan10, 1, dtgRelativeToToday, Day(2025, 3, 1), "TgwGridNextYearRange",
       "Next year", Day(2025, 1, 1) + 0.3},
      {"last year before last month", Jan10, 1, dtgRelativeToToday, Day(2023, 6, 1),
       "TgwGridLastYearRange", "Last year", Day(2023, 1, 1) + 0.3},
      {"two years back: no range", Jan10, 1, dtgRelativeToToday, Day(2022, 1, 10), "none", "", 0},
      {"10:15 groups as 10:00", Jan10, 1, dtgByHour, Day(2024, 1, 8) + EncodeTime(10, 15, 0, 0),
       "TgwGridHourRange", "10:00 AM", EncodeTime(10, 0, 0, 0)},
      {"10:45 on another day, same group", Jan10, 1, dtgByHour,
       Day(2024, 1, 12) + EncodeTime(10, 45, 0, 0), "TgwGridHourRange", "10:00 AM",
       EncodeTime(10, 0, 0, 0)},
      {"by date", Jan10, 1, dtgByDate, Day(2024, 2, 29), "TgwGridDayRange",
       "Thursday, February 29, 2024", -1},
      {"by month", Jan10, 1, dtgByMonth, Day(2024, 2, 29), "TgwGridMonthRange", "February 2024",
       Day(2024, 2, 1)},
      {"by year", Jan10, 1, dtgByYear, Day(2024, 2, 29), "TgwGridYearRange", "2024",
       Day(2024, 1, 1)},
      {"exact values", Jan10, 1, dtgByDateAndTime, Day(2024, 2, 29), "none", "", 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Calendar.Set(Case.Today + EncodeTime(23, 59, 0, 0), Case.FirstWeekday);
    const TMapped Got = Map(Case.Grouping, Case.Value);
    EXPECT_EQ(Got.Class, Case.Class);
    EXPECT_EQ(Got.Caption, Case.Caption);
    if (Got.Class == "none") continue;
    EXPECT_DOUBLE_EQ(Got.Key.AsDouble(), Case.Key == -1 ? double(Case.Value) : Case.Key);
  }
}

TEST_F(gwGridDateRangesTest, CaptionsFollowTheEffectiveFormats) {
  const TDateTime Value = Day(2024, 2, 29) + EncodeTime(14, 30, 0, 0);
  EXPECT_EQ(Map(dtgByMonth, Value).Caption, "February 2024");
  Handling->SetMonthFormat("mm/yy");
  Handling->SetYearFormat("'Y'yy");
  Handling->SetHourFormat("hh'h'");
  Handling->SetDateFormat("d.m.yyyy");
  EXPECT_EQ(Map(dtgByMonth, Value).Caption, "02/24");
  EXPECT_EQ(Map(dtgByYear, Value).Caption, "Y24");
  EXPECT_EQ(Map(dtgByHour, Value).Caption, "14h");
  EXPECT_EQ(Map(dtgByDate, Value).Caption, "29.2.2024");
  // Without formats of their own, the date and hour captions are empty:
  // the group shows the cell's text.
  Handling->SetDateFormat("");
  Handling->SetHourFormat("");
  Handling->SetUseLongDateFormat(false);
  Handling->SetUseShortTimeFormat(false);
  EXPECT_EQ(Handling->EffectiveDateFormat(), "");
  EXPECT_EQ(Map(dtgByDate, Value).Caption, "");
  EXPECT_EQ(Map(dtgByHour, Value).Caption, "");
}

TEST_F(gwGridDateRangesTest, MonthBoundsOfFebruary2024WithAndWithoutTime) {
  TgwGridFilteringDateRanges Filtering;
  Filtering.FillForFilters(Handling.get(), {dtfMonths, dtfYears, dtfRelativeDays, dtfPastFuture});
  ASSERT_EQ(Filtering.RangeCount(), 2);
  EXPECT_EQ(Filtering.Ranges(0)->ClassName(), "TgwGridYearRange");
  EXPECT_EQ(Filtering.Ranges(1)->ClassName(), "TgwGridMonthRange");
  for (const TDateTime Value : {Day(2024, 2, 1), Day(2024, 2, 29) + EncodeTime(18, 0, 0, 0)}) {
    Variant Bounds;
    Filtering.Ranges(1)->RangeBounds(false, Bounds, Value);
    EXPECT_EQ(VarToDateTime(VarArrayGet(Bounds, 0)), Day(2024, 2, 1));
    EXPECT_EQ(VarToDateTime(VarArrayGet(Bounds, 1)),
              Day(2024, 2, 29) + EncodeTime(23, 59, 59, 999));
    Filtering.Ranges(1)->RangeBounds(true, Bounds, Value);
    EXPECT_EQ(VarToDateTime(VarArrayGet(Bounds, 1)), Day(2024, 2, 29));
  }
}

TEST_F(gwGridDateRangesTest, TodayIsTakenWhenTheRangesArePrepared) {
  Calendar.Set(Day(2024, 1, 10) + EncodeTime(23, 59, 0, 0), 1);
  Grouping_.FillForGrouping(Handling.get(), dtgRelativeToToday);
  SetClock(Day(2024, 1, 11) + EncodeTime(0, 1, 0, 0));
  EXPECT_EQ(Grouping_.FindRange(Day(2024, 1, 10))->ClassName(), "TgwGridTodayRange");
  Grouping_.FillForGrouping(Handling.get(), dtgRelativeToToday);
  EXPECT_EQ(Grouping_.FindRange(Day(2024, 1, 10))->ClassName(), "TgwGridYesterdayRange");
}

TEST_F(gwGridDateRangesTest, FreeingARangeInAnInitHandlerKeepsTheListConsistent) {
  Grouping_.FillForGrouping(Handling.get(), dtgRelativeToToday);
  ASSERT_EQ(Grouping_.RangeCount(), 12);
  // What an OnInitGroupingDateRanges handler may do: free ranges it does not want.
  delete Grouping_.Ranges(1);  // Today
  delete Grouping_.Ranges(10); // Next year (indexes moved up by one)
  ASSERT_EQ(Grouping_.RangeCount(), 10);
  EXPECT_EQ(Grouping_.Ranges(0)->ClassName(), "TgwGridYesterdayRange");
  EXPECT_EQ(Grouping_.Ranges(1)->ClassName(), "TgwGridTomorrowRange");
  EXPECT_EQ(Grouping_.Ranges(9)->ClassName(), "TgwGridThisYearRange");
  for (Integer I = 0; I < Grouping_.RangeCount(); ++I)
    EXPECT_EQ(Grouping_.Ranges(I)->Ranges(), &Grouping_);
  // Today now falls into "This week"; a range added later is tried last.
  EXPECT_EQ(Grouping_.FindRange(Grouping_.Today())->ClassName(), "TgwGridThisWeekRange");
  auto* Hour = Grouping_.AddRangeOfClass(TgwGridHourRange::StaticClass());
  EXPECT_TRUE(Grouping_.AnyUsesTime());
  EXPECT_EQ(Grouping_.FindRange(Day(1990, 1, 1)), Hour);
  // A range taken out belongs to the caller and no longer to the list.
  std::unique_ptr<TgwCustomGridDateRange> Taken = Grouping_.RemoveRange(Hour);
  EXPECT_EQ(Taken->Ranges(), nullptr);
  EXPECT_FALSE(Grouping_.AnyUsesTime());
  EXPECT_EQ(Grouping_.RemoveRange(Hour), nullptr);
}

TEST_F(gwGridDateRangesTest, HandlingSettersCompareClampAndReport) {
  EXPECT_EQ(Handling->Grouping(), dtgByDateAndTime);
  Handling->SetGrouping(dtgByMonth);
  Handling->SetGrouping(dtgDefault);
  EXPECT_EQ(Handling->Grouping(), dtgByDateAndTime);
  EXPECT_TRUE(Handling->UseLongDateFormat());
  EXPECT_TRUE(Handling->UseShortTimeFormat());
  EXPECT_EQ(Handling->EffectiveMonthFormat(), "mmmm yyyy");
  EXPECT_EQ(Handling->EffectiveYearFormat(), "yyyy");
  EXPECT_EQ(Handling->EffectiveDateFormat(), FormatSettings.LongDateFormat);
  EXPECT_EQ(Handling->EffectiveHourFormat(), FormatSettings.ShortTimeFormat);
  // Assign copies everything through the setters.
  Handling->SetFilters({dtfYears});
  Handling->SetHourFormat("hh");
  Handling->SetIgnoreTimeForFiltering(true);
  Handling->SetGrouping(dtgRelativeToToday);
  TgwCustomGridTableDateTimeHandling Copy(View);
  Copy.Assign(Handling.get());
  EXPECT_EQ(Copy.Filters(), TgwGridDateTimeFilters{dtfYears});
  EXPECT_EQ(Copy.HourFormat(), "hh");
  EXPECT_TRUE(Copy.IgnoreTimeForFiltering());
  EXPECT_EQ(Copy.Grouping(), dtgRelativeToToday);
}

// SQLite's calendar over every day of 2023-2025 against the ranges'
// membership and bounds, for three todays and both week starts.
class gwGridDateOracleTest : public gwGridDateRangesTest {
protected:
  struct TOracleDay {
    TDateTime Value, WeekStartMonday, WeekStartSunday, MonthStart, MonthEnd, YearStart, YearEnd;
  };

  std::vector<TOracleDay> OracleDays() {
    sqlite3* Db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &Db), SQLITE_OK);
    const char* Sql =
        "WITH RECURSIVE days(d) AS (SELECT '2023-01-01' UNION ALL "
        "SELECT date(d, '+1 day') FROM days WHERE d < '2025-12-31') "
        "SELECT d, date(d, '-6 days', 'weekday 1'), date(d, '-6 days', 'weekday 0'), "
        "date(d, 'start of month'), date(d, 'start of month', '+1 month', '-1 day'), "
        "date(d, 'start of year'), date(d, 'start of year', '+1 year', '-1 day') FROM days";
    sqlite3_stmt* Statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(Db, Sql, -1, &Statement, nullptr), SQLITE_OK);
    std::vector<TOracleDay> Days;
    auto Column = [&](int I) {
      return ParseIsoDate(reinterpret_cast<const char*>(sqlite3_column_text(Statement, I)));
    };
    while (sqlite3_step(Statement) == SQLITE_ROW)
      Days.push_back({Column(0), Column(1), Column(2), Column(3), Column(4), Column(5), Column(6)});
    sqlite3_finalize(Statement);
    sqlite3_close(Db);
    return Days;
  }
};

TEST_F(gwGridDateOracleTest, WeekMonthAndYearMembershipAndBoundsAgreeOnEveryDay) {
  const std::vector<TOracleDay> Days = OracleDays();
  ASSERT_EQ(Days.size(), 1096u);
  auto Find = [&](TDateTime Value) {
    for (const TOracleDay& D : Days)
      if (D.Value == Value) return D;
    ADD_FAILURE() << "no oracle day";
    return TOracleDay{};
  };
  auto MonthNumber = [](TDateTime Value) {
    Word Y, M, D;
    DecodeDate(Value, Y, M, D);
    return Integer(Y) * 12 + M;
  };
  Integer Checked = 0;
  for (const TDateTime Today : {Day(2024, 1, 3), Day(2024, 2, 29), Day(2025, 12, 31)})
    for (const Integer FirstWeekday : {0, 1}) {
      SCOPED_TRACE(std::to_string(double(Today)) + " weeks from " + std::to_string(FirstWeekday));
      Calendar.Set(Today + EncodeTime(12, 0, 0, 0), FirstWeekday);
      Grouping_.FillForGrouping(Handling.get(), dtgRelativeToToday);
      const TOracleDay Now = Find(Today);
      auto WeekStart = [&](const TOracleDay& D) {
        return FirstWeekday == 1 ? D.WeekStartMonday : D.WeekStartSunday;
      };
      for (const TOracleDay& D : Days) {
        // Ranges 3..11: last/this/next week, month and year.
        const double WeekSteps = (double(WeekStart(D)) - double(WeekStart(Now))) / 7;
        const Integer MonthSteps = MonthNumber(D.Value) - MonthNumber(Today);
        const Integer YearSteps = MonthNumber(D.YearStart) / 12 - MonthNumber(Now.YearStart) / 12;
        for (Integer Step = -1; Step <= 1; ++Step) {
          EXPECT_EQ(Grouping_.Ranges(4 + Step)->IncludesDate(D.Value), WeekSteps == Step);
          EXPECT_EQ(Grouping_.Ranges(7 + Step)->IncludesDate(D.Value), MonthSteps == Step);
          EXPECT_EQ(Grouping_.Ranges(10 + Step)->IncludesDate(D.Value), YearSteps == Step);
          EXPECT_EQ(Grouping_.Ranges(1 + Step)->IncludesDate(D.Value),
                    double(D.Value) - double(Today) == Step);
        }
        Variant Key;
        Grouping_.Ranges(4)->GroupKey(Key, D.Value);
        EXPECT_DOUBLE_EQ(Key.AsDouble(), double(WeekStart(D)) + 0.1);
        ++Checked;
      }
    }
  EXPECT_EQ(Checked, 6 * 1096);
  // Month and year bounds, with and without the time of the last day.
  TgwGridFilteringDateRanges Filtering;
  Filtering.FillForFilters(Handling.get(), {dtfYears, dtfMonths});
  const TDateTime LastMoment = EncodeTime(23, 59, 59, 999);
  for (const TOracleDay& D : Days) {
    Variant Years, Months, MonthsNoTime, GroupKey;
    Filtering.Ranges(0)->RangeBounds(false, Years, D.Value + EncodeTime(9, 30, 0, 0));
    Filtering.Ranges(1)->RangeBounds(false, Months, D.Value);
    Filtering.Ranges(1)->RangeBounds(true, MonthsNoTime, D.Value);
    ASSERT_EQ(VarToDateTime(VarArrayGet(Years, 0)), D.YearStart);
    ASSERT_EQ(VarToDateTime(VarArrayGet(Years, 1)), D.YearEnd + LastMoment);
    ASSERT_EQ(VarToDateTime(VarArrayGet(Months, 0)), D.MonthStart);
    ASSERT_EQ(VarToDateTime(VarArrayGet(Months, 1)), D.MonthEnd + LastMoment);
    ASSERT_EQ(VarToDateTime(VarArrayGet(MonthsNoTime, 1)), D.MonthEnd);
    Filtering.Ranges(1)->GroupKey(GroupKey, D.Value);
    ASSERT_EQ(VarToDateTime(GroupKey), D.MonthStart);
  }
}

} // namespace
