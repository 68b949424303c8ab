#include "platform/rtl/DateFormat.h"

#include <cctype>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace {

// --- Formatting -------------------------------------------------------------------

char Upper(char C) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
}

bool StartsWithText(const String& S, std::size_t Pos, const char* Text) {
  for (std::size_t I = 0; Text[I]; ++I)
    if (Pos + I >= S.size() || Upper(S[Pos + I]) != Text[I]) return false;
  return true;
}

String Padded(Integer Value, Integer Digits) {
  String Text = IntToStr(Value);
  if (static_cast<Integer>(Text.size()) < Digits) Text.insert(0, Digits - Text.size(), '0');
  return Text;
}

// Only the days 0001-01-01 to 9999-12-31 (after rounding) have a text; any
// other value is the conversion error, never a wrong date.
TTimeStamp StampOfWrittenDate(TDateTime Value) {
  constexpr Integer LastDay = DateDelta + 2958465; // 9999-12-31
  const bool Near = Value > -Double(DateDelta) - 1 && Value < Double(LastDay - DateDelta) + 2;
  const TTimeStamp Stamp = Near ? DateTimeToTimeStamp(Value) : TTimeStamp{};
  if (Stamp.Date < 1 || Stamp.Date > LastDay) throw EConvertError(&SDateEncodeError);
  return Stamp;
}

class TDateTimeWriter {
public:
  TDateTimeWriter(TDateTime Value, const TFormatSettings& Settings) : FSettings(Settings) {
    // One rounding to the millisecond for the date and the time, so that
    // 23:59:59.9999 shows the next day at 00:00:00.000.
    const TTimeStamp Stamp = StampOfWrittenDate(Value);
    DecodeDateFully(Stamp.Date - DateDelta, FYear, FMonth, FDayOfMonth, FDayOfWeek);
    FHour = static_cast<Word>(Stamp.Time / 3600000);
    FMin = static_cast<Word>(Stamp.Time / 60000 % 60);
    FSec = static_cast<Word>(Stamp.Time / 1000 % 60);
    FMSec = static_cast<Word>(Stamp.Time % 1000);
  }

  String Write(const String& Format) {
    Append(Format.empty() ? String("C") : Format, 0);
    return FResult;
  }

private:
  // Nested formats (the settings' own formats) are expanded two levels deep
  // at most, so that a settings format naming itself cannot loop.
  void Append(const String& F, int Level) {
    if (Level >= 2) return;
    char LastToken = ' ';
    std::size_t I = 0;
    while (I < F.size()) {
      const char Starter = F[I];
      char Token = Upper(Starter);
      if (Token >= 'A' && Token <= 'Z') {
        if (Token == 'M' && LastToken == 'H') Token = 'N';
        LastToken = Token;
      }
      const std::size_t Count = RunLength(F, I, Starter);
      switch (Token) {
      case 'Y':
        I += Count;
        FResult += Count <= 2 ? Padded(FYear % 100, 2) : Padded(FYear, 4);
        break;
      case 'M':
        I += Count;
        if (Count <= 2)
          FResult += Padded(FMonth, static_cast<Integer>(Count));
        else if (FMonth >= 1)
          FResult += Count == 3 ? FSettings.ShortMonthNames[FMonth - 1]
                                : FSettings.LongMonthNames[FMonth - 1];
        break;
      case 'D':
        I += Count;
        AppendDay(Count, Level);
        break;
      case 'H':
        I += Count;
        FResult += Padded(TwelveHourClockAhead(F, I) ? (FHour + 11) % 12 + 1 : FHour,
                          static_cast<Integer>(std::min<std::size_t>(Count, 2)));
        break;
      case 'N':
        I += Count;
        FResult += Padded(FMin, static_cast<Integer>(std::min<std::size_t>(Count, 2)));
        break;
      case 'S':
        I += Count;
        FResult += Padded(FSec, static_cast<Integer>(std::min<std::size_t>(Count, 2)));
        break;
      case 'Z':
        I += Count;
        FResult += Padded(FMSec, Count >= 3 ? 3 : 1);
        break;
      case 'T':
        I += Count;
        Append(Count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, Level + 1);
        break;
      case 'C':
        I += Count;
        Append(FSettings.ShortDateFormat, Level + 1);
        if (FHour != 0 || FMin != 0 || FSec != 0) {
          FResult += ' ';
          Append(FSettings.LongTimeFormat, Level + 1);
        }
        break;
      case 'A':
        I += AppendAmPm(F, I);
        break;
      case '/':
        ++I;
        FResult += FSettings.DateSeparator;
        break;
      case ':':
        ++I;
        FResult += FSettings.TimeSeparator;
        break;
      case '"':
      case '\'': {
        const std::size_t End = std::min(F.find(Starter, I + 1), F.size());
        FResult.append(F, I + 1, End - I - 1);
        I = End + 1;
        break;
      }
      default:
        FResult += Starter;
        ++I;
        break;
      }
    }
  }

