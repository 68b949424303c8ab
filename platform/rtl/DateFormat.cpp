#include "platform/rtl/DateFormat.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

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

// Only the days 0001-01-01 to 9999-12-31 (after rounding) have a text; any
// other value is the conversion error, never a wrong date. The stamp is
// DateTimeToTimeStamp's: the same product rounded to even in the same way
// (without its range check, which the bounds here make needless).
TTimeStamp StampOfWrittenDate(TDateTime Value) {
  constexpr Integer LastDay = DateDelta + 2958465; // 9999-12-31
  if (!(Value > -Double(DateDelta) - 1 && Value < Double(LastDay - DateDelta) + 2))
    throw EConvertError(&SDateEncodeError);
  const Int64 MSecs = std::llrint(static_cast<Extended>(Value) * MSecsPerDay);
  const TTimeStamp Stamp{static_cast<Integer>((MSecs < 0 ? -MSecs : MSecs) % MSecsPerDay),
                         static_cast<Integer>(DateDelta + MSecs / MSecsPerDay)};
  if (Stamp.Date < 1 || Stamp.Date > LastDay) throw EConvertError(&SDateEncodeError);
  return Stamp;
}

// The parts of a written date and time, worked out as a format needs them.
struct TDateTimeParts {
  explicit TDateTimeParts(TDateTime Value) : Stamp(StampOfWrittenDate(Value)) {}

  // The day number (1 is 0001-01-01) counted from a year that starts in
  // March, so that the leap day ends it: centuries, years and months as
  // linear maps of the day number, each division one multiply (Neri and
  // Schneider's calendar arithmetic).
  void FindDate() {
    const auto Days = static_cast<std::uint32_t>(Stamp.Date) + 305; // from 0000-03-01
    const std::uint32_t N1 = 4 * Days + 3;
    const std::uint32_t Century = N1 / 146097;
    const std::uint32_t N2 = (N1 % 146097) | 3; // 4 * day of century + 3
    const std::uint64_t P2 = std::uint64_t(2939745) * N2;
    const auto YearOfCentury = static_cast<std::uint32_t>(P2 >> 32);
    const std::uint32_t DayOfYear = static_cast<std::uint32_t>(P2) / 2939745 / 4;
    const std::uint32_t N3 = 2141 * DayOfYear + 197913;
    const std::uint32_t MonthFromMarch = N3 >> 16; // 3 is March
    Day = (N3 & 0xFFFF) / 2141 + 1;
    const bool NextYear = DayOfYear >= 306;
    Month = NextYear ? MonthFromMarch - 12 : MonthFromMarch;
    Year = 100 * Century + YearOfCentury + NextYear;
  }
  void FindDayOfWeek() { DayOfWeek = static_cast<unsigned>(Stamp.Date % 7 + 1); }
  void FindTime() {
    const auto Time = static_cast<unsigned>(Stamp.Time);
    Hour = Time / 3600000;
    Min = Time / 60000 % 60;
    Sec = Time / 1000 % 60;
    MSec = Time % 1000;
  }
  // Hours, minutes and seconds all zero.
  bool Midnight() const { return Stamp.Time < 1000; }

  // One rounding to the millisecond for the date and the time, so that
  // 23:59:59.9999 shows the next day at 00:00:00.000.
  const TTimeStamp Stamp;
  unsigned Year = 0, Month = 0, Day = 0, DayOfWeek = 0;
  unsigned Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

// A text built in place, spilling into a string only past its buffer.
class TTextBuilder {
public:
  void Put(char C) {
    if (FLength == sizeof FBuffer) Spill();
    FBuffer[FLength++] = C;
  }
  void Put(const char* Text, std::size_t Length) {
    if (FLength + Length > sizeof FBuffer) {
      Spill();
      if (Length > sizeof FBuffer) {
        FSpilled.append(Text, Length);
        return;
      }
    }
    std::memcpy(FBuffer + FLength, Text, Length);
    FLength += Length;
  }
  void Put(const String& Text) { Put(Text.data(), Text.size()); }
  // Value (below 10,000) with at least Width (at most 4) digits.
  void PutNumber(unsigned Value, unsigned Width) {
    static constexpr char Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233"
        "34353637383940414243444546474849505152535455565758596061626364656667"
        "6869707172737475767778798081828384858687888990919293949596979899";
    if (FLength + 4 > sizeof FBuffer) Spill();
    const unsigned Digits = Value >= 100 ? (Value >= 1000 ? 4 : 3) : (Value >= 10 ? 2 : 1);
    const unsigned Count = Digits > Width ? Digits : Width;
    char* Out = FBuffer + FLength;
    FLength += Count;
    if (Count > 2) {
      std::memcpy(Out + Count - 2, Pairs + 2 * (Value % 100), 2);
      Value /= 100;
      if (Count == 4)
        std::memcpy(Out, Pairs + 2 * Value, 2);
      else
        Out[0] = static_cast<char>('0' + Value);
    } else if (Count == 2) {
      std::memcpy(Out, Pairs + 2 * Value, 2);
    } else {
      Out[0] = static_cast<char>('0' + Value);
    }
  }
  String Text() {
    if (FSpilled.empty()) return String(FBuffer, FLength);
    Spill();
    return std::move(FSpilled);
  }

private:
  void Spill() {
    FSpilled.append(FBuffer, FLength);
    FLength = 0;
  }

