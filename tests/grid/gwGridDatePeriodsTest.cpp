// A date column grouped by periods (relative to a frozen today, by hour,
// month or year), alone and with a second grouping level on either side: every
// group row's text and value and every data row's place agree with SQLite's
// date functions over the same rows.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "grid/gwGridDateRanges.h"
#include "grid/gwGridRows.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"
#include "tests/grid/gwGridFixedCalendar.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableViewTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

const char* const PeriodCities[] = {"Bergen", "Cusco", "Lima"};
const char* const RelativeCaptions[] = {"Yesterday",  "Today",     "Tomorrow",   "Last week",
                                        "This week",  "Next week", "Last month", "This month",
                                        "Next month", "Last year", "This year",  "Next year"};

std::string Iso(TDateTime Value) {
  Word Y, M, D, H, N, S, Ms;
  DecodeDate(Value, Y, M, D);
  DecodeTime(Value, H, N, S, Ms);
  char Text[64];
  std::snprintf(Text, sizeof Text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned(Y), unsigned(M),
                unsigned(D), unsigned(H), unsigned(N), unsigned(S));
  return Text;
}

TDateTime ParseIso(const std::string& Text) {
  auto Part = [&](size_t From, size_t Length) {
    return Word(std::stoi(Text.substr(From, Length)));
  };
  return EncodeDate(Part(0, 4), Part(5, 2), Part(8, 2)) +
         EncodeTime(Part(11, 2), Part(14, 2), Part(17, 2), 0);
}

