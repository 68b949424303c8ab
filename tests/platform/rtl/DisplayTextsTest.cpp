// The fast paths of float and date texts against the texts the library wrote
// before them (tests/support/rtl/ReferenceTexts), over millions of values.
// A date format is read once and kept; every settings format it nests is
// checked against the settings it is used with.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/ReferenceTexts.h"

namespace {

TFormatSettings SettingsWithSeparator(char DecimalSeparator) {
  TFormatSettings S = DefaultFormatSettings();
  S.DecimalSeparator = DecimalSeparator;
  return S;
}

// Significant digits of the shortest text that reads back as V.
int ShortestDigitCount(double V) {
  char Buffer[32];
  const char* End =
      std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(V), std::chars_format::scientific)
          .ptr;
  int Count = 0;
  for (const char* C = Buffer; C < End && *C != 'e'; ++C)
    Count += *C >= '0' && *C <= '9';
  return Count;
}

// The values where a shortcut would slip: zeros, denormals, the normal
// limit, powers of ten and two with their neighbours, halves at the 15th and
// 16th digit, digit counts 1 to 17 at every scale, and no numbers at all.
std::vector<double> EdgeDoubles() {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  std::vector<double> V = {0.0,
                           -0.0,
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN(),
                           Inf,
                           -Inf,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::nextafter(std::numeric_limits<double>::min(), 0.0),
                           std::nextafter(std::numeric_limits<double>::min(), 1.0),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::epsilon(),
                           0.1,
                           1.0 / 3,
                           2.0 / 3,
                           123456789012345.0,
                           1234567890123456.0,
                           12345678901234567.0,
                           999999999999999.0,
                           9999999999999999.0,
                           0.999999999999999,
                           0.9999999999999999,
                           99999.99999999999};
  for (int E = -324; E <= 308; ++E) {
    const double P = std::strtod(("1e" + std::to_string(E)).c_str(), nullptr);
    V.insert(V.end(), {P, std::nextafter(P, 0.0), std::nextafter(P, Inf), 5 * P, 9.5 * P});
  }
  for (int E = -1074; E <= 1023; ++E)
    V.push_back(std::ldexp(1.0, E));
  std::mt19937_64 Random(15);
  for (int I = 0; I < 20000; ++I) {
    // A 15-digit mantissa followed by a 5 (a tie at the 15th digit once
    // read), and the same with 17 digits, at scales from 1e-20 to 1e20.
    const auto Mantissa = std::to_string(100000000000000 + Random() % 900000000000000);
    const auto Exponent = std::to_string(static_cast<int>(Random() % 41) - 20);
    V.push_back(std::strtod((Mantissa + "5e" + Exponent).c_str(), nullptr));
    V.push_back(std::strtod((Mantissa + "49e" + Exponent).c_str(), nullptr));
    V.push_back(std::strtod((Mantissa + "51e" + Exponent).c_str(), nullptr));
  }
  for (std::size_t I = 0, N = V.size(); I < N; ++I)
    V.push_back(-V[I]);
  return V;
}

// Random values of every kind: bit patterns (all exponents, denormals, NaNs),
// decimals of 1 to 17 digits at every scale, and grid-like money amounts.
std::vector<double> RandomDoubles(std::size_t Count) {
  std::mt19937_64 Random(61);
  std::vector<double> V;
  V.reserve(Count);
  while (V.size() < Count) {
    switch (Random() % 3) {
    case 0:
      V.push_back(std::bit_cast<double>(Random()));
      break;
    case 1: {
      const int Digits = 1 + static_cast<int>(Random() % 17);
      std::uint64_t Mantissa = Random() % 100000000000000000u;
      Mantissa %= static_cast<std::uint64_t>(std::pow(10.0, Digits));
      // Half of them where grids show values, half anywhere.
      const int Scale = Random() % 2 ? static_cast<int>(Random() % 70) - 25
                                     : static_cast<int>(Random() % 640) - 330;
      const auto Exponent = std::to_string(Scale);
      V.push_back(std::strtod((std::to_string(Mantissa) + "e" + Exponent).c_str(), nullptr));
      break;
    }
    default:
      V.push_back(static_cast<double>(static_cast<std::int64_t>(Random() % 20000001) - 10000000) /
                  100);
      break;
    }
  }
  return V;
}

void ExpectFloatTextsAsBefore(const std::vector<double>& Values) {
  const TFormatSettings Dot = SettingsWithSeparator('.'), Comma = SettingsWithSeparator(',');
  for (std::size_t I = 0; I < Values.size(); ++I) {
    const TFormatSettings& S = I % 4 == 3 ? Comma : Dot;
    ASSERT_EQ(FloatToStr(Values[I], S), ReferenceGeneralFloatText(Values[I], 15, 0, S))
        << std::bit_cast<std::uint64_t>(Values[I]);
  }
}