  char FBuffer[64];
  std::size_t FLength = 0;
  String FSpilled;
};

} // namespace

// A date format read once into steps; the settings formats it nests are
// kept with it, and a changed one makes it read anew. Names, separators and
// the AM/PM strings are read from the settings at each value.
class TDateFormatProgram {
public:
  TDateFormatProgram(std::string_view Format, const TFormatSettings& Settings) : FFormat(Format) {
    Compile(Format.empty() ? String("C") : FFormat, 0, Settings);
  }

  bool Reads(std::string_view Format, const TFormatSettings& Settings) const {
    if (Format != FFormat) return false;
    for (std::size_t I = 0; I < NestedCount; ++I)
      if ((FNestedRead & (1u << I)) != 0 && FNested[I] != Settings.*NestedFormats[I]) return false;
    return true;
  }

  String Write(TDateTime Value, const TFormatSettings& Settings) const {
    TDateTimeParts P(Value);
    if (FWritesDate) P.FindDate();
    if (FWritesDayOfWeek) P.FindDayOfWeek();
    if (FWritesTime) P.FindTime();
    TTextBuilder Out;
    const TStep* const End = FSteps.data() + FSteps.size();
    for (const TStep* Next = FSteps.data(); Next < End; ++Next) {
      const TStep& Step = *Next;
      switch (Step.Kind) {
      case TKind::Text:
        Out.Put(FTexts.data() + Step.Offset, Step.Length);
        break;
      case TKind::Year:
        Out.PutNumber(Step.Width == 2 ? P.Year % 100 : P.Year, Step.Width);
        break;
      case TKind::Month:
        Out.PutNumber(P.Month, Step.Width);
        break;
      case TKind::MonthName:
        Out.Put(Step.Width == 3 ? Settings.ShortMonthNames[P.Month - 1]
                                : Settings.LongMonthNames[P.Month - 1]);
        break;
      case TKind::Day:
        Out.PutNumber(P.Day, Step.Width);
        break;
      case TKind::DayName:
        Out.Put(Step.Width == 3 ? Settings.ShortDayNames[P.DayOfWeek - 1]
                                : Settings.LongDayNames[P.DayOfWeek - 1]);
        break;
      case TKind::Hour:
        Out.PutNumber(P.Hour, Step.Width);
        break;
      case TKind::TwelveHour:
        Out.PutNumber((P.Hour + 11) % 12 + 1, Step.Width);
        break;
      case TKind::Minute:
        Out.PutNumber(P.Min, Step.Width);
        break;
      case TKind::Second:
        Out.PutNumber(P.Sec, Step.Width);
        break;
      case TKind::MSec:
        Out.PutNumber(P.MSec, Step.Width);
        break;
      case TKind::AmPmText:
        Out.Put(FTexts.data() + Step.Offset + (P.Hour >= 12 ? Step.Length : 0), Step.Length);
        break;
      case TKind::AmPmSettings:
        Out.Put(P.Hour >= 12 ? Settings.TimePMString : Settings.TimeAMString);
        break;
      case TKind::DateSeparator:
        Out.Put(Settings.DateSeparator);
        break;
      case TKind::TimeSeparator:
        Out.Put(Settings.TimeSeparator);
        break;
      case TKind::TimeUnlessMidnight:
        if (P.Midnight())
          Next += Step.Length;
        else
          P.FindTime();
        break;
      }
    }
    return Out.Text();
  }

private:
  enum class TKind : unsigned char {
    Text,
    Year,
    Month,
    MonthName,
    Day,
    DayName,
    Hour,
    TwelveHour,
    Minute,
    Second,
    MSec,
    AmPmText, // Length bytes at Offset for AM, the next Length for PM
    AmPmSettings,
    DateSeparator,
    TimeSeparator,
    TimeUnlessMidnight // skips the next Length steps at midnight
  };
  struct TStep {
    TKind Kind;
    unsigned char Width = 0; // digits; names: 3 short, 4 long
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
  };
  static constexpr std::size_t NestedCount = 4;
  static constexpr String TFormatSettings::*NestedFormats[NestedCount] = {
      &TFormatSettings::ShortDateFormat, &TFormatSettings::LongDateFormat,
      &TFormatSettings::ShortTimeFormat, &TFormatSettings::LongTimeFormat};
  enum TNested : std::size_t { ShortDate, LongDate, ShortTime, LongTime };

