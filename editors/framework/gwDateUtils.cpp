#include "editors/framework/gwDateUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/gwClasses.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwFormats.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variants.h"

namespace {

constexpr Integer SmartWordCount = 20;
enum : Integer {
  swToday = 0,
  swYesterday = 1,
  swTomorrow = 2,
  swSunday = 3,
  swSaturday = 9,
  swFirst = 10,
  swSeventh = 16,
  swBom = 17,
  swEom = 18,
  swNow = 19
};

const std::array<PResStringRec, SmartWordCount> SmartWordRecords = {
    &sgwSmartDateToday,   &sgwSmartDateYesterday, &sgwSmartDateTomorrow,  &sgwSmartDateSunday,
    &sgwSmartDateMonday,  &sgwSmartDateTuesday,   &sgwSmartDateWednesday, &sgwSmartDateThursday,
    &sgwSmartDateFriday,  &sgwSmartDateSaturday,  &sgwSmartDateFirst,     &sgwSmartDateSecond,
    &sgwSmartDateThird,   &sgwSmartDateFourth,    &sgwSmartDateFifth,     &sgwSmartDateSixth,
    &sgwSmartDateSeventh, &sgwSmartDateBom,       &sgwSmartDateEom,       &sgwSmartDateNow};

// Read again before each use: a replaced string table shows at once.
std::array<String, SmartWordCount> LoadSmartWords() {
  std::array<String, SmartWordCount> Words;
  for (Integer I = 0; I < SmartWordCount; ++I)
    Words[size_t(I)] = gwLoadLocalizedString(SmartWordRecords[size_t(I)]);
  return Words;
}

TDateTime WeekStart(TDateTime X, Integer FirstDay) {
  Integer Back = DayOfWeek(X) - 1 - FirstDay;
  if (Back < 0) Back += 7;
  return std::trunc(X) - Back;
}

TDateTime SmartWordDate(Integer Word, TDateTime Today) {
  if (Word == swToday) return Today;
  if (Word == swYesterday) return Today - 1;
  if (Word == swTomorrow) return Today + 1;
  if (Word >= swSunday && Word <= swSaturday) {
    const Integer Ahead = ((Word - swSunday) - (DayOfWeek(Today) - 1) + 7) % 7;
    return Today + Ahead;
  }
  if (Word >= swFirst && Word <= swSeventh) return Today - gwWeekdayIndex(Today) + (Word - swFirst);
  if (Word == swBom) return gwFirstDayOfMonth(Today);
  if (Word == swEom) return gwLastDayOfMonth(true, Today);
  return ClockNow();
}

// Day offsets after a word: "+3", "- 2"; anything else leaves the date.
void ApplyDayOffset(const String& Rest, TDateTime& Date) {
  if (Rest.size() < 2 || (Rest[0] != '+' && Rest[0] != '-')) return;
  Integer Days = 0;
  if (!TryStrToInt(Trim(Rest.substr(1)), Days)) return;
  Date += Rest[0] == '+' ? Days : -Days;
}

bool IsAcceptedDate(TDateTime Date) {
  if (!(Date > -2147483648.0 && Date < 2147483647.0)) return false;
  // The earliest year is 100: years 1 to 99 are refused like year 0.
  return std::trunc(Date) >= gwEarliestDate() && YearOf(Date) <= 9999;
}

String DateTextFormat(bool FourDigitYear, bool WithTime) {
  String Format = FormatSettings.ShortDateFormat;
  if (FourDigitYear) {
    const String Lower = AnsiLowerCase(Format);
    const size_t At = Lower.find("yy");
    if (At != String::npos && Lower.find("yyy") == String::npos)
      Format.insert(At + 2, String(2, Format[At]));
  }
  if (WithTime) Format += " " + FormatSettings.LongTimeFormat;
  return Format;
}

} // namespace

void gwStepMonthBack(Word& Year, Word& Month) {
  if (Month <= 1) {
    Month = 12;
    --Year;
  } else {
    --Month;
  }
}

void gwStepMonthForward(Word& Year, Word& Month) {
  if (Month >= 12) {
    Month = 1;
    ++Year;
  } else {
    ++Month;
  }
}

