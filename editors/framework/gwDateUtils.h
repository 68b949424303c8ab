#pragma once
// Date arithmetic and text conversion shared by the date editor, the calendar
// and the date filters: month stepping, month lengths, week numbers, text to
// date and back, and smart dates ("today+3", "Monday", "eom").

#include "platform/rtl/Types.h"

struct TUnit;

inline constexpr TDateTime gwNullDate = -700000; // no date; shows as the empty text

void gwStepMonthBack(Word& Year, Word& Month);
void gwStepMonthForward(Word& Year, Word& Month);
// Moves by Delta months; answers Delta div 12.
Integer gwShiftMonths(Word& Year, Word& Month, Integer Delta);
Integer gwMonthOrdinal(TDateTime Date); // Year*12 + Month - 12
// Date's year when Part is 0, its month for 1, its day for 2.
Word gwDatePart(Integer Part, TDateTime Date);
bool gwIsLeapYear(Integer Year);
Integer gwMonthLength(Integer Year, Integer Month);
Integer gwClampDay(Integer Year, Integer Month, Integer Day);
TDateTime gwTimePartOf(TDateTime Date);
TDateTime gwDatePartOf(TDateTime Date);
// 0 for the format controller's first day of the week .. 6.
Integer gwWeekdayIndex(TDateTime Date);
TDateTime gwFirstDayOfMonth(TDateTime Date);
TDateTime gwFirstDayOfYear(TDateTime Date);
// The last day, plus 23:59:59.999 unless DateOnly.
TDateTime gwLastDayOfMonth(bool DateOnly, TDateTime Date);
TDateTime gwLastDayOfYear(bool DateOnly, TDateTime Date);
TDateTime gwEarliestDate(); // 1 January 100

// FirstDay 0 Sunday .. 6 Saturday; Rule 0 the locale's rule, 1 the week that
// holds 1 January, 2 the first full week, 3 the first week with four days.
Integer gwWeekNumber(Integer FirstDay, Integer Rule, TDateTime Date);

// A smart-date word (longest first, without case) and an optional signed day
// offset; false when no word begins Text. Text is already trimmed.
bool gwParseSmartDate(const String& Text, TDateTime& Date);
// What the date editor accepts: a smart date or a date text; the year must
// lie between 100 and 9999. False (and the null date) otherwise.
bool gwTextToSmartDate(const String& Text, TDateTime& Date);
// Blanks out the literal words of the locale's formats so the date parsers
// see only numbers and separators.
void gwNormalizeDateText(String& Text, bool ForVariantParser);
bool gwTryTextToDateTime(const String& Text, bool ForVariantParser, TDateTime& Date);

void gwDateToDisplayText(bool UseMaskedFormat, bool WithTime, bool FourDigitYear, TDateTime Date,
                         String& Text);
void gwDateToText(bool FourDigitYear, String& Text, TDateTime Date);

// Mask := "(" Mask ")|(" the smart words ")" and an optional signed offset of
// one to four digits; "now" only WithNow.
void gwBuildSmartDateRegExpr(String& Mask, bool WithNow);

// The unit: a counter only (the smart-date words are read on each use).
TUnit gwDateUtilsUnit();
