#pragma once
// The SQL time stamp record: each part in its own field; Fractions are
// milliseconds.

#include "platform/rtl/Types.h"

struct TSQLTimeStamp {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;
  friend constexpr bool operator==(const TSQLTimeStamp&, const TSQLTimeStamp&) = default;
};
static_assert(sizeof(TSQLTimeStamp) == 16);

inline constexpr TSQLTimeStamp NullSQLTimeStamp{};

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime Value);
// The null stamp gives 0; otherwise raises EConvertError for invalid parts.
TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& Value);
// Raises EConvertError "Invalid SQL date/time values" unless the stamp is null
// or a valid date and time.
void CheckSqlTimeStamp(const TSQLTimeStamp& Value);
bool IsValidSqlTimeStamp(const TSQLTimeStamp& Value);

// Formats with FormatDateTime; an empty Format means the short date and the
// long time format. The null stamp gives "".
String SQLTimeStampToStr(const String& Format, const TSQLTimeStamp& Value);
// Parses a date, a time or both with the global settings. Raises EConvertError
// "Could not parse SQL TimeStamp string" on bad text.
TSQLTimeStamp StrToSQLTimeStamp(const String& Text);
bool TryStrToSQLTimeStamp(const String& Text, TSQLTimeStamp& Value);