  static std::size_t RunLength(const String& F, std::size_t I, char Starter) {
    std::size_t N = 1;
    while (I + N < F.size() && Upper(F[I + N]) == Upper(Starter))
      ++N;
    return N;
  }

  void AppendDay(std::size_t Count, int Level) {
    switch (Count) {
    case 1:
    case 2:
      FResult += Padded(FDayOfMonth, static_cast<Integer>(Count));
      break;
    case 3:
      if (FDayOfWeek >= 1) FResult += FSettings.ShortDayNames[FDayOfWeek - 1];
      break;
    case 4:
      if (FDayOfWeek >= 1) FResult += FSettings.LongDayNames[FDayOfWeek - 1];
      break;
    case 5:
      Append(FSettings.ShortDateFormat, Level + 1);
      break;
    default:
      Append(FSettings.LongDateFormat, Level + 1);
      break;
    }
  }

  // "am/pm" and "a/p" keep the case they are written in; "ampm" shows the
  // settings' strings. Any other 'a' is text.
  std::size_t AppendAmPm(const String& F, std::size_t I) {
    const bool Pm = FHour >= 12;
    if (StartsWithText(F, I, "AM/PM")) {
      FResult.append(F, Pm ? I + 3 : I, 2);
      return 5;
    }
    if (StartsWithText(F, I, "A/P")) {
      FResult += F[Pm ? I + 2 : I];
      return 3;
    }
    if (StartsWithText(F, I, "AMPM")) {
      FResult += Pm ? FSettings.TimePMString : FSettings.TimeAMString;
      return 4;
    }
    FResult += F[I];
    return 1;
  }

  // Whether the hour uses the 12-hour clock: the text after it is searched
  // up to the next 'a' outside quotes (an am/pm specifier or not) or the
  // next hour.
  static bool TwelveHourClockAhead(const String& F, std::size_t I) {
    bool InQuotes = false;
    for (; I < F.size(); ++I) {
      const char C = Upper(F[I]);
      if (C == 'H') return false;
      if (C == '"' || C == '\'') {
        InQuotes = !InQuotes;
      } else if (C == 'A' && !InQuotes) {
        return StartsWithText(F, I, "AM/PM") || StartsWithText(F, I, "A/P") ||
               StartsWithText(F, I, "AMPM");
      }
    }
    return false;
  }

  const TFormatSettings& FSettings;
  String FResult;
  Word FYear = 0, FMonth = 0, FDayOfMonth = 0, FDayOfWeek = 0;
  Word FHour = 0, FMin = 0, FSec = 0, FMSec = 0;
};

// --- Parsing --------------------------------------------------------------------------

enum class TDateOrder { MDY, DMY, YMD };

// The order of day, month and year in a date format: the first of them
// decides (month first when none is there).
TDateOrder DateOrderOf(const String& Format) {
  for (std::size_t I = 0; I < Format.size(); ++I) {
    const char C = Upper(Format[I]);
    if (C == '"' || C == '\'') {
      I = std::min(Format.find(Format[I], I + 1), Format.size());
      continue;
    }
    if (C == 'Y') return TDateOrder::YMD;
    if (C == 'D') return TDateOrder::DMY;
    if (C == 'M') return TDateOrder::MDY;
  }
  return TDateOrder::MDY;
}

class TDateTimeScanner {
public:
  TDateTimeScanner(const String& S, const TFormatSettings& Settings)
      : FText(S), FSettings(Settings) {}

  bool AtEnd() {
    SkipBlanks();
    return FPos >= FText.size();
  }
  void Restart() { FPos = 0; }

