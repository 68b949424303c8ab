#include "platform/rtl/DateUtils.h"

#include <cmath>
#include <string>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/RtlConsts.h"

const std::array<TDayTable, 2> MonthDays{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

namespace {

constexpr Integer DaysPer400Years = 146097;
constexpr Integer DaysPer100Years = 36524;
constexpr Integer DaysPer4Years = 1461;

[[noreturn]] void RaiseDateEncodeError() {
  throw EConvertError(&SDateEncodeError);
}

[[noreturn]] void RaiseTimeEncodeError() {
  throw EConvertError(&STimeEncodeError);
}

[[noreturn]] void RaiseInvalidTimeStamp(const TTimeStamp& Value) {
  throw EConvertError(&SInvalidTimeStamp, {Value.Date, Value.Time});
}

void ValidateTimeStamp(const TTimeStamp& Value) {
  if (Value.Date <= 0 || Value.Time < 0 || Value.Time >= MSecsPerDay) RaiseInvalidTimeStamp(Value);
}

// Days from 0001-01-01 to the first of the year.
Integer DaysBeforeYear(Integer Year) {
  const Integer Y = Year - 1;
  return Y * 365 + Y / 4 - Y / 100 + Y / 400;
}

Integer DaysBeforeMonth(Word Year, Word Month) {
  const TDayTable& Table = MonthDays[IsLeapYear(Year)];
  Integer Days = 0;
  for (Word M = 1; M < Month; ++M)
    Days += Table[M - 1];
  return Days;
}

// Splits a time-stamp day number (1 = 0001-01-01) into its calendar parts.
void DecodeDayNumber(Integer DayNumber, Word& Year, Word& Month, Word& Day) {
  Integer Days = DayNumber - 1;
  Integer Y = 1 + 400 * (Days / DaysPer400Years);
  Days %= DaysPer400Years;
  // The last day of a 400-year (and of a 4-year) cycle belongs to its leap
  // year, not to a fifth century (or year).
  Integer Centuries = Days / DaysPer100Years;
  if (Centuries == 4) Centuries = 3;
  Y += 100 * Centuries;
  Days -= Centuries * DaysPer100Years;
  Y += 4 * (Days / DaysPer4Years);
  Days %= DaysPer4Years;
  Integer Years = Days / 365;
  if (Years == 4) Years = 3;
  Y += Years;
  Days -= Years * 365;
  Year = static_cast<Word>(Y);
  const TDayTable& Table = MonthDays[IsLeapYear(Year)];
  Month = 1;
  while (Days >= Table[Month - 1]) {
    Days -= Table[Month - 1];
    ++Month;
  }
  Day = static_cast<Word>(Days + 1);
}

// Keeps the time of day of Source on the day of Target.
TDateTime ReplaceTime(TDateTime Target, TDateTime Source) {
  return ComposeDateTime(Target, std::fabs(Frac(Source)));
}

} // namespace

bool IsLeapYear(Word Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Word DaysInAMonth(Word Year, Word Month) {
  if (Month < 1 || Month > 12) return 0;
  return MonthDays[IsLeapYear(Year)][Month - 1];
}

Word DaysInMonth(TDateTime Value) {
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  return DaysInAMonth(Year, Month);
}

Word DaysInAYear(Word Year) {
  return IsLeapYear(Year) ? 366 : 365;
}

bool IsValidDate(Word Year, Word Month, Word Day) {
  return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
         Day <= DaysInAMonth(Year, Month);
}

bool IsValidTime(Word Hour, Word Min, Word Sec, Word MSec) {
  return Hour < HoursPerDay && Min < MinsPerHour && Sec < SecsPerMin && MSec < MSecsPerSec;
}

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  if (!IsValidDate(Year, Month, Day)) return false;
  Date = DaysBeforeYear(Year) + DaysBeforeMonth(Year, Month) + Day - DateDelta;
  return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  if (!IsValidTime(Hour, Min, Sec, MSec)) return false;
  const Integer MSecs = ((Hour * MinsPerHour + Min) * SecsPerMin + Sec) * MSecsPerSec + MSec;
  Time = static_cast<TDateTime>(MSecs) / MSecsPerDay;
  return true;
}

bool TryEncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec,
                       TDateTime& Value) {
  TDateTime DatePart = 0, TimePart = 0;
  if (!TryEncodeDate(Year, Month, Day, DatePart) || !TryEncodeTime(Hour, Min, Sec, MSec, TimePart))
    return false;
  Value = ComposeDateTime(DatePart, TimePart);
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime Result = 0;
  if (!TryEncodeDate(Year, Month, Day, Result)) RaiseDateEncodeError();
  return Result;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime Result = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, Result)) RaiseTimeEncodeError();
  return Result;
}

TDateTime EncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec,
                         Word MSec) {
  return ComposeDateTime(EncodeDate(Year, Month, Day), EncodeTime(Hour, Min, Sec, MSec));
}

