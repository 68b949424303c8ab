#pragma once
// Dates and times: TDateTime is days since 1899-12-30 with the time of day as
// the fraction. Before that day the time part is the absolute fraction:
// -1.25 is 1899-12-29 06:00.

#include <array>

#include "platform/rtl/Types.h"

// Milliseconds of the day and days since 0001-01-01 plus one.
struct TTimeStamp {
  Integer Time = 0;
  Integer Date = 0;
  friend constexpr bool operator==(const TTimeStamp&, const TTimeStamp&) = default;
};
static_assert(sizeof(TTimeStamp) == 8);

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerHour = 60;
inline constexpr Integer SecsPerMin = 60;
inline constexpr Integer MSecsPerSec = 1000;
inline constexpr Integer MinsPerDay = HoursPerDay * MinsPerHour;
inline constexpr Integer SecsPerDay = MinsPerDay * SecsPerMin;
inline constexpr Integer MSecsPerDay = SecsPerDay * MSecsPerSec;
inline constexpr Integer DateDelta = 693594;               // days from 0001-01-01 to 1899-12-31
inline constexpr TDateTime MinDateTime = -657434.0;        // 0100-01-01
inline constexpr TDateTime MaxDateTime = 2958465.99999999; // 9999-12-31 23:59:59.999

// Month lengths: MonthDays[IsLeapYear(Year)][Month - 1].
using TDayTable = std::array<Word, 12>;
extern const std::array<TDayTable, 2> MonthDays;

bool IsLeapYear(Word Year);
Word DaysInAMonth(Word Year, Word Month); // 0 for a month outside 1..12
Word DaysInMonth(TDateTime Value);
Word DaysInAYear(Word Year);

bool IsValidDate(Word Year, Word Month, Word Day);
bool IsValidTime(Word Hour, Word Min, Word Sec, Word MSec);

// Raise EConvertError "Invalid argument to date encode" / "... time encode".
TDateTime EncodeDate(Word Year, Word Month, Word Day);
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
TDateTime EncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
bool TryEncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec,
                       TDateTime& Value);

// Dates before 0001-01-01 decode to zeros (DecodeDateFully then answers false).
void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day);
bool DecodeDateFully(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& DOW);
void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec);
void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min,
                    Word& Sec, Word& MSec);

Word DayOfWeek(TDateTime Value);    // 1 = Sunday .. 7 = Saturday
Word DayOfTheWeek(TDateTime Value); // 1 = Monday .. 7 = Sunday
Word YearOf(TDateTime Value);
Word MonthOf(TDateTime Value);
Word DayOf(TDateTime Value);
Word DayOfTheYear(TDateTime Value); // 1 for 1 January

// Whole-day part and time part, the time kept positive.
TDateTime DateOf(TDateTime Value);
TDateTime TimeOf(TDateTime Value);
// Date + time with the platform's sign rule for days before 1899-12-30.
TDateTime ComposeDateTime(TDateTime Date, TDateTime Time);

// Moves by months; the day is clipped to the target month's length and the
// time of day is kept. Raises EConvertError when the year leaves 1..9999.
TDateTime IncMonth(TDateTime Value, Integer NumberOfMonths = 1);
void IncAMonth(Word& Year, Word& Month, Word& Day, Integer NumberOfMonths = 1);
TDateTime IncYear(TDateTime Value, Integer NumberOfYears = 1);
TDateTime IncDay(TDateTime Value, Integer NumberOfDays = 1);

// From the one settable clock (ClockNow in Clock.h).
TDateTime Now();
TDateTime Date();
TDateTime Time();

// The value is rounded to the millisecond. The reverse conversions raise
// EConvertError "'%d.%d' is not a valid timestamp" for a day <= 0 or a time
// outside 0 .. MSecsPerDay - 1.
TTimeStamp DateTimeToTimeStamp(TDateTime Value);
TDateTime TimeStampToDateTime(const TTimeStamp& Value);
Int64 TimeStampToMSecs(const TTimeStamp& Value);
TTimeStamp MSecsToTimeStamp(Int64 MSecs);