TEST(FloatTexts, EdgeValuesReadAsBefore) {
  const auto Values = EdgeDoubles();
  ExpectFloatTextsAsBefore(Values);
  // The general format's other precisions (the shortcut serves up to 15,
  // beyond the clamps too) and exponent widths.
  const TFormatSettings S = SettingsWithSeparator('.');
  for (std::size_t I = 0; I < Values.size(); ++I)
    for (const Integer Precision : {0, 2, 7, 14, 15, 16, 18, 19}) {
      const Integer Digits = static_cast<Integer>(I % 6);
      ASSERT_EQ(FloatToStrF(Values[I], ffGeneral, Precision, Digits, S),
                ReferenceGeneralFloatText(Values[I], Precision, Digits, S))
          << Values[I] << " " << Precision;
    }
}

TEST(FloatTexts, MillionsOfRandomValuesReadAsBefore) {
  const auto Values = RandomDoubles(2'000'000);
  // Both ways are well represented: shortest texts of up to 15 digits take
  // the shortcut, longer ones round the 18 digits.
  std::size_t Short = 0;
  for (const double V : Values)
    Short += std::isfinite(V) && ShortestDigitCount(V) <= 15;
  EXPECT_GT(Short, Values.size() / 3);
  EXPECT_LT(Short, Values.size() * 9 / 10);
  ExpectFloatTextsAsBefore(Values);
}

// Values of none to four decimals (the shortcut for texts of few decimals
// takes up to three) with integer parts of every length up to and past the
// precision, and their neighbours, at every precision of the general format.
TEST(FloatTexts, ValuesOfFewDecimalsReadAsBefore) {
  std::mt19937_64 Random(73);
  std::vector<double> Values;
  for (int Decimals = 0; Decimals <= 4; ++Decimals)
    for (int Digits = 1; Digits <= 17; ++Digits)
      for (int I = 0; I < 300; ++I) {
        const auto Limit = static_cast<std::uint64_t>(std::pow(10.0, Digits));
        const auto Mantissa = Limit / 10 + Random() % (Limit - Limit / 10);
        const double V = static_cast<double>(Mantissa) / std::pow(10.0, Decimals);
        Values.insert(Values.end(), {V, -V, std::nextafter(V, 0.0), std::nextafter(V, 1e300)});
      }
  for (const double Edge : {1.0, 1e15, 999999999999999.9, 999999999999999.5, 99999999999999.99,
                            9999999.995, 0.5, 1.5, 10.25, 1e7 - 0.001, 1e7 - 0.0001})
    Values.insert(Values.end(), {Edge, -Edge, std::nextafter(Edge, 0.0)});
  ExpectFloatTextsAsBefore(Values);
  const TFormatSettings S = SettingsWithSeparator(',');
  for (const Integer Precision : {2, 3, 5, 7, 10, 14})
    for (std::size_t I = 0; I < Values.size(); I += 3)
      ASSERT_EQ(FloatToStrF(Values[I], ffGeneral, Precision, 0, S),
                ReferenceGeneralFloatText(Values[I], Precision, 0, S))
          << std::bit_cast<std::uint64_t>(Values[I]) << " " << Precision;
}

TEST(FloatTexts, ExtendedValuesThatAreNoDoublesReadAsBefore) {
  const TFormatSettings S = SettingsWithSeparator('.');
  for (const Extended V : {1.0L / 3, -2.0L / 3, 0.1L, 1e-4000L, 1e4000L, 123456789012345.5L,
                           std::numeric_limits<Extended>::denorm_min()})
    for (const Integer Precision : {2, 7, 15, 18})
      EXPECT_EQ(FloatToStrF(V, ffGeneral, Precision, 0, S),
                ReferenceGeneralFloatText(V, Precision, 0, S));
}

// A text, or what was thrown instead.
template <class Write> String TextOrError(Write W) {
  try {
    return W();
  } catch (const EConvertError& E) {
    return "EConvertError: " + E.Message();
  }
}

void ExpectDateTextAsBefore(const String& Format, TDateTime Value, const TFormatSettings& S) {
  ASSERT_EQ(TextOrError([&] { return FormatDateTime(Format, Value, S); }),
            TextOrError([&] { return ReferenceDateTimeText(Format, Value, S); }))
      << '"' << Format << "\" " << std::bit_cast<std::uint64_t>(Value);
}