  bool ScanDate(TDateTime& Date) {
    Word N1 = 0, N2 = 0, N3 = 0;
    std::size_t L1 = 0, L3 = 0;
    std::size_t L2 = 0;
    if (!(ScanNumber(N1, L1) && ScanChar(FSettings.DateSeparator) && ScanNumber(N2, L2)))
      return false;
    const TDateOrder Order = DateOrderOf(FSettings.ShortDateFormat);
    Word Y = 0, M = 0, D = 0;
    // A separator may end the date ("31.12.1999."); without a year after
    // it the year is the current one. With a blank separator a number that
    // a time separator follows is the hour: "7 1 13:05" has no year.
    const std::size_t BeforeYear = FPos;
    bool HasYear = ScanChar(FSettings.DateSeparator) && ScanNumber(N3, L3);
    if (HasYear && FSettings.DateSeparator == ' ' && FPos < FText.size() &&
        FText[FPos] == FSettings.TimeSeparator) {
      FPos = BeforeYear;
      HasYear = false;
    }
    if (HasYear) {
      ScanChar(FSettings.DateSeparator);
      std::size_t YearLength = L3;
      switch (Order) {
      case TDateOrder::MDY:
        Y = N3, M = N1, D = N2;
        break;
      case TDateOrder::DMY:
        Y = N3, M = N2, D = N1;
        break;
      case TDateOrder::YMD:
        Y = N1, M = N2, D = N3, YearLength = L1;
        break;
      }
      if (YearLength <= 2) Y = FullYear(Y);
    } else {
      Y = YearOf(Now());
      if (Order == TDateOrder::DMY)
        D = N1, M = N2;
      else
        M = N1, D = N2;
    }
    SkipBlanks();
    return TryEncodeDate(Y, M, D, Date);
  }

  bool ScanTime(TDateTime& Time) {
    Integer BaseHour = ScanAmPm();
    if (BaseHour >= 0) SkipBlanks();
    Word Hour = 0, Min = 0, Sec = 0, MSec = 0;
    std::size_t Length = 0;
    if (!ScanNumber(Hour, Length)) return false;
    if (ScanChar(FSettings.TimeSeparator)) {
      if (!ScanNumber(Min, Length)) return false;
      if (ScanChar(FSettings.TimeSeparator)) {
        if (!ScanNumber(Sec, Length)) return false;
        if (ScanChar(FSettings.DecimalSeparator) && !ScanNumber(MSec, Length)) return false;
      }
    }
    if (BaseHour < 0) BaseHour = ScanAmPm();
    if (BaseHour >= 0) {
      if (Hour == 0 || Hour > 12) return false;
      Hour = static_cast<Word>(Hour % 12 + BaseHour);
    }
    SkipBlanks();
    return TryEncodeTime(Hour, Min, Sec, MSec, Time);
  }

private:
  void SkipBlanks() {
    while (FPos < FText.size() && FText[FPos] == ' ')
      ++FPos;
  }

  // Up to four digits after blanks.
  bool ScanNumber(Word& Number, std::size_t& Length) {
    SkipBlanks();
    std::size_t I = FPos;
    Integer N = 0;
    // Every digit belongs to the number: stopping after four made "10000"
    // read as the year 1000 followed by an hour 0.
    while (I < FText.size() && FText[I] >= '0' && FText[I] <= '9') {
      N = N * 10 + (FText[I++] - '0');
      if (N > 65535) return false;
    }
    if (I == FPos) return false;
    Length = I - FPos;
    FPos = I;
    Number = static_cast<Word>(N);
    return true;
  }

  // A blank separator (a locale's, or the one the variant conversion
  // tries) is a run of blanks.
  bool ScanChar(char C) {
    const std::size_t Start = FPos;
    SkipBlanks();
    if (C == ' ') return FPos > Start;
    if (FPos < FText.size() && FText[FPos] == C) {
      ++FPos;
      return true;
    }
    return false;
  }

  bool ScanText(const String& Symbol) {
    SkipBlanks();
    if (Symbol.empty() || !AnsiSameText(FText.substr(FPos, Symbol.size()), Symbol)) return false;
    FPos += Symbol.size();
    return true;
  }

  // 0 after an AM marker, 12 after a PM marker, -1 without one.
  Integer ScanAmPm() {
    if (ScanText(FSettings.TimeAMString) || ScanText("AM")) return 0;
    if (ScanText(FSettings.TimePMString) || ScanText("PM")) return 12;
    return -1;
  }

  // A two-digit year falls into the window of TwoDigitYearCenturyWindow
  // years before the current one; without a window, into this century.
  Word FullYear(Word TwoDigitYear) const {
    const Integer Window = FSettings.TwoDigitYearCenturyWindow;
    const Integer Pivot = YearOf(Now()) - Window;
    Integer Year = TwoDigitYear + Pivot / 100 * 100;
    if (Window > 0 && Year < Pivot) Year += 100;
    return static_cast<Word>(Year);
  }

  const String& FText;
  const TFormatSettings& FSettings;
  std::size_t FPos = 0;
};

[[noreturn]] void InvalidText(const TResStringRec* Message, const String& S) {
  throw EConvertError(Message, {S});
}

} // namespace

