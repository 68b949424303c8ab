#include "tests/support/rtl/ReferenceTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"

namespace {

constexpr Integer MaxExtendedPrecision = 18;
constexpr Integer NoDecimalLimit = 9999;

// Value = 0.Digits * 10^Exponent; Digits has no trailing zeros and is empty
// for zero. The value's sign is kept even when it rounds to zero.
struct TFloatRec {
  Integer Exponent = 0;
  bool Negative = false;
  bool IsNan = false;
  bool IsInfinite = false;
  String Digits;
};

void StripTrailingZeros(TFloatRec& Rec) {
  while (!Rec.Digits.empty() && Rec.Digits.back() == '0')
    Rec.Digits.pop_back();
  if (Rec.Digits.empty()) Rec.Exponent = 0;
}

// Keeps Count significant digits, halves rounded away from zero.
void RoundDigits(TFloatRec& Rec, Integer Count) {
  if (Count >= static_cast<Integer>(Rec.Digits.size())) {
    StripTrailingZeros(Rec);
    return;
  }
  if (Count < 0) {
    Rec.Digits.clear();
    StripTrailingZeros(Rec);
    return;
  }
  const bool RoundUp = Rec.Digits[Count] >= '5';
  Rec.Digits.resize(Count);
  if (RoundUp) {
    Integer I = Count - 1;
    while (I >= 0 && Rec.Digits[I] == '9')
      Rec.Digits[I--] = '0';
    if (I >= 0) {
      ++Rec.Digits[I];
    } else {
      Rec.Digits.insert(Rec.Digits.begin(), '1');
      ++Rec.Exponent;
    }
  }
  StripTrailingZeros(Rec);
}

// At most Precision significant digits and at most Decimals digits after
// the decimal point, as the platform's conversion to decimal does: the
// value's 18 significant digits (correctly rounded) are rounded again.
TFloatRec FloatToDecimal(Extended Value, Integer Precision, Integer Decimals) {
  TFloatRec Rec;
  Rec.Negative = std::signbit(Value);
  if (std::isnan(Value)) {
    Rec.IsNan = true;
    return Rec;
  }
  if (std::isinf(Value)) {
    Rec.IsInfinite = true;
    return Rec;
  }
  if (Value == 0) return Rec;
  char Buffer[64];
  const Extended Magnitude = std::fabs(Value);
  if (const auto AsDouble = static_cast<double>(Magnitude); AsDouble == Magnitude) {
    // Most values were doubles: the same exactly rounded digits as printf's,
    // at a fraction of its cost (grid cells format thousands of them).
    const auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer - 1, AsDouble,
                                       std::chars_format::scientific, MaxExtendedPrecision - 1);
    *Written.ptr = 0;
  } else {
    std::snprintf(Buffer, sizeof Buffer, "%.*Le", MaxExtendedPrecision - 1, Magnitude);
  }
  // "d.ddd...e+XX"
  const char* E = std::strchr(Buffer, 'e');
  Rec.Digits.push_back(Buffer[0]);
  Rec.Digits.append(Buffer + 2, static_cast<std::size_t>(E - Buffer - 2));
  Rec.Exponent = std::atoi(E + 1) + 1;
  RoundDigits(Rec, Decimals == NoDecimalLimit ? Precision
                                              : std::min(Precision, Rec.Exponent + Decimals));
  return Rec;
}

String SpecialText(const TFloatRec& Rec) {
  if (Rec.IsNan) return "NAN";
  return Rec.Negative ? "-INF" : "INF";
}

String ExponentText(Integer Exponent, bool AlwaysSign, Integer MinDigits) {
  String Text = std::to_string(std::abs(Exponent));
  if (static_cast<Integer>(Text.size()) < MinDigits) Text.insert(0, MinDigits - Text.size(), '0');
  if (Exponent < 0) return "-" + Text;
  return AlwaysSign ? "+" + Text : Text;
}

// Integer and fraction digits of a rounded decimal; Decimals fraction
// digits (zero padded).
void SplitFixed(const TFloatRec& Rec, Integer Decimals, String& IntPart, String& FracPart) {
  const Integer Len = static_cast<Integer>(Rec.Digits.size());
  IntPart.clear();
  FracPart.clear();
  for (Integer I = 0; I < Rec.Exponent; ++I)
    IntPart += I < Len ? Rec.Digits[I] : '0';
  if (IntPart.empty()) IntPart = "0";
  for (Integer I = 0; I < Decimals; ++I) {
    const Integer Pos = Rec.Exponent + I;
    FracPart += (Pos >= 0 && Pos < Len) ? Rec.Digits[Pos] : '0';
  }
}

String FormatGeneral(const TFloatRec& Rec, Integer Precision, Integer Digits,
                     const TFormatSettings& Settings) {
  if (Rec.Digits.empty()) return "0";
  String Result = Rec.Negative ? "-" : "";
  const Integer Len = static_cast<Integer>(Rec.Digits.size());
  if (Rec.Exponent > Precision || Rec.Exponent < -4) {
    Result += Rec.Digits[0];
    if (Len > 1) {
      Result += Settings.DecimalSeparator;
      Result.append(Rec.Digits, 1);
    }
    Result += 'E';
    Result += ExponentText(Rec.Exponent - 1, false, std::clamp(Digits, 0, 4));
    return Result;
  }
  String IntPart, FracPart;
  SplitFixed(Rec, std::max(0, Len - Rec.Exponent), IntPart, FracPart);
  Result += IntPart;
  if (!FracPart.empty()) Result += Settings.DecimalSeparator + FracPart;
  return Result;
}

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

} // namespace

String ReferenceGeneralFloatText(Extended Value, Integer Precision, Integer Digits,
                                 const TFormatSettings& Settings) {
  Precision = std::clamp(Precision, 2, MaxExtendedPrecision);
  Digits = std::clamp(Digits, 0, MaxExtendedPrecision);
  const TFloatRec Rec = FloatToDecimal(Value, Precision, NoDecimalLimit);
  if (Rec.IsNan || Rec.IsInfinite) return SpecialText(Rec);
  return FormatGeneral(Rec, Precision, Digits, Settings);
}

String ReferenceDateTimeText(const String& Format, TDateTime Value,
                             const TFormatSettings& Settings) {
  return TDateTimeWriter(Value, Settings).Write(Format);
}