TFormatSettings EnglishDates() {
  TFormatSettings S = DefaultFormatSettings();
  S.ShortDateFormat = "M/d/yyyy";
  S.LongDateFormat = "dddd, MMMM d, yyyy";
  S.ShortTimeFormat = "h:mm AMPM";
  S.LongTimeFormat = "h:mm:ss AMPM";
  return S;
}

// Russian names and a quoted text in the long date; a long time that ends in
// text; settings formats that nest themselves and each other.
std::vector<TFormatSettings> DateSettings() {
  TFormatSettings Russian = EnglishDates();
  Russian.DateSeparator = '.';
  Russian.ShortDateFormat = "dd.MM.yyyy";
  Russian.LongDateFormat = "d MMMM yyyy \"г.\"";
  Russian.ShortTimeFormat = "h:mm";
  Russian.LongTimeFormat = "h:mm:ss";
  Russian.LongMonthNames[2] = "марта";
  Russian.ShortDayNames[1] = "Пн";
  TFormatSettings Texts = EnglishDates();
  Texts.TimeSeparator = '-';
  Texts.LongTimeFormat = "hh:nn:ss 'Uhr'";
  Texts.ShortTimeFormat = "hh a/p";
  Texts.TimeAMString = "vorm.";
  Texts.TimePMString = "";
  TFormatSettings Nesting = EnglishDates();
  Nesting.ShortDateFormat = "dd/mm/yy \"ddddd\" ddddd c";
  Nesting.LongDateFormat = "dddddd|ddddd|t";
  Nesting.LongTimeFormat = "tt:hh c";
  Nesting.ShortTimeFormat = "";
  return {EnglishDates(), Russian, Texts, Nesting};
}

const char* const DateFormats[] = {"c",
                                   "",
                                   "ddddd",
                                   "dddddd",
                                   "t",
                                   "tt",
                                   "C!",
                                   "c 'after' c",
                                   "yyyy-mm-dd hh:nn:ss.zzz",
                                   "y|yy|yyy|yyyyy d|dd|ddd|dddd m|mm|mmm|mmmm|MMMMM",
                                   "h|hh|hhh|n|nn|s|ss|z|zz|zzz|ZZZZ",
                                   "h:m|hh mm|h\"-\"m|h:s:m|h d m",
                                   "h hh am/pm",
                                   "h 'a' AM/PM",
                                   "h a am/pm",
                                   "hh A/P|a/p|ampm|Am/pM",
                                   "'d'\"m\" ёж / : x",
                                   "\"unterminated",
                                   "tt ddddd",
                                   "hAMPMh",
                                   "a"};

// Days and times where a shortcut would slip: the first and last day, the
// calendar's turns (leap days, centuries, 400 years), noon and midnight,
// fractions that round into the next day, days before 1899-12-30 (whose
// fraction is still the time of day), and values with no date.
std::vector<TDateTime> EdgeDates() {
  std::vector<TDateTime> V = {-693593.0,
                              -693593.5,
                              -693593.999999,
                              -693594.0,
                              -693594.0000001,
                              2958465.0,
                              2958465.5,
                              2958465.9999999,
                              2958465.99999999,
                              2958466.0,
                              0.0,
                              -0.0,
                              0.5,
                              -0.5,
                              -1.25,
                              1e-300,
                              -1e-300,
                              0.99999999999,
                              -0.99999999999,
                              1e12,
                              -1e12,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -1.0 / 86400000 / 2};
  for (const int Year :
       {1, 4, 99, 100, 101, 399, 400, 401, 1600, 1899, 1900, 2000, 2004, 2100, 2400, 9999})
    for (const int Month : {1, 2, 3, 12})
      for (const int Day : {1, 28, 29})
        if (TDateTime D = 0; TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(Month),
                                           static_cast<Word>(Day), D))
          for (const double Time :
               {0.0, 0.25, 0.5, 0.75, 86399999.4 / 86400000, 86399999.5 / 86400000, 0.9999999999})
            V.push_back(D >= 0 ? D + Time : D - Time);
  return V;
}

TEST(DateTexts, EveryFormatAndSettingsWritesAsBefore) {
  std::vector<TDateTime> Values = EdgeDates();
  std::mt19937_64 Random(71);
  for (int I = 0; I < 2000; ++I)
    Values.push_back(std::uniform_real_distribution<double>(-693594.5, 2958466.5)(Random));
  for (const TFormatSettings& S : DateSettings())
    for (const char* Format : DateFormats)
      for (const TDateTime V : Values)
        ExpectDateTextAsBefore(Format, V, S);
}

