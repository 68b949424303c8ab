#pragma once
// Date and time to text and back with the platform's format specifiers and
// parsing rules. Every function reads the global FormatSettings unless it is
// given a TFormatSettings of its own.

#include <memory>

#include "platform/rtl/Types.h"

struct TFormatSettings;

// Specifiers: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz t tt am/pm a/p ampm / : and quoted text; m right after h (or
// hh) means minutes. An empty format means "c".
String FormatDateTime(const String& Format, TDateTime DateTime);
String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& Settings);
void DateTimeToString(String& Result, const String& Format, TDateTime DateTime);
void DateTimeToString(String& Result, const String& Format, TDateTime DateTime,
                      const TFormatSettings& Settings);

String DateToStr(TDateTime Date);
String DateToStr(TDateTime Date, const TFormatSettings& Settings);
String TimeToStr(TDateTime Time);
String TimeToStr(TDateTime Time, const TFormatSettings& Settings);
// Date and long time; the time is left out at midnight.
String DateTimeToStr(TDateTime DateTime);
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings);

class TDateFormatProgram;

// DateTimeToStr for a run of values: the settings' formats are looked up
// once, not at every value (a grid's column writes dozens of dates). The
// settings must not change while it is used.
class TDateTimeTexts {
public:
  explicit TDateTimeTexts(const TFormatSettings& Settings);
  ~TDateTimeTexts();
  // DateTimeToStr(Value, Settings); raises EConvertError as it does.
  String Of(TDateTime Value) const;

private:
  std::shared_ptr<const TDateFormatProgram> FProgram;
  const TFormatSettings& FSettings;
};

// Dates are read in the order of ShortDateFormat with DateSeparator; a
// missing year is the current one; a two-digit year falls into the century
// window. Times: h[:n[:s[.z]]] with an optional AM/PM marker.
// Errors: "'%s' is not a valid date" / "... time" / "... date and time".
TDateTime StrToDate(const String& S);
TDateTime StrToDate(const String& S, const TFormatSettings& Settings);
TDateTime StrToTime(const String& S);
TDateTime StrToTime(const String& S, const TFormatSettings& Settings);
TDateTime StrToDateTime(const String& S);
TDateTime StrToDateTime(const String& S, const TFormatSettings& Settings);
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& Settings);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& Settings);
bool TryStrToDateTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToDateDef(const String& S, TDateTime Default);
TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& Settings);
TDateTime StrToTimeDef(const String& S, TDateTime Default);
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings);
