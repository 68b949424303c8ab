#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

TFormatSettings UsDateSettings() {
  TFormatSettings S = DefaultFormatSettings();
  S.DecimalSeparator = '.';
  S.DateSeparator = '/';
  S.TimeSeparator = ':';
  S.ShortDateFormat = "M/d/yyyy";
  S.LongDateFormat = "dddd, MMMM d, yyyy";
  S.TimeAMString = "AM";
  S.TimePMString = "PM";
  S.ShortTimeFormat = "h:mm AMPM";
  S.LongTimeFormat = "h:mm:ss AMPM";
  S.TwoDigitYearCenturyWindow = 50;
  return S;
}

// Freezes the clock in mid-2026 and gives the global settings the US
// values; both are restored afterwards.
class DateFormatTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetClock(EncodeDateTime(2026, 6, 15, 10, 0, 0, 0));
    FormatSettings = UsDateSettings();
  }
  void TearDown() override {
    UseSystemClock();
    FSaved.Restore();
  }

  static TDateTime Date(Word Y, Word M, Word D) { return EncodeDate(Y, M, D); }

private:
  TSavedLocale FSaved;
};

String DateConvertMessage(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EConvertError& E) {
    return E.Message();
  }
  return "no EConvertError";
}

} // namespace

TEST_F(DateFormatTest, SpecifiersAndTheirCorners) {
  const TFormatSettings S = UsDateSettings();
  const TDateTime Evening = EncodeDateTime(2005, 3, 7, 18, 4, 9, 5);
  struct Case {
    const char* Format;
    TDateTime Value;
    const char* Expected;
  } Cases[] = {
      {"y|yy|yyy|yyyy", Evening, "05|05|2005|2005"},
      {"d|dd|ddd|dddd", Evening, "7|07|Mon|Monday"},
      {"m|mm|mmm|mmmm|MMMMM", Evening, "3|03|Mar|March|March"},
      {"h|hh|hhh|n|nn|nnn|s|ss|sss", Evening, "18|18|18|4|04|04|9|09|09"},
      {"z|zz|zzz|ZZZZ", Evening, "5|5|005|005"},
      // m right after h (letters only count) means minutes; after s a month.
      {"h:m|hh mm|h\"-\"m|h:s:m|h d m", Evening, "18:4|18 04|18-4|18:9:3|18 7 3"},
      // The 12-hour clock comes from an am/pm specifier after the hour,
      // before the next hour or the next 'a' outside quotes.
      {"h hh am/pm", Evening, "18 06 pm"},
      {"h 'a' AM/PM", Evening, "6 a PM"},
      {"h a am/pm", Evening, "18 a pm"},
      {"hh A/P|a/p|ampm|Am/pM", Evening, "06 P|p|PM|pM"},
      {"hh AMPM", Date(2005, 3, 7), "12 AM"},
      {"h:nn am/pm", EncodeDateTime(2005, 3, 7, 12, 30, 0, 0), "12:30 pm"},
      // Quoted text and other characters as they are.
      {"'d'\"m\" ёж / : x", Evening, "dm ёж / : x"},
      {"\"unterminated", Evening, "unterminated"},
      // c: the time only when it is not midnight (milliseconds aside).
      {"c", Evening, "3/7/2005 6:04:09 PM"},
      {"c", Date(2005, 3, 7), "3/7/2005"},
      {"", Date(2005, 3, 7) + 0.5, "3/7/2005 12:00:00 PM"},
      {"ddddd|dddddd|t|tt", Evening, "3/7/2005|Monday, March 7, 2005|6:04 PM|6:04:09 PM"},
      // Before 1899-12-30 the fraction is still the time of day.
      {"c", -1.25, "12/29/1899 6:00:00 AM"},
      // One rounding to the millisecond for both parts: no "24:00".
      {"yyyy-mm-dd hh:nn:ss.zzz", Date(1999, 12, 31) + 86399.9996 / 86400,
       "2000-01-01 00:00:00.000"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FormatDateTime(C.Format, C.Value, S), C.Expected) << C.Format;
}

TEST_F(DateFormatTest, DatesBeyondTheYearsOneToNineThousandHaveNoText) {
  const TFormatSettings S = UsDateSettings();
  EXPECT_EQ(FormatDateTime("m/d/yyyy", -693593.0, S), "1/1/0001");
  EXPECT_EQ(FormatDateTime("m/d/yyyy hh:nn", 2958465.5, S), "12/31/9999 12:00");
  // Day numbers that do not fit 32 bits once wrapped into wrong dates.
  for (const TDateTime Far : {-693594.0, 2958466.0, 2958465.9999999999, 4e9, -4e9, 2.5e10, 1e300,
                              -1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    SCOPED_TRACE(Far);
    EXPECT_EQ(DateConvertMessage([&] { FormatDateTime("c", Far, S); }),
              "Invalid argument to date encode");
    EXPECT_THROW(DateToStr(Far, S), EConvertError);
  }
}

TEST_F(DateFormatTest, SettingsFormatsNestTwoLevelsAtMost) {
  TFormatSettings S = UsDateSettings();
  S.DateSeparator = '.';
  S.TimeSeparator = '-';
  S.ShortDateFormat = "dd/mm/yy \"ddddd\" ddddd";
  S.LongTimeFormat = "tt:hh";
  const TDateTime V = EncodeDateTime(2005, 3, 7, 8, 0, 0, 0);
  EXPECT_EQ(FormatDateTime("ddddd", V, S), "07.03.05 ddddd ");
  EXPECT_EQ(FormatDateTime("tt", V, S), "-08");
  EXPECT_EQ(FormatDateTime("c", V, S), "07.03.05 ddddd  -08");
}

TEST_F(DateFormatTest, ShortcutsUseTheGlobalOrGivenSettings) {
  const TDateTime V = EncodeDateTime(2020, 1, 2, 13, 5, 0, 0);
  EXPECT_EQ(DateToStr(V), "1/2/2020");
  EXPECT_EQ(TimeToStr(V), "1:05:00 PM");
  EXPECT_EQ(DateTimeToStr(V), "1/2/2020 1:05:00 PM");
  EXPECT_EQ(DateTimeToStr(Date(2020, 1, 2)), "1/2/2020");
  String Text;
  DateTimeToString(Text, "yyyy", V);
  EXPECT_EQ(Text, "2020");
  TFormatSettings Ru = UsDateSettings();
  Ru.DateSeparator = '.';
  Ru.ShortDateFormat = "dd.MM.yyyy";
  Ru.LongTimeFormat = "hh:nn:ss";
  EXPECT_EQ(DateTimeToStr(V, Ru), "02.01.2020 13:05:00");
  DateTimeToString(Text, "c", V, Ru);
  EXPECT_EQ(Text, "02.01.2020 13:05:00");
  // Values no date can hold raise rather than print garbage.
  EXPECT_THROW(FormatDateTime("c", std::nan("")), Exception);
}

TEST_F(DateFormatTest, TwoDigitYearsFallIntoTheWindow) {
  TFormatSettings S = UsDateSettings();
  struct Case {
    Word Window;
    TDateTime Today;
    const char* Text;
    Word Year;
  } Cases[] = {
      {50, Date(2026, 6, 15), "1/2/76", 1976}, {50, Date(2026, 6, 15), "1/2/75", 2075},
      {50, Date(2026, 6, 15), "1/2/00", 2000}, {50, Date(2080, 1, 1), "1/2/30", 2030},
      {50, Date(2080, 1, 1), "1/2/29", 2129},  {0, Date(2026, 6, 15), "1/2/99", 2099},
      {0, Date(2026, 6, 15), "1/2/5", 2005},   {50, Date(2026, 6, 15), "1/2/020", 20},
  };
  for (const Case& C : Cases) {
    S.TwoDigitYearCenturyWindow = C.Window;
    SetClock(C.Today);
    EXPECT_EQ(StrToDate(C.Text, S), Date(C.Year, 1, 2)) << C.Text << " window " << C.Window;
  }
}

TEST_F(DateFormatTest, DatesFollowTheShortDateOrder) {
  TFormatSettings S = UsDateSettings();
  struct Case {
    const char* ShortDateFormat;
    char Separator;
    const char* Text;
    TDateTime Expected; // 0: refused
  } Cases[] = {
      {"M/d/yyyy", '/', "3/4", Date(2026, 3, 4)}, // the year of the clock
      {"M/d/yyyy", '/', "3/4/", Date(2026, 3, 4)},
      {"M/d/yyyy", '/', " 3 / 4 / 2021 ", Date(2021, 3, 4)},
      {"M/d/yyyy", '/', "3/4/20211", 0}, // four digits at most
      {"M/d/yyyy", '/', "3/4/2021 x", 0},
      {"M/d/yyyy", '/', "3-4-2021", 0},
      {"M/d/yyyy", '/', "2/30/2021", 0},
      {"dd.MM.yyyy", '.', "3.4", Date(2026, 4, 3)},
      {"dd.MM.yyyy", '.', "31.12.1999.", Date(1999, 12, 31)},
      {"'Date:' yyyy-MM-dd", '-', "2021-3-4", Date(2021, 3, 4)},
      {"yyyy-MM-dd", '-', "21-3-4", Date(2021, 3, 4)},
      {"yyyy-MM-dd", '-', "3-4", Date(2026, 3, 4)},
      {"'m' d/M/yy", '/', "3/4/2021", Date(2021, 4, 3)}, // quoted letters do not count
      // A blank separator is one or more blanks.
      {"dd MM yyyy", ' ', "07 01 2013", Date(2013, 1, 7)},
      {"dd MM yyyy", ' ', "7  1", Date(2026, 1, 7)},
      {"dd MM yyyy", ' ', "0701 2013", 0},
  };
  for (const Case& C : Cases) {
    S.ShortDateFormat = C.ShortDateFormat;
    S.DateSeparator = C.Separator;
    TDateTime V = -1;
    EXPECT_EQ(TryStrToDate(C.Text, V, S), C.Expected != 0) << C.Text;
    if (C.Expected != 0) {
      EXPECT_EQ(V, C.Expected) << C.Text;
    }
  }
}

TEST_F(DateFormatTest, TimesAndMarkers) {
  TFormatSettings S = UsDateSettings();
  S.TimeAMString = "утра";
  S.TimePMString = "вечера";
  struct Case {
    const char* Text;
    Word H, N, Sec, MSec;
    bool Valid;
  } Cases[] = {
      {"7:30 вечера", 19, 30, 0, 0, true},
      {"7:30 ВЕЧЕРА", 19, 30, 0, 0, true}, // markers compare without case
      {"утра 12:15", 0, 15, 0, 0, true},
      {"7 pm", 19, 0, 0, 0, true},       // the English markers are always read
      {"1:02:03.45", 1, 2, 3, 45, true}, // milliseconds as written
      {"23:59:59.999", 23, 59, 59, 999, true},
      {"13 pm", 0, 0, 0, 0, false},
      {"24:00", 0, 0, 0, 0, false},
      {"1:02:03.", 0, 0, 0, 0, false},
      {"1:02 x", 0, 0, 0, 0, false},
      {"", 0, 0, 0, 0, false},
  };
  for (const Case& C : Cases) {
    TDateTime V = -1;
    EXPECT_EQ(TryStrToTime(C.Text, V, S), C.Valid) << C.Text;
    if (C.Valid) {
      EXPECT_EQ(V, EncodeTime(C.H, C.N, C.Sec, C.MSec)) << C.Text;
    }
  }
}

TEST_F(DateFormatTest, DateAndTimeTogether) {
  EXPECT_EQ(StrToDateTime("12/29/1899 6:00"), -1.25);
  EXPECT_EQ(StrToDateTime("1/2/2020 1:30 PM"), EncodeDateTime(2020, 1, 2, 13, 30, 0, 0));
  EXPECT_EQ(StrToDateTime("1/2/2020"), Date(2020, 1, 2));
  TDateTime Refused = 0; // not 1 January 1000 at hour 0
  EXPECT_FALSE(TryStrToDateTime("1/1/10000", Refused));
  EXPECT_EQ(StrToDateTime(" 6:15 "), EncodeTime(6, 15, 0, 0));
  TFormatSettings Blank = UsDateSettings();
  Blank.DateSeparator = ' ';
  EXPECT_EQ(StrToDateTime("1 2 2020 13:30", Blank), EncodeDateTime(2020, 1, 2, 13, 30, 0, 0));
  // A number before a time separator is the hour, not the year.
  EXPECT_EQ(StrToDateTime("1 2 13:30", Blank), EncodeDateTime(2026, 1, 2, 13, 30, 0, 0));
  EXPECT_EQ(StrToDateTimeDef("1/2/2020 5:00 tomorrow", 7), 7);
  EXPECT_EQ(StrToDateDef("", 8), 8);
  EXPECT_EQ(StrToTimeDef("25:00", 9), 9);
  EXPECT_EQ(StrToTimeDef("5:00", 9), EncodeTime(5, 0, 0, 0));
  EXPECT_EQ(DateConvertMessage([] { StrToDate("1/2/2020 5:00"); }),
            "'1/2/2020 5:00' is not a valid date");
  EXPECT_EQ(DateConvertMessage([] { StrToTime("1/2/2020"); }), "'1/2/2020' is not a valid time");
  EXPECT_EQ(DateConvertMessage([] { StrToDateTime("soon"); }),
            "'soon' is not a valid date and time");
}