  void Add(TKind Kind, std::size_t Width = 0) {
    FSteps.push_back({Kind, static_cast<unsigned char>(Width)});
    FWritesDate |= Kind >= TKind::Year && Kind <= TKind::DayName;
    FWritesDayOfWeek |= Kind == TKind::DayName;
    // A time after 'c' is found when it is written.
    FWritesTime |= FMidnightGroups == 0 && Kind >= TKind::Hour && Kind <= TKind::AmPmSettings;
  }

  void AddText(const char* Text, std::size_t Length) {
    if (Length == 0) return;
    if (FSteps.size() <= FJoinFrom || FSteps.back().Kind != TKind::Text ||
        FSteps.back().Offset + FSteps.back().Length != FTexts.size())
      FSteps.push_back({TKind::Text, 0, static_cast<std::uint32_t>(FTexts.size()), 0});
    FTexts.append(Text, Length);
    FSteps.back().Length += static_cast<std::uint32_t>(Length);
  }

  void AddAmPm(const char* Am, const char* Pm, std::size_t Length) {
    FWritesTime |= FMidnightGroups == 0;
    FSteps.push_back({TKind::AmPmText, 0, static_cast<std::uint32_t>(FTexts.size()),
                      static_cast<std::uint32_t>(Length)});
    FTexts.append(Am, Length);
    FTexts.append(Pm, Length);
  }

  // A settings format written in place, read as the format around it is.
  void Nest(TNested Which, int Level, const TFormatSettings& Settings) {
    if (Level >= 2) return;
    FNestedRead |= 1u << Which;
    FNested[Which] = Settings.*NestedFormats[Which];
    Compile(FNested[Which], Level, Settings);
  }