// Columns: 0 Id, 1 City, 2 Day (date and time).
class gwGridDatePeriodsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    FormatSettings = DefaultFormatSettings();
    Db.Exec("CREATE TABLE t (id INTEGER, city TEXT, d TEXT)");
    View = NewGridTableView("TV");
    AddColumn(View, "TVId", "Integer")->SetCaption("Id");
    AddColumn(View, "TVCity", "String")->SetCaption("City");
    AddColumn(View, "TVDay", "DateTime")->SetCaption("Day");
    View->DateTimeHandling()->SetHourFormat("hh:nn");
    View->DateTimeHandling()->SetMonthFormat("yyyy-mm");
    View->DateTimeHandling()->SetYearFormat("yyyy");
    Form->SetBounds(0, 0, 640, 420);
    Grid->SetBounds(10, 10, 600, 380);
    Form->Show();
    Process();
  }

  // Random days up to Span days either side of Today, each at a random
  // second, and every day of Today -9 .. Today +9 at noon (the periods'
  // edges, and "This week" on both sides of yesterday to tomorrow).
  void Seed(TDateTime Today, Integer Span) {
    std::mt19937 Random(6803);
    std::vector<TDateTime> Moments;
    for (Integer Offset = -9; Offset <= 9; ++Offset)
      Moments.push_back(Today + Offset + 0.5);
    for (Integer R = 0; R < 220; ++R)
      Moments.push_back(
          Today + Integer(Random() % (2 * Span + 1)) - Span +
          EncodeTime(Word(Random() % 24), Word(Random() % 60), Word(Random() % 60), 0));
    std::vector<TTableRowValues> Rows;
    Db.Exec("DELETE FROM t");
    Db.Exec("BEGIN");
    for (size_t R = 0; R < Moments.size(); ++R) {
      const char* City = PeriodCities[Random() % 3];
      Rows.push_back({Integer(R), City, VarFromDateTime(Moments[R])});
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(R) + ", '" + City + "', '" +
              Iso(Moments[R]) + "')");
    }
    Db.Exec("COMMIT");
    FillRows(View, Rows);
  }

  // One row as SQLite sees it: its period's slot (0..11 relative, -1 none,
  // -2 hour, month or year), the period's key and sort key in days and its
  // caption.
  struct TOracleRow {
    Integer Id;
    std::string City;
    TDateTime Moment;
    Integer Slot;
    double Key, SortKey;
    std::string Caption;
  };
  std::vector<TOracleRow> OracleRows(TDateTime Today, Integer FirstWeekday,
                                     TgwGridDateTimeGrouping Grouping) {
    const std::string T = "'" + Iso(Today).substr(0, 10) + "'";
    auto WeekStart = [&](const std::string& X) {
      return "date(" + X + ", '-6 days', 'weekday " + std::to_string(FirstWeekday) + "')";
    };
    auto Days = [](const std::string& X) {
      return "(julianday(" + X + ") - julianday('1899-12-30'))";
    };
    auto Year = [](const std::string& X) { return "CAST(strftime('%Y', " + X + ") AS INTEGER)"; };
    const std::string Month = "strftime('%Y-%m', d)";
    std::string Slot, Key, SortKey, Caption = "NULL";
    if (Grouping == dtgRelativeToToday) {
      Slot = "CASE WHEN date(d) = date(" + T + ", '-1 day') THEN 0 WHEN date(d) = " + T +
             " THEN 1 WHEN date(d) = date(" + T + ", '+1 day') THEN 2 WHEN " + WeekStart("d") +
             " = date(" + WeekStart(T) + ", '-7 days') THEN 3 WHEN " + WeekStart("d") + " = " +
             WeekStart(T) + " THEN 4 WHEN " + WeekStart("d") + " = date(" + WeekStart(T) +
             ", '+7 days') THEN 5 WHEN " + Month + " = strftime('%Y-%m', " + T +
             ", 'start of month', '-1 month') THEN 6 WHEN " + Month + " = strftime('%Y-%m', " + T +
             ") THEN 7 WHEN " + Month + " = strftime('%Y-%m', " + T +
             ", 'start of month', '+1 month') THEN 8 WHEN " + Year("d") + " = " + Year(T) +
             " - 1 THEN 9 WHEN " + Year("d") + " = " + Year(T) + " THEN 10 WHEN " + Year("d") +
             " = " + Year(T) + " + 1 THEN 11 ELSE -1 END";
      Key = "CASE WHEN slot BETWEEN 3 AND 5 THEN " + Days(WeekStart("d")) +
            " + 0.1 WHEN slot BETWEEN 6 AND 8 THEN " + Days("date(d, 'start of month')") +
            " + 0.2 WHEN slot BETWEEN 9 AND 11 THEN " + Days("date(d, 'start of year')") +
            " + 0.3 ELSE " + Days("date(d)") + " END";
    } else if (Grouping == dtgByHour) {
      Slot = "-2";
      Key = "CAST(strftime('%H', d) AS INTEGER) / 24.0";
      SortKey = "(julianday(d) - julianday(date(d)))";
      Caption = "strftime('%H:00', d)";
    } else if (Grouping == dtgByMonth) {
      Slot = "-2";
      Key = Days("date(d, 'start of month')");
      Caption = Month;
    } else {
      Slot = "-2";
      Key = Days("date(d, 'start of year')");
      Caption = "strftime('%Y', d)";
    }
    std::vector<TOracleRow> Rows;
    for (const std::vector<std::string>& R :
         Db.Texts("WITH s AS (SELECT id, city, d, " + Slot + " AS slot, " + Caption +
                  " AS caption FROM t) SELECT id, city, d, slot, printf('%.6f', " + Key +
                  "), printf('%.6f', " + (SortKey.empty() ? Key : SortKey) + "), caption FROM s")) {
      TOracleRow Row{std::stoi(R[0]), R[1], 0, std::stoi(R[3]), std::stod(R[4]),
                     std::stod(R[5]), R[6]};
      Row.Moment = ParseIso(R[2]);
      if (Row.Slot >= 0) Row.Caption = RelativeCaptions[Row.Slot];
      if (Row.Slot == -1) Row.Caption = ShownDate(std::floor(Row.Key + 1e-9));
      Rows.push_back(Row);
    }
    return Rows;
  }
  // A date outside every period shows as the column's editor shows it.
  String ShownDate(TDateTime Date) const {
    return UTF8Encode(
        View->Columns(2)->EffectiveProperties()->ValueToDisplayText(VarFromDateTime(Date)));
  }

  // The rows the view lists, all groups expanded: "L<level> <group text>"
  // for group rows, "#<id>" for data rows; and the Day groups' values.
  std::vector<std::string> ListedRows(std::vector<double>& DayGroupValues) {
    TgwCustomDataController* Data = View->DataController();
    Data->ExpandAllGroups();
    Process();
    std::vector<std::string> Listed;
    TgwCustomGridTableViewData* Records = View->ViewData();
    for (Integer I = 0; I < Records->RecordCount(); ++I) {
      TgwCustomGridRecord* Record = Records->RecordOfRow(I);
      if (auto* Group = dynamic_cast<TgwGridGroupRow*>(Record)) {
        String Text;
        Group->GroupText(Text);
        Listed.push_back("L" + std::to_string(Group->Level()) + " " + Text);
        if (Group->GroupingColumn() == View->Columns(2)) {
          Variant Value;
          Group->GroupValue(Value);
          DayGroupValues.push_back(Value.AsDouble());
        }
      } else {
        Listed.push_back("#" +
                         std::to_string(Data->CellValue(Record->RecordIndex(), 0).AsInteger()));
      }
    }
    return Listed;
  }

  TSavedLocale SavedLocale;
  TFixedCalendar Calendar;
  TGridSqlite Db;
  TgwGridTableView* View = nullptr;
};