Integer gwShiftMonths(Word& Year, Word& Month, Integer Delta) {
  Integer Y = Year + Delta / 12;
  Integer M = Month + Delta % 12;
  if (M <= 0) {
    M += 12;
    --Y;
  } else if (M > 12) {
    M -= 12;
    ++Y;
  }
  Year = Word(Y);
  Month = Word(M);
  return Delta / 12;
}

Integer gwMonthOrdinal(TDateTime Date) {
  Word Y, M, D;
  DecodeDate(Date, Y, M, D);
  return Y * 12 + M - 12;
}

Word gwDatePart(Integer Part, TDateTime Date) {
  Word Y, M, D;
  DecodeDate(Date, Y, M, D);
  return Part == 0 ? Y : Part == 1 ? M : D;
}

bool gwIsLeapYear(Integer Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Integer gwMonthLength(Integer Year, Integer Month) {
  static constexpr Integer Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && gwIsLeapYear(Year) ? 29 : Days[Month - 1];
}

Integer gwClampDay(Integer Year, Integer Month, Integer Day) {
  if (Day <= 0) return 1;
  return std::min(Day, gwMonthLength(Year, Month));
}

TDateTime gwTimePartOf(TDateTime Date) {
  return Date - std::trunc(Date);
}

TDateTime gwDatePartOf(TDateTime Date) {
  return std::trunc(Date);
}

Integer gwWeekdayIndex(TDateTime Date) {
  Integer Index = DayOfWeek(Date) - 1 - gwFormatControllerInstance()->FirstWeekday();
  return Index < 0 ? Index + 7 : Index;
}

TDateTime gwFirstDayOfMonth(TDateTime Date) {
  Word Y, M, D;
  DecodeDate(Date, Y, M, D);
  return EncodeDate(Y, M, 1);
}

TDateTime gwFirstDayOfYear(TDateTime Date) {
  return EncodeDate(YearOf(Date), 1, 1);
}

TDateTime gwLastDayOfMonth(bool DateOnly, TDateTime Date) {
  Word Y, M, D;
  DecodeDate(Date, Y, M, D);
  const TDateTime Last = EncodeDate(Y, M, Word(gwMonthLength(Y, M)));
  return DateOnly ? Last : Last + EncodeTime(23, 59, 59, 999);
}

TDateTime gwLastDayOfYear(bool DateOnly, TDateTime Date) {
  const TDateTime Last = EncodeDate(YearOf(Date), 12, 31);
  return DateOnly ? Last : Last + EncodeTime(23, 59, 59, 999);
}

TDateTime gwEarliestDate() {
  return EncodeDate(100, 1, 1);
}

Integer gwWeekNumber(Integer FirstDay, Integer Rule, TDateTime Date) {
  if (Rule == 0) Rule = LocaleInfo.FirstWeekOfYear + 1;
  const Word Year = YearOf(Date);
  const TDateTime NewYear = EncodeDate(Year, 1, 1);
  TDateTime P = WeekStart(NewYear, FirstDay);
  if ((Rule == 2 && P < NewYear) || (Rule == 3 && P + 3 < NewYear)) P += 7;
  const Integer Week = Integer(std::trunc((std::trunc(Date) - P) / 7)) + 1;
  if (MonthOf(Date) == 12) {
    const TDateTime L = WeekStart(Date, FirstDay);
    if ((Rule == 1 && MonthOf(L + 6) == 1) || (Rule == 3 && MonthOf(L + 3) == 1)) return 1;
  }
  return Week;
}

bool gwParseSmartDate(const String& Text, TDateTime& Date) {
  const auto Words = LoadSmartWords();
  std::array<Integer, SmartWordCount> Order;
  for (Integer I = 0; I < SmartWordCount; ++I)
    Order[size_t(I)] = I;
  std::stable_sort(Order.begin(), Order.end(), [&](Integer A, Integer B) {
    const String& WA = Words[size_t(A)];
    const String& WB = Words[size_t(B)];
    if (WA.size() != WB.size()) return WA.size() > WB.size();
    return AnsiCompareStr(WA, WB) > 0;
  });
  for (Integer Word : Order) {
    const String& W = Words[size_t(Word)];
    if (W.empty() || !AnsiStartsText(W, Text)) continue;
    Date = SmartWordDate(Word, std::trunc(ClockNow()));
    ApplyDayOffset(Trim(Text.substr(W.size())), Date);
    return true;
  }
  return false;
}

void gwNormalizeDateText(String& Text, bool ForVariantParser) {
  const std::array<String, 4> Kept = {AnsiUpperCase(Trim(String(1, FormatSettings.DateSeparator))),
                                      AnsiUpperCase(Trim(String(1, FormatSettings.TimeSeparator))),
                                      AnsiUpperCase(Trim(FormatSettings.TimeAMString)),
                                      AnsiUpperCase(Trim(FormatSettings.TimePMString))};
  TgwFormatController* Controller = gwFormatControllerInstance();
  for (const auto* Info : {&Controller->DateFormatInfo(), &Controller->TimeFormatInfo()})
    for (const auto& Item : Info->Items) {
      if (Item.Kind != dtfkLiteral) continue;
      const String Literal = AnsiUpperCase(Trim(Item.Text));
      if (Literal.empty() || std::ranges::find(Kept, Literal) != Kept.end()) continue;
      Text = StringReplace(Text, Literal, String(Utf8Length(Literal), ' '),
                           rfReplaceAll | rfIgnoreCase);
    }
  Text = Trim(Text);
  String Collapsed;
  for (char C : Text)
    if (Byte(C) > ' ' || Collapsed.empty() || Byte(Collapsed.back()) > ' ') Collapsed += C;
  Text = Collapsed;
  if (ForVariantParser) std::ranges::replace(Text, FormatSettings.DateSeparator, ' ');
}

bool gwTryTextToDateTime(const String& Text, bool ForVariantParser, TDateTime& Date) {
  Date = gwNullDate;
  try {
    String Normal = Text;
    gwNormalizeDateText(Normal, ForVariantParser);
    Date = ForVariantParser ? VarToDateTime(Variant(Normal)) : StrToDateTime(Normal);
    return true;
  } catch (const std::exception&) {
    Date = gwNullDate;
    return false;
  }
}

bool gwTextToSmartDate(const String& Text, TDateTime& Date) {
  try {
    String S = Trim(Text);
    if (S.empty()) return false;
    if (!gwParseSmartDate(S, Date)) {
      const bool UsePlatform = gwFormatControllerInstance()->UsePlatformDateConversion();
      gwNormalizeDateText(S, !UsePlatform);
      Date = UsePlatform ? StrToDateTime(S) : VarToDateTime(Variant(S));
    }
    if (IsAcceptedDate(Date)) return true;
  } catch (const std::exception&) {
  }
  Date = gwNullDate;
  return false;
}

void gwDateToText(bool FourDigitYear, String& Text, TDateTime Date) {
  // The thread locale and the platform's settings are the one locale object
  // here, so both conversions of the original come to the same text.
  if (Date == gwNullDate) {
    Text.clear();
    return;
  }
  DateTimeToString(Text, DateTextFormat(FourDigitYear, gwTimePartOf(Date) != 0), Date);
}

void gwDateToDisplayText(bool UseMaskedFormat, bool WithTime, bool FourDigitYear, TDateTime Date,
                         String& Text) {
  if (Date == gwNullDate) {
    Text.clear();
    return;
  }
  if (!UseMaskedFormat) {
    gwDateToText(FourDigitYear, Text, Date);
    return;
  }
  TgwFormatController* Controller = gwFormatControllerInstance();
  Text = WithTime ? FormatDateTime(Controller->MaskedDateTimeDisplayFormat(), Date)
                  : FormatDateTime(Controller->MaskedDateDisplayFormat(), std::trunc(Date));
}

void gwBuildSmartDateRegExpr(String& Mask, bool WithNow) {
  const auto Words = LoadSmartWords();
  String Alternatives;
  for (Integer I = 0; I < (WithNow ? SmartWordCount : swNow); ++I) {
    if (I > 0) Alternatives += '|';
    Alternatives += gwRegExprLiteral(Words[size_t(I)]);
  }
  Mask = "(" + Mask + ")|(" + Alternatives + ")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
}

TUnit gwDateUtilsUnit() {
  static Integer Counter = 0;
  return gwCountedUnit(
      "gwDateUtils", Counter, [] {}, [] {});
}