// --- Formatting ---------------------------------------------------------------------------

String FormatDateTime(const String& Format, TDateTime DateTime) {
  return FormatDateTime(Format, DateTime, FormatSettings);
}
String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& Settings) {
  return TDateTimeWriter(DateTime, Settings).Write(Format);
}

void DateTimeToString(String& Result, const String& Format, TDateTime DateTime) {
  Result = FormatDateTime(Format, DateTime, FormatSettings);
}
void DateTimeToString(String& Result, const String& Format, TDateTime DateTime,
                      const TFormatSettings& Settings) {
  Result = FormatDateTime(Format, DateTime, Settings);
}

String DateToStr(TDateTime Date) {
  return FormatDateTime("ddddd", Date, FormatSettings);
}
String DateToStr(TDateTime Date, const TFormatSettings& Settings) {
  return FormatDateTime("ddddd", Date, Settings);
}
String TimeToStr(TDateTime Time) {
  return FormatDateTime("tt", Time, FormatSettings);
}
String TimeToStr(TDateTime Time, const TFormatSettings& Settings) {
  return FormatDateTime("tt", Time, Settings);
}
String DateTimeToStr(TDateTime DateTime) {
  return FormatDateTime("c", DateTime, FormatSettings);
}
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings) {
  return FormatDateTime("c", DateTime, Settings);
}

// --- Parsing ---------------------------------------------------------------------------------

bool TryStrToDate(const String& S, TDateTime& Value) {
  return TryStrToDate(S, Value, FormatSettings);
}
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& Settings) {
  TDateTimeScanner Scanner(S, Settings);
  TDateTime Date = 0;
  if (!Scanner.ScanDate(Date) || !Scanner.AtEnd()) return false;
  Value = Date;
  return true;
}

bool TryStrToTime(const String& S, TDateTime& Value) {
  return TryStrToTime(S, Value, FormatSettings);
}
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& Settings) {
  TDateTimeScanner Scanner(S, Settings);
  TDateTime Time = 0;
  if (!Scanner.ScanTime(Time) || !Scanner.AtEnd()) return false;
  Value = Time;
  return true;
}

bool TryStrToDateTime(const String& S, TDateTime& Value) {
  return TryStrToDateTime(S, Value, FormatSettings);
}
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& Settings) {
  TDateTimeScanner Scanner(S, Settings);
  TDateTime Date = 0;
  TDateTime Time = 0;
  if (Scanner.ScanDate(Date)) {
    // Text after the time is refused, not ignored.
    if (!Scanner.AtEnd() && !(Scanner.ScanTime(Time) && Scanner.AtEnd())) return false;
    Value = ComposeDateTime(Date, Time);
    return true;
  }
  Scanner.Restart();
  if (!Scanner.ScanTime(Time) || !Scanner.AtEnd()) return false;
  Value = Time;
  return true;
}

TDateTime StrToDate(const String& S) {
  return StrToDate(S, FormatSettings);
}
TDateTime StrToDate(const String& S, const TFormatSettings& Settings) {
  TDateTime V = 0;
  if (!TryStrToDate(S, V, Settings)) InvalidText(&SInvalidDate, S);
  return V;
}

TDateTime StrToTime(const String& S) {
  return StrToTime(S, FormatSettings);
}
TDateTime StrToTime(const String& S, const TFormatSettings& Settings) {
  TDateTime V = 0;
  if (!TryStrToTime(S, V, Settings)) InvalidText(&SInvalidTime, S);
  return V;
}

TDateTime StrToDateTime(const String& S) {
  return StrToDateTime(S, FormatSettings);
}
TDateTime StrToDateTime(const String& S, const TFormatSettings& Settings) {
  TDateTime V = 0;
  if (!TryStrToDateTime(S, V, Settings)) InvalidText(&SInvalidDateTime, S);
  return V;
}

TDateTime StrToDateDef(const String& S, TDateTime Default) {
  return StrToDateDef(S, Default, FormatSettings);
}
TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& Settings) {
  TDateTime V = 0;
  return TryStrToDate(S, V, Settings) ? V : Default;
}

TDateTime StrToTimeDef(const String& S, TDateTime Default) {
  return StrToTimeDef(S, Default, FormatSettings);
}
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings) {
  TDateTime V = 0;
  return TryStrToTime(S, V, Settings) ? V : Default;
}

TDateTime StrToDateTimeDef(const String& S, TDateTime Default) {
  return StrToDateTimeDef(S, Default, FormatSettings);
}
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings) {
  TDateTime V = 0;
  return TryStrToDateTime(S, V, Settings) ? V : Default;
}