// Levels: 'D' the Day column, 'C' the City column, outermost first.
struct TPeriodCase {
  const char* What;
  TDateTime Today;
  Integer FirstWeekday;
  TgwGridDateTimeGrouping Grouping;
  std::string Levels;
};

TEST_F(gwGridDatePeriodsTest, GroupsTextsValuesAndRowOrderAgreeWithSQLite) {
  const TPeriodCase Cases[] = {
      {"relative, Monday weeks", EncodeDate(2024, 1, 10), 1, dtgRelativeToToday, "D"},
      {"relative, Sunday weeks across the year", EncodeDate(2024, 1, 1), 0, dtgRelativeToToday,
       "D"},
      {"relative then city", EncodeDate(2024, 2, 29), 1, dtgRelativeToToday, "DC"},
      {"city then relative", EncodeDate(2024, 7, 3), 1, dtgRelativeToToday, "CD"},
      {"city then month", EncodeDate(2024, 6, 15), 1, dtgByMonth, "CD"},
      {"year", EncodeDate(2024, 6, 15), 1, dtgByYear, "D"},
      {"city then hour", EncodeDate(2024, 6, 15), 1, dtgByHour, "CD"},
  };
  for (const TPeriodCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Calendar.Set(Case.Today + EncodeTime(15, 30, 0, 0), Case.FirstWeekday);
    View->Columns(1)->SetGroupIndex(-1);
    View->Columns(2)->SetGroupIndex(-1);
    Seed(Case.Today, 800);
    View->Columns(2)->SetDateTimeGrouping(Case.Grouping);
    for (size_t L = 0; L < Case.Levels.size(); ++L)
      View->Columns(Case.Levels[L] == 'D' ? 2 : 1)->SetGroupIndex(Integer(L));
    Process();

    std::vector<TOracleRow> Rows = OracleRows(Case.Today, Case.FirstWeekday, Case.Grouping);
    ASSERT_EQ(Rows.size(), size_t(View->DataController()->StoredRecordTotal()));
    // Periods in key order, each one group; the innermost level's rows by
    // their sort key and moment (a date level) or as stored.
    const bool DayInnermost = Case.Levels.back() == 'D';
    std::stable_sort(Rows.begin(), Rows.end(), [&](const TOracleRow& A, const TOracleRow& B) {
      for (char Level : Case.Levels) {
        if (Level == 'D' && A.Key != B.Key) return A.Key < B.Key;
        if (Level == 'C' && A.City != B.City) return A.City < B.City;
      }
      if (DayInnermost && A.SortKey != B.SortKey) return A.SortKey < B.SortKey;
      if (DayInnermost && A.Moment != B.Moment) return A.Moment < B.Moment;
      return A.Id < B.Id;
    });
    std::vector<std::string> Expected;
    std::vector<double> ExpectedValues;
    const TOracleRow* Previous = nullptr;
    for (const TOracleRow& Row : Rows) {
      size_t Opened = Case.Levels.size();
      for (size_t L = 0; L < Case.Levels.size() && Opened == Case.Levels.size(); ++L)
        if (!Previous ||
            (Case.Levels[L] == 'D' ? Previous->Key != Row.Key : Previous->City != Row.City))
          Opened = L;
      for (size_t L = Opened; L < Case.Levels.size(); ++L) {
        const bool Day = Case.Levels[L] == 'D';
        Expected.push_back("L" + std::to_string(L) +
                           (Day ? " Day : " + Row.Caption : " City : " + Row.City));
        if (Day) ExpectedValues.push_back(Row.Key);
      }
      Expected.push_back("#" + std::to_string(Row.Id));
      Previous = &Row;
    }
    std::vector<double> Values;
    EXPECT_EQ(ListedRows(Values), Expected);
    ASSERT_EQ(Values.size(), ExpectedValues.size());
    for (size_t I = 0; I < Values.size(); ++I)
      EXPECT_NEAR(Values[I], ExpectedValues[I], 1e-6) << I;
  }
}