bool DecodeDateFully(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& DOW) {
  const Integer DayNumber = DateTimeToTimeStamp(Value).Date;
  if (DayNumber <= 0) {
    Year = Month = Day = DOW = 0;
    return false;
  }
  DecodeDayNumber(DayNumber, Year, Month, Day);
  DOW = static_cast<Word>(DayNumber % 7 + 1);
  return IsLeapYear(Year);
}

void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day) {
  Word DOW;
  DecodeDateFully(Value, Year, Month, Day, DOW);
}

void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  Integer MSecs = DateTimeToTimeStamp(Value).Time;
  MSec = static_cast<Word>(MSecs % MSecsPerSec);
  MSecs /= MSecsPerSec;
  Sec = static_cast<Word>(MSecs % SecsPerMin);
  MSecs /= SecsPerMin;
  Min = static_cast<Word>(MSecs % MinsPerHour);
  Hour = static_cast<Word>(MSecs / MinsPerHour);
}

void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min,
                    Word& Sec, Word& MSec) {
  DecodeDate(Value, Year, Month, Day);
  DecodeTime(Value, Hour, Min, Sec, MSec);
}

Word DayOfWeek(TDateTime Value) {
  return static_cast<Word>(DateTimeToTimeStamp(Value).Date % 7 + 1);
}

Word DayOfTheWeek(TDateTime Value) {
  return static_cast<Word>((DateTimeToTimeStamp(Value).Date - 1) % 7 + 1);
}

Word YearOf(TDateTime Value) {
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  return Year;
}

Word MonthOf(TDateTime Value) {
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  return Month;
}

Word DayOf(TDateTime Value) {
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  return Day;
}

Word DayOfTheYear(TDateTime Value) {
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  return static_cast<Word>(DaysBeforeMonth(Year, Month) + Day);
}

TDateTime DateOf(TDateTime Value) {
  return std::trunc(Value);
}

TDateTime TimeOf(TDateTime Value) {
  return std::fabs(Frac(Value));
}

TDateTime ComposeDateTime(TDateTime Date, TDateTime Time) {
  return Date < 0 ? Date - Time : Date + Time;
}

void IncAMonth(Word& Year, Word& Month, Word& Day, Integer NumberOfMonths) {
  const Int64 MonthIndex = static_cast<Int64>(Year) * 12 + (Month - 1) + NumberOfMonths;
  const Int64 NewYear = MonthIndex >= 0 ? MonthIndex / 12 : (MonthIndex - 11) / 12;
  Year = static_cast<Word>(NewYear);
  Month = static_cast<Word>(MonthIndex - NewYear * 12 + 1);
  const Word Length = DaysInAMonth(Year, Month);
  if (Day > Length) Day = Length;
}

TDateTime IncMonth(TDateTime Value, Integer NumberOfMonths) {
  Word Year, Month, Day;
  DecodeDate(Value, Year, Month, Day);
  // Checked before IncAMonth so that a far target cannot wrap into range.
  const Int64 MonthIndex = static_cast<Int64>(Year) * 12 + (Month - 1) + NumberOfMonths;
  if (Year == 0 || MonthIndex < 12 || MonthIndex >= 10000 * 12) RaiseDateEncodeError();
  IncAMonth(Year, Month, Day, NumberOfMonths);
  return ReplaceTime(EncodeDate(Year, Month, Day), Value);
}

TDateTime IncYear(TDateTime Value, Integer NumberOfYears) {
  return IncMonth(Value, NumberOfYears * 12);
}

TDateTime IncDay(TDateTime Value, Integer NumberOfDays) {
  return Value + NumberOfDays;
}

TDateTime Now() {
  return ClockNow();
}

TDateTime Date() {
  return DateOf(ClockNow());
}

TDateTime Time() {
  return TimeOf(ClockNow());
}

TTimeStamp DateTimeToTimeStamp(TDateTime Value) {
  const Int64 MSecs = Round(static_cast<Extended>(Value) * MSecsPerDay);
  return {static_cast<Integer>((MSecs < 0 ? -MSecs : MSecs) % MSecsPerDay),
          static_cast<Integer>(DateDelta + MSecs / MSecsPerDay)};
}

TDateTime TimeStampToDateTime(const TTimeStamp& Value) {
  ValidateTimeStamp(Value);
  return ComposeDateTime(Value.Date - DateDelta, static_cast<TDateTime>(Value.Time) / MSecsPerDay);
}

Int64 TimeStampToMSecs(const TTimeStamp& Value) {
  ValidateTimeStamp(Value);
  return static_cast<Int64>(Value.Date) * MSecsPerDay + Value.Time;
}

TTimeStamp MSecsToTimeStamp(Int64 MSecs) {
  return {static_cast<Integer>(MSecs % MSecsPerDay), static_cast<Integer>(MSecs / MSecsPerDay)};
}
