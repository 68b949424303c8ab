#include "platform/rtl/SqlTimSt.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"

namespace {

[[noreturn]] void RaiseInvalidStamp() {
  throw EConvertError(&SInvalidSqlTimeStamp);
}

bool HasDate(const TSQLTimeStamp& Value) {
  return Value.Year != 0 || Value.Month != 0 || Value.Day != 0;
}

bool HasTime(const TSQLTimeStamp& Value) {
  return Value.Hour != 0 || Value.Minute != 0 || Value.Second != 0 || Value.Fractions != 0;
}

} // namespace

bool IsValidSqlTimeStamp(const TSQLTimeStamp& Value) {
  // A stamp holds a date, a time of day, both, or nothing (the null stamp);
  // whichever part is there must be valid. Fractions are milliseconds.
  if (HasDate(Value) && (Value.Year < 1 || !IsValidDate(Value.Year, Value.Month, Value.Day)))
    return false;
  return !HasTime(Value) ||
         (Value.Fractions < 1000 &&
          IsValidTime(Value.Hour, Value.Minute, Value.Second, static_cast<Word>(Value.Fractions)));
}

void CheckSqlTimeStamp(const TSQLTimeStamp& Value) {
  if (!IsValidSqlTimeStamp(Value)) RaiseInvalidStamp();
}

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime Value) {
  TSQLTimeStamp Result;
  Word Year, MSec;
  DecodeDateTime(Value, Year, Result.Month, Result.Day, Result.Hour, Result.Minute, Result.Second,
                 MSec);
  Result.Year = static_cast<SmallInt>(Year);
  Result.Fractions = MSec;
  return Result;
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& Value) {
  CheckSqlTimeStamp(Value);
  const TDateTime DatePart = HasDate(Value) ? EncodeDate(Value.Year, Value.Month, Value.Day) : 0;
  const TDateTime TimePart =
      EncodeTime(Value.Hour, Value.Minute, Value.Second, static_cast<Word>(Value.Fractions));
  return ComposeDateTime(DatePart, TimePart);
}

String SQLTimeStampToStr(const String& Format, const TSQLTimeStamp& Value) {
  if (Value == NullSQLTimeStamp) return String();
  const String Pattern = Format.empty()
                             ? FormatSettings.ShortDateFormat + " " + FormatSettings.LongTimeFormat
                             : Format;
  return FormatDateTime(Pattern, SQLTimeStampToDateTime(Value));
}

bool TryStrToSQLTimeStamp(const String& Text, TSQLTimeStamp& Value) {
  TDateTime DateTime = 0;
  if (!TryStrToDateTime(Text, DateTime)) return false;
  Value = DateTimeToSQLTimeStamp(DateTime);
  return true;
}

TSQLTimeStamp StrToSQLTimeStamp(const String& Text) {
  TSQLTimeStamp Result;
  if (!TryStrToSQLTimeStamp(Text, Result)) throw EConvertError(&SCouldNotParseTimeStamp);
  return Result;
}