// What the user sees: the group cells of a relative grouping, and a period
// handler that keeps only "Today", so that the other days show as dates.
TEST_F(gwGridDatePeriodsTest, GroupCellsShowThePeriodsAndHandlersShapeThem) {
  const TDateTime Today = EncodeDate(2024, 1, 10);
  Calendar.Set(Today + EncodeTime(9, 0, 0, 0), 1);
  FillRows(View, {{0, "Lima", VarFromDateTime(Today + EncodeTime(8, 0, 0, 0))},
                  {1, "Lima", VarFromDateTime(Today - 1 + EncodeTime(23, 0, 0, 0))},
                  {2, "Lima", VarFromDateTime(Today + 3)},
                  {3, "Lima", VarFromDateTime(Today - 2 + EncodeTime(7, 0, 0, 0))}});
  View->Columns(2)->SetDateTimeGrouping(dtgRelativeToToday);
  View->Columns(2)->SetGroupIndex(0);
  Process();
  auto Shown = [&] {
    std::vector<String> Texts;
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    for (Integer I = 0; I < Rows->Count(); ++I)
      if (auto* Group = dynamic_cast<TgwGridGroupRowViewInfo*>(Rows->Rows(I)))
        Texts.push_back(Group->GroupCellViewInfo()->Text());
    return Texts;
  };
  EXPECT_EQ(Shown(), (std::vector<String>{"Day : This week", "Day : Yesterday", "Day : Today"}));

  struct THandler {
    void KeepToday(TgwCustomGridTableItem*, TgwGridDateRanges* Ranges) {
      for (Integer I = Ranges->RangeCount() - 1; I >= 0; --I)
        if (Ranges->Ranges(I)->ClassName() != "TgwGridTodayRange") delete Ranges->Ranges(I);
    }
  } Handler;
  View->Columns(2)->SetOnInitGroupingDateRanges(
      TgwGridInitDateRangesEvent(&Handler, &THandler::KeepToday));
  View->Columns(2)->SetDateTimeGrouping(dtgDefault);
  View->Columns(2)->SetDateTimeGrouping(dtgRelativeToToday);
  Process();
  EXPECT_EQ(Shown(),
            (std::vector<String>{"Day : " + ShownDate(Today - 2), "Day : " + ShownDate(Today - 1),
                                 "Day : Today", "Day : " + ShownDate(Today + 3)}));
}

// A period expanded stays expanded when a value written moves its rows
// (its first row changes) or leaves them where they are.
TEST_F(gwGridDatePeriodsTest, AnExpandedPeriodStaysExpandedThroughWrites) {
  const TDateTime Today = EncodeDate(2024, 1, 10);
  Calendar.Set(Today + EncodeTime(9, 0, 0, 0), 1);
  FillRows(View, {{0, "Lima", VarFromDateTime(Today - 2)},
                  {1, "Lima", VarFromDateTime(Today - 1)},
                  {2, "Lima", VarFromDateTime(Today)},
                  {3, "Lima", VarFromDateTime(Today + 3)}});
  View->Columns(2)->SetDateTimeGrouping(dtgRelativeToToday);
  View->Columns(2)->SetGroupIndex(0);
  Process();
  TgwCustomDataController* Data = View->DataController();
  Data->CollapseAllGroups();
  View->ViewData()->RecordOfRow(0)->ExpandRecord(false);
  Process();
  auto Listed = [&] {
    std::vector<std::string> Texts;
    for (Integer I = 0; I < View->ViewData()->RecordCount(); ++I) {
      TgwCustomGridRecord* Record = View->ViewData()->RecordOfRow(I);
      String Text;
      if (auto* Group = dynamic_cast<TgwGridGroupRow*>(Record))
        Group->GroupText(Text);
      else
        Text = "#" + std::to_string(Data->CellValue(Record->RecordIndex(), 0).AsInteger());
      Texts.push_back(Text);
    }
    return Texts;
  };
  const std::vector<std::string> Expanded{"Day : This week", "#0", "#3", "Day : Yesterday",
                                          "Day : Today"};
  EXPECT_EQ(Listed(), Expanded);
  Data->WriteCellValue(1, 1, "Oslo");
  Process();
  EXPECT_EQ(Listed(), Expanded);
  // Monday moves after Saturday: the period's first row is another now.
  Data->WriteCellValue(0, 2, VarFromDateTime(Today + 4));
  Process();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Day : This week", "#3", "#0", "Day : Yesterday",
                                                "Day : Today"}));
}

} // namespace