// Every day of a whole 400-year cycle and of the last years, and a million
// random moments in between, in the common display formats.
TEST(DateTexts, MillionsOfDaysAndTimesWriteAsBefore) {
  const TFormatSettings S = EnglishDates();
  for (TDateTime Day = -693593; Day < -693593 + 146097 + 400; ++Day)
    ExpectDateTextAsBefore("yyyy mm dd ddd", Day, S);
  for (TDateTime Day = 2958465 - 3000; Day <= 2958465; ++Day)
    ExpectDateTextAsBefore("yyyy mm dd ddd", Day, S);
  std::mt19937_64 Random(69);
  for (int I = 0; I < 1'000'000; ++I) {
    const double Day = std::floor(std::uniform_real_distribution<double>(-693593, 2958466)(Random));
    switch (I % 4) {
    case 0:
      ExpectDateTextAsBefore("c", Day, S);
      break;
    case 1:
      ExpectDateTextAsBefore("c", Day + (Day < 0 ? -1 : 1) * (Random() % 86400000) / 86400000.0, S);
      break;
    case 2:
      ExpectDateTextAsBefore("ddddd", Day + 0.3, S);
      break;
    default:
      ExpectDateTextAsBefore("yyyy-mm-dd hh:nn:ss.zzz ddd",
                             Day + std::uniform_real_distribution<double>(-1, 1)(Random), S);
      break;
    }
  }
}

// A run of values holds the format it looked up: each text is the one
// DateTimeToStr writes, errors included, under every settings; a run made
// after the settings changed writes by the new ones.
TEST(DateTexts, ARunOfValuesWritesWhatEachValueWrites) {
  const std::vector<TDateTime> Values = EdgeDates();
  for (const TFormatSettings& S : DateSettings()) {
    const TDateTimeTexts Run(S);
    for (const TDateTime V : Values)
      ASSERT_EQ(TextOrError([&] { return Run.Of(V); }),
                TextOrError([&] { return DateTimeToStr(V, S); }))
          << std::bit_cast<std::uint64_t>(V);
  }
  TFormatSettings S = EnglishDates();
  EXPECT_EQ(TDateTimeTexts(S).Of(45000.75), "3/15/2023 6:00:00 PM");
  S.ShortDateFormat = "yyyy-MM-dd";
  S.LongTimeFormat = "hh:nn";
  const TDateTimeTexts After(S);
  EXPECT_EQ(After.Of(45000.75), "2023-03-15 18:00");
  EXPECT_EQ(DateTimeToStr(45000.75, S), "2023-03-15 18:00");
}

class DateTextsKept : public NeutralLocaleTest {};

// A kept format is read anew when a settings format it nests changes, in
// the global settings or between two settings objects; names and
// separators are read at every value.
TEST_F(DateTextsKept, ASettingsChangeIsSeenAtTheNextValue) {
  const TDateTime V = 45000.75;
  FormatSettings = EnglishDates();
  EXPECT_EQ(DateTimeToStr(V), "3/15/2023 6:00:00 PM");
  FormatSettings.ShortDateFormat = "yyyy-MM-dd";
  EXPECT_EQ(DateTimeToStr(V), "2023-03-15 6:00:00 PM");
  FormatSettings.LongTimeFormat = "hh:nn";
  EXPECT_EQ(DateTimeToStr(V), "2023-03-15 18:00");
  FormatSettings.DateSeparator = '.';
  FormatSettings.ShortDateFormat = "d/m/y";
  EXPECT_EQ(DateToStr(V), "15.3.23");
  FormatSettings.LongDateFormat = "mmmm";
  FormatSettings.LongMonthNames[2] = "марта";
  EXPECT_EQ(FormatDateTime("dddddd", V), "марта");
  FormatSettings.ShortTimeFormat = "h 'Uhr'";
  EXPECT_EQ(FormatDateTime("t", V), "18 Uhr");
  FormatSettings.TimeAMString = "a.m.";
  FormatSettings.TimePMString = "p.m.";
  FormatSettings.ShortTimeFormat = "h ampm";
  EXPECT_EQ(TimeToStr(V), "18:00");
  EXPECT_EQ(FormatDateTime("t", V), "6 p.m.");
  // One format, two settings in turn, more formats than are kept between.
  const auto All = DateSettings();
  for (int Round = 0; Round < 3; ++Round)
    for (const TFormatSettings& S : All) {
      for (int Other = 0; Other < 10; ++Other)
        FormatDateTime(String(static_cast<std::size_t>(Other + 1), 'd'), V, S);
      ExpectDateTextAsBefore("c", V, S);
      ExpectDateTextAsBefore("dddddd tt", V, S);
    }
}

} // namespace