  // Nested formats (the settings' own formats) are expanded two levels deep
  // at most, so that a settings format naming itself cannot loop.
  void Compile(const String& F, int Level, const TFormatSettings& Settings) {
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
        Add(TKind::Year, Count <= 2 ? 2 : 4);
        break;
      case 'M':
        I += Count;
        Add(Count <= 2 ? TKind::Month : TKind::MonthName, Count <= 2 ? Count : Count == 3 ? 3 : 4);
        break;
      case 'D':
        I += Count;
        if (Count <= 2)
          Add(TKind::Day, Count);
        else if (Count <= 4)
          Add(TKind::DayName, Count);
        else
          Nest(Count == 5 ? ShortDate : LongDate, Level + 1, Settings);
        break;
      case 'H':
        I += Count;
        Add(TwelveHourClockAhead(F, I) ? TKind::TwelveHour : TKind::Hour,
            std::min<std::size_t>(Count, 2));
        break;
      case 'N':
        I += Count;
        Add(TKind::Minute, std::min<std::size_t>(Count, 2));
        break;
      case 'S':
        I += Count;
        Add(TKind::Second, std::min<std::size_t>(Count, 2));
        break;
      case 'Z':
        I += Count;
        Add(TKind::MSec, Count >= 3 ? 3 : 1);
        break;
      case 'T':
        I += Count;
        Nest(Count == 1 ? ShortTime : LongTime, Level + 1, Settings);
        break;
      case 'C': {
        I += Count;
        Nest(ShortDate, Level + 1, Settings);
        const std::size_t Skip = FSteps.size();
        Add(TKind::TimeUnlessMidnight);
        ++FMidnightGroups;
        AddText(" ", 1);
        Nest(LongTime, Level + 1, Settings);
        --FMidnightGroups;
        FSteps[Skip].Length = static_cast<std::uint32_t>(FSteps.size() - Skip - 1);
        FJoinFrom = FSteps.size(); // text after the time is not skipped with it
        break;
      }
      case 'A':
        I += CompileAmPm(F, I);
        break;
      case '/':
        ++I;
        Add(TKind::DateSeparator);
        break;
      case ':':
        ++I;
        Add(TKind::TimeSeparator);
        break;
      case '"':
      case '\'': {
        const std::size_t End = std::min(F.find(Starter, I + 1), F.size());
        AddText(F.data() + I + 1, End - I - 1);
        I = End + 1;
        break;
      }
      default:
        AddText(&F[I], 1);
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

  // "am/pm" and "a/p" keep the case they are written in; "ampm" shows the
  // settings' strings. Any other 'a' is text.
  std::size_t CompileAmPm(const String& F, std::size_t I) {
    if (StartsWithText(F, I, "AM/PM")) {
      AddAmPm(F.data() + I, F.data() + I + 3, 2);
      return 5;
    }
    if (StartsWithText(F, I, "A/P")) {
      AddAmPm(F.data() + I, F.data() + I + 2, 1);
      return 3;
    }
    if (StartsWithText(F, I, "AMPM")) {
      Add(TKind::AmPmSettings);
      return 4;
    }
    AddText(F.data() + I, 1);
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

  String FFormat;
  std::array<String, NestedCount> FNested;
  unsigned FNestedRead = 0;
  std::vector<TStep> FSteps;
  std::size_t FJoinFrom = 0; // the first step a text may join
  bool FWritesDate = false, FWritesDayOfWeek = false, FWritesTime = false;
  int FMidnightGroups = 0; // 'c' groups being read
  String FTexts;
};

namespace {

// The formats read last, per thread: a grid writes one or two formats over
// thousands of cells. Shared with the runs of values that hold one.
const std::shared_ptr<const TDateFormatProgram>& KeptProgramFor(std::string_view Format,
                                                                const TFormatSettings& Settings) {
  constexpr std::size_t Kept = 8;
  thread_local std::array<std::shared_ptr<const TDateFormatProgram>, Kept> Programs;
  thread_local std::size_t Last = 0, Next = 0;
  if (Programs[Last] && Programs[Last]->Reads(Format, Settings)) return Programs[Last];
  for (std::size_t I = 0; I < Kept; ++I)
    if (Programs[I] && Programs[I]->Reads(Format, Settings)) return Programs[Last = I];
  Last = Next;
  Next = (Next + 1) % Kept;
  Programs[Last] = std::make_shared<const TDateFormatProgram>(Format, Settings);
  return Programs[Last];
}

const TDateFormatProgram& ProgramFor(std::string_view Format, const TFormatSettings& Settings) {
  return *KeptProgramFor(Format, Settings);
}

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
  return ProgramFor(Format, Settings).Write(DateTime, Settings);
}

void DateTimeToString(String& Result, const String& Format, TDateTime DateTime) {
  Result = FormatDateTime(Format, DateTime, FormatSettings);
}
void DateTimeToString(String& Result, const String& Format, TDateTime DateTime,
                      const TFormatSettings& Settings) {
  Result = FormatDateTime(Format, DateTime, Settings);
}

String DateToStr(TDateTime Date) {
  return ProgramFor("ddddd", FormatSettings).Write(Date, FormatSettings);
}
String DateToStr(TDateTime Date, const TFormatSettings& Settings) {
  return ProgramFor("ddddd", Settings).Write(Date, Settings);
}
String TimeToStr(TDateTime Time) {
  return ProgramFor("tt", FormatSettings).Write(Time, FormatSettings);
}
String TimeToStr(TDateTime Time, const TFormatSettings& Settings) {
  return ProgramFor("tt", Settings).Write(Time, Settings);
}
String DateTimeToStr(TDateTime DateTime) {
  return ProgramFor("c", FormatSettings).Write(DateTime, FormatSettings);
}
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings) {
  return ProgramFor("c", Settings).Write(DateTime, Settings);
}

TDateTimeTexts::TDateTimeTexts(const TFormatSettings& Settings)
    : FProgram(KeptProgramFor("c", Settings)), FSettings(Settings) {}
TDateTimeTexts::~TDateTimeTexts() = default;
String TDateTimeTexts::Of(TDateTime Value) const {
  return FProgram->Write(Value, FSettings);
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
