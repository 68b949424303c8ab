#include "platform/rtl/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

std::vector<String> TrueBoolStrs;
std::vector<String> FalseBoolStrs;

namespace {

constexpr Integer MaxExtendedPrecision = 18;
constexpr Integer MaxCurrencyPrecision = 19;
// Widths and precisions beyond this are refused rather than padded out to
// gigabytes.
constexpr Integer MaxFormatWidth = 4096;
constexpr Integer NoDecimalLimit = 9999;

[[noreturn]] void ConvertError(const TResStringRec* Message, const String& Text) {
  throw EConvertError(Message, {Text});
}

// --- Decimal digits of a value ------------------------------------------------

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

// A double's digits when at most Precision <= 15 of them read back as it.
struct TShortDecimal {
  bool Negative = false;
  Integer Count = 0;    // digits, no trailing zeros
  Integer Exponent = 0; // value = 0.Digits * 10^Exponent
  char Digits[16];
};

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                              "34353637383940414243444546474849505152535455565758596061626364656667"
                              "6869707172737475767778798081828384858687888990919293949596979899";

// The Count last decimal digits of Value at Out, two at a step.
void WriteDigits(std::uint32_t Value, Integer Count, char* Out) {
  for (; Count >= 2; Count -= 2, Value /= 100)
    std::memcpy(Out + Count - 2, DigitPairs + 2 * (Value % 100), 2);
  if (Count == 1) Out[0] = static_cast<char>('0' + Value % 10);
}

// The decimal digits of Value written backwards from End, two at a step;
// answers where they start.
char* WriteDigitsBefore(UInt64 Value, char* End) {
  while (Value >= 100) {
    End -= 2;
    std::memcpy(End, DigitPairs + 2 * (Value % 100), 2);
    Value /= 100;
  }
  if (Value >= 10) {
    End -= 2;
    std::memcpy(End, DigitPairs + 2 * Value, 2);
  } else {
    *--End = static_cast<char>('0' + Value);
  }
  return End;
}

// A sign, 15 digits and a separator.
constexpr std::size_t FewDecimalsSize = 24;

// The general text of a double of at least 1 whose shortest text has at most
// Precision (<= 15) digits, none or up to three of them after the point,
// written to end at End; answers its start (nullptr: no such value). Found
// without the candidate's Precision digits, as ShortDecimal finds them, by
// scaling with 10^F for F = 0..3 and reading back: the first F that reads
// back is the shortest (a zero at its end would have read back at F - 1), and
// ShortDecimal's argument makes it the text of the value's rounded digits.
// Below 2^50 the scaled value holds the half exactly and lies within 0.2 of
// the candidate; the candidate and 10^F are exact, so the read back is one
// rounded division.
char* FewDecimalsText(double Value, Integer Precision, char Separator, char* End) {
  static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double Magnitude = std::fabs(Value);
  if (!(Magnitude >= 1 && Magnitude < Powers[Precision])) return nullptr; // NaN too
  std::uint64_t Candidate = 0;
  Integer Decimals = 0;
  for (;; ++Decimals) {
    if (Decimals > 3) return nullptr;
    const double Scaled = Magnitude * Powers[Decimals];
    if (!(Scaled < Powers[Precision])) return nullptr;
    Candidate = static_cast<std::uint64_t>(Scaled + 0.5);
    if (static_cast<double>(Candidate) / Powers[Decimals] == Magnitude) break;
  }
  // The fraction's digits one at a time (divisions by constants, which are
  // multiplications).
  char* Start = End;
  for (Integer I = 0; I < Decimals; ++I, Candidate /= 10)
    *--Start = static_cast<char>('0' + Candidate % 10);
  if (Decimals > 0) *--Start = Separator;
  Start = WriteDigitsBefore(Candidate, Start);
  if (std::signbit(Value)) *--Start = '-';
  return Start;
}

// Found without the 18 digits: the value scaled to Precision digits and
// rounded is a candidate; when it reads back as the value, the shortest text
// has at most Precision digits and is that candidate (two such candidates lie
// within an ulp, less than a step of 15 digits apart), and rounding the 18
// digits gives it too: the shortest lies within half an ulp (<= 2^-53) of the
// value, the 18 digits within 5e-18, and steps of <= 15 digits are >= 1e-15 of
// it, so both round to the same step. Scaling by an exact power and reading
// back are one rounded operation each (powers up to 1e22); other values,
// denormals and longer texts go the long way.
bool ShortDecimal(Extended Value, Integer Precision, TShortDecimal& Short) {
  static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr Integer MaxPower = 22;
  const double AsDouble = static_cast<double>(Value);
  if (Precision > 15 || AsDouble != Value) return false; // NaN too
  Short.Negative = std::signbit(AsDouble);
  const double Magnitude = std::fabs(AsDouble);
  // 10^(E-1) <= Magnitude < 10^E, guessed from the binary exponent (the
  // bits' exponent for a normal double; zero, denormals and infinities fall
  // outside the powers below) and put right by the scaled value.
  const Integer Binary = static_cast<Integer>(std::bit_cast<std::uint64_t>(Magnitude) >> 52) - 1023;
  Integer E = ((Binary * 1233) >> 12) + 1;
  if (E - Precision < -MaxPower + 1 || E - Precision > MaxPower - 1) return false;
  auto Scaled = [&](Integer Power) {
    return Power >= 0 ? Magnitude * Powers[Power] : Magnitude / Powers[-Power];
  };
  // Within 0.2 of the candidate when there is one (its rounding error
  // included): rounding it finds the candidate.
  double Mantissa = Scaled(Precision - E);
  if (Mantissa >= Powers[Precision]) Mantissa = Scaled(Precision - ++E);
  if (Mantissa < Powers[Precision - 1]) Mantissa = Scaled(Precision - --E);
  if (!(Mantissa >= Powers[Precision - 1] && Mantissa < Powers[Precision])) return false;
  // Below 2^50 a double holds the half exactly.
  auto Candidate = static_cast<std::uint64_t>(Mantissa + 0.5);
  if (Candidate == static_cast<std::uint64_t>(Powers[Precision])) {
    Candidate /= 10;
    ++E;
  }
  const Integer Power = E - Precision;
  if (Power < -MaxPower || Power > MaxPower) return false;
  const double ReadBack = Power >= 0 ? static_cast<double>(Candidate) * Powers[Power]
                                     : static_cast<double>(Candidate) / Powers[-Power];
  if (ReadBack != Magnitude) return false;
  // Eight digits at a time in 32 bits; a low half of zeros is left out.
  Integer Count = Precision;
  if (Precision > 8) {
    const auto Low = static_cast<std::uint32_t>(Candidate % 100000000);
    WriteDigits(static_cast<std::uint32_t>(Candidate / 100000000), Precision - 8, Short.Digits);
    if (Low == 0)
      Count = Precision - 8;
    else
      WriteDigits(Low, 8, Short.Digits + Precision - 8);
  } else {
    WriteDigits(static_cast<std::uint32_t>(Candidate), Precision, Short.Digits);
  }
  while (Short.Digits[Count - 1] == '0')
    --Count;
  Short.Count = Count;
  Short.Exponent = E;
  return true;
}

// The exact digits of a currency value.
TFloatRec CurrToDecimal(Currency Value) {
  TFloatRec Rec;
  Rec.Negative = Value.Scaled < 0;
  if (Value.Scaled == 0) return Rec;
  const UInt64 Magnitude = Rec.Negative ? UInt64(0) - static_cast<UInt64>(Value.Scaled)
                                        : static_cast<UInt64>(Value.Scaled);
  Rec.Digits = std::to_string(Magnitude);
  Rec.Exponent = static_cast<Integer>(Rec.Digits.size()) - 4;
  StripTrailingZeros(Rec);
  return Rec;
}

// --- FloatToText ------------------------------------------------------------------

String SpecialText(const TFloatRec& Rec) {
  if (Rec.IsNan) return "NAN";
  return Rec.Negative ? "-INF" : "INF";
}

// Writes the exponent at Out and answers its end.
char* WriteExponent(char* Out, Integer Exponent, bool AlwaysSign, Integer MinDigits) {
  if (Exponent < 0)
    *Out++ = '-';
  else if (AlwaysSign)
    *Out++ = '+';
  char Digits[16];
  char* End = std::to_chars(Digits, Digits + sizeof Digits, std::abs(Exponent)).ptr;
  for (Integer Pad = MinDigits - static_cast<Integer>(End - Digits); Pad > 0; --Pad)
    *Out++ = '0';
  for (const char* D = Digits; D < End; ++D)
    *Out++ = *D;
  return Out;
}

String ExponentText(Integer Exponent, bool AlwaysSign, Integer MinDigits) {
  char Text[16];
  return String(Text, WriteExponent(Text, Exponent, AlwaysSign, MinDigits));
}

String ThousandGrouped(const String& IntDigits, const String& Separator) {
  if (Separator.empty()) return IntDigits;
  String Result;
  const std::size_t N = IntDigits.size();
  for (std::size_t I = 0; I < N; ++I) {
    if (I > 0 && (N - I) % 3 == 0) Result += Separator;
    Result += IntDigits[I];
  }
  return Result;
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

// The general format of the decimal 0.D[0..Len) * 10^Exponent, written into
// a buffer: a grid paints thousands of these.
String GeneralText(bool Negative, const char* D, Integer Len, Integer Exponent, Integer Precision,
                   Integer Digits, const TFormatSettings& Settings) {
  // Sign, 18 digits, padding zeros up to the precision and the exponent.
  char Text[2 * MaxExtendedPrecision + 16];
  char* Out = Text;
  if (Negative) *Out++ = '-';
  if (Exponent > Precision || Exponent < -4) {
    *Out++ = D[0];
    if (Len > 1) {
      *Out++ = Settings.DecimalSeparator;
      Out = std::copy(D + 1, D + Len, Out);
    }
    *Out++ = 'E';
    Out = WriteExponent(Out, Exponent - 1, false, std::clamp(Digits, 0, 4));
  } else if (Exponent <= 0) {
    *Out++ = '0';
    *Out++ = Settings.DecimalSeparator;
    Out = std::fill_n(Out, -Exponent, '0');
    Out = std::copy(D, D + Len, Out);
  } else {
    const Integer IntDigits = std::min(Len, Exponent);
    Out = std::copy(D, D + IntDigits, Out);
    Out = std::fill_n(Out, Exponent - IntDigits, '0');
    if (Len > Exponent) {
      *Out++ = Settings.DecimalSeparator;
      Out = std::copy(D + Exponent, D + Len, Out);
    }
  }
  return String(Text, Out);
}

String FormatGeneral(const TFloatRec& Rec, Integer Precision, Integer Digits,
                     const TFormatSettings& Settings) {
  if (Rec.Digits.empty()) return "0";
  return GeneralText(Rec.Negative, Rec.Digits.data(), static_cast<Integer>(Rec.Digits.size()),
                     Rec.Exponent, Precision, Digits, Settings);
}

String FormatExponent(const TFloatRec& Rec, Integer Precision, Integer Digits,
                      const TFormatSettings& Settings) {
  String Mantissa = Rec.Digits;
  Mantissa.resize(Precision, '0');
  String Result = Rec.Negative && !Rec.Digits.empty() ? "-" : "";
  Result += Mantissa[0];
  if (Precision > 1) Result += Settings.DecimalSeparator + Mantissa.substr(1);
  Result += 'E';
  Result += ExponentText(Rec.Digits.empty() ? 0 : Rec.Exponent - 1, true, std::clamp(Digits, 0, 4));
  return Result;
}

String ApplyCurrencyFormat(const String& Number, bool Negative, const TFormatSettings& Settings) {
  const String& C = Settings.CurrencyString;
  if (!Negative) {
    switch (Settings.CurrencyFormat) {
    case 1:
      return Number + C;
    case 2:
      return C + " " + Number;
    case 3:
      return Number + " " + C;
    default:
      return C + Number;
    }
  }
  return NegativeCurrencyText(Number, C, Settings.NegCurrFormat);
}

// ffFixed, ffNumber and ffCurrency: Rec is already rounded to Digits decimals.
String FormatNumber(const TFloatRec& Rec, TFloatFormat Format, Integer Digits,
                    const TFormatSettings& Settings) {
  String IntPart, FracPart;
  SplitFixed(Rec, Digits, IntPart, FracPart);
  if (Format != ffFixed) IntPart = ThousandGrouped(IntPart, Settings.ThousandSeparator);
  String Number = IntPart;
  if (Digits > 0) Number += Settings.DecimalSeparator + FracPart;
  const bool Negative = Rec.Negative && !Rec.Digits.empty();
  if (Format == ffCurrency) return ApplyCurrencyFormat(Number, Negative, Settings);
  return Negative ? "-" + Number : Number;
}

String FloatRecToText(const TFloatRec& Rec, TFloatFormat Format, Integer Precision, Integer Digits,
                      const TFormatSettings& Settings) {
  if (Rec.IsNan || Rec.IsInfinite) return SpecialText(Rec);
  switch (Format) {
  case ffGeneral:
    return FormatGeneral(Rec, Precision, Digits, Settings);
  case ffExponent:
    return FormatExponent(Rec, Precision, Digits, Settings);
  default:
    return FormatNumber(Rec, Format, Digits, Settings);
  }
}

bool IsFixedFormat(TFloatFormat Format) {
  return Format != ffGeneral && Format != ffExponent;
}

// The fixed formats switch to the scientific form when the value has more
// integer digits than the precision.
bool NeedsScientific(const TFloatRec& Rec, TFloatFormat Format, Integer Precision) {
  return IsFixedFormat(Format) && !Rec.IsNan && !Rec.IsInfinite && Rec.Exponent > Precision;
}

String FloatToText(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings) {
  Precision = std::clamp(Precision, 2, MaxExtendedPrecision);
  Digits = std::clamp(Digits, 0, MaxExtendedPrecision);
  if (Format == ffGeneral && Precision <= 15) {
    if (const auto AsDouble = static_cast<double>(Value); AsDouble == Value) {
      char Text[FewDecimalsSize];
      char* const End = Text + FewDecimalsSize;
      if (char* Start = FewDecimalsText(AsDouble, Precision, Settings.DecimalSeparator, End))
        return String(Start, End);
    }
  }
  if (TShortDecimal Short; Format == ffGeneral && ShortDecimal(Value, Precision, Short))
    return GeneralText(Short.Negative, Short.Digits, Short.Count, Short.Exponent, Precision, Digits,
                       Settings);
  if (!IsFixedFormat(Format))
    return FloatRecToText(FloatToDecimal(Value, Precision, NoDecimalLimit), Format, Precision,
                          Digits, Settings);
  const TFloatRec Rec = FloatToDecimal(Value, MaxExtendedPrecision, Digits);
  if (NeedsScientific(Rec, Format, Precision))
    return FormatGeneral(FloatToDecimal(Value, Precision, NoDecimalLimit), Precision, 0, Settings);
  return FloatRecToText(Rec, Format, Precision, Digits, Settings);
}

String CurrToText(Currency Value, TFloatFormat Format, Integer Precision, Integer Digits,
                  const TFormatSettings& Settings) {
  Precision = std::clamp(Precision, 2, MaxCurrencyPrecision);
  Digits = std::clamp(Digits, 0, MaxExtendedPrecision);
  const TFloatRec Exact = CurrToDecimal(Value);
  TFloatRec Rec = Exact;
  RoundDigits(Rec, IsFixedFormat(Format) ? Rec.Exponent + Digits : Precision);
  if (NeedsScientific(Rec, Format, Precision)) {
    Rec = Exact;
    RoundDigits(Rec, Precision);
    return FormatGeneral(Rec, Precision, 0, Settings);
  }
  return FloatRecToText(Rec, Format, Precision, Digits, Settings);
}

// --- FormatFloat / FormatCurr -----------------------------------------------------------

// The up to three sections of a format (positive, negative, zero); quoted
// text may hold ';'.
std::vector<String> SplitSections(const String& Format) {
  std::vector<String> Sections(1);
  char Quote = 0;
  for (char C : Format) {
    if (Quote) {
      if (C == Quote) Quote = 0;
    } else if (C == '"' || C == '\'') {
      Quote = C;
    } else if (C == ';') {
      if (Sections.size() == 3) break;
      Sections.emplace_back();
      continue;
    }
    Sections.back() += C;
  }
  return Sections;
}

struct TSectionLayout {
  Integer DigitCount = 0;    // placeholders 0 and #, exponent digits excluded
  Integer DecimalIndex = -1; // placeholders before the decimal point
  Integer FirstZero = -1;    // index of the first '0' placeholder
  Integer LastZero = 0;      // index after the last '0' placeholder
  bool Thousands = false;
  bool Scientific = false;
};

bool IsExponentAt(const String& S, std::size_t I) {
  return (S[I] == 'E' || S[I] == 'e') && I + 1 < S.size() && (S[I + 1] == '+' || S[I + 1] == '-');
}

TSectionLayout ScanSection(const String& S) {
  TSectionLayout L;
  for (std::size_t I = 0; I < S.size(); ++I) {
    const char C = S[I];
    if (C == '"' || C == '\'') {
      const std::size_t End = S.find(C, I + 1);
      I = End == String::npos ? S.size() : End;
    } else if (C == '#') {
      ++L.DigitCount;
    } else if (C == '0') {
      if (L.FirstZero < 0) L.FirstZero = L.DigitCount;
      ++L.DigitCount;
      L.LastZero = L.DigitCount;
    } else if (C == '.') {
      if (L.DecimalIndex < 0) L.DecimalIndex = L.DigitCount;
    } else if (C == ',') {
      L.Thousands = true;
    } else if (IsExponentAt(S, I)) {
      L.Scientific = true;
      I += 1;
      while (I + 1 < S.size() && S[I + 1] == '0')
        ++I;
    }
  }
  if (L.DecimalIndex < 0) L.DecimalIndex = L.DigitCount;
  if (L.FirstZero < 0) L.FirstZero = L.DigitCount;
  return L;
}

// Writes a section with its placeholders replaced by the digits.
class TSectionWriter {
public:
  TSectionWriter(const TSectionLayout& Layout, const TFloatRec& Rec,
                 const TFormatSettings& Settings)
      : FLayout(Layout), FSettings(Settings) {
    const Integer IntPlaces = Layout.DecimalIndex;
    const Integer Len = static_cast<Integer>(Rec.Digits.size());
    // Digits of the value left of the point; scientific values fill the
    // integer placeholders and move the rest to the exponent.
    Integer IntDigits = Rec.Exponent;
    if (Layout.Scientific) {
      IntDigits = Rec.Digits.empty() ? 0 : IntPlaces;
      FExponent = Rec.Digits.empty() ? 0 : Rec.Exponent - IntPlaces;
    }
    for (Integer I = 0; I < IntDigits; ++I)
      FIntDigits += I < Len ? Rec.Digits[I] : '0';
    const Integer MinInt = IntPlaces - std::min(Layout.FirstZero, IntPlaces);
    if (static_cast<Integer>(FIntDigits.size()) < MinInt)
      FIntDigits.insert(0, MinInt - FIntDigits.size(), '0');
    for (Integer I = 0; I < Layout.DigitCount - IntPlaces; ++I) {
      const Integer Pos = IntDigits + I;
      FFracDigits += (Pos >= 0 && Pos < Len) ? Rec.Digits[Pos] : '0';
    }
    const Integer MinFrac = std::max(0, Layout.LastZero - IntPlaces);
    while (static_cast<Integer>(FFracDigits.size()) > MinFrac && FFracDigits.back() == '0')
      FFracDigits.pop_back();
  }

  String Write(const String& S) {
    Integer Placeholder = 0;
    bool PointDone = false;
    for (std::size_t I = 0; I < S.size(); ++I) {
      const char C = S[I];
      if (C == '"' || C == '\'') {
        const std::size_t End = std::min(S.find(C, I + 1), S.size());
        FResult.append(S, I + 1, End - I - 1);
        I = End;
      } else if (C == '#' || C == '0') {
        PutDigit(Placeholder++);
      } else if (C == '.') {
        if (!PointDone) {
          // Without integer placeholders the integer digits go before the point.
          if (FLayout.DecimalIndex == 0)
            PutIntDigits(0, static_cast<Integer>(FIntDigits.size()) - 1);
          if (!FFracDigits.empty()) FResult += FSettings.DecimalSeparator;
        }
        PointDone = true;
      } else if (IsExponentAt(S, I)) {
        std::size_t Zeros = 0;
        while (I + 2 + Zeros < S.size() && S[I + 2 + Zeros] == '0')
          ++Zeros;
        FResult += C;
        FResult += ExponentText(FExponent, S[I + 1] == '+',
                                static_cast<Integer>(std::min<std::size_t>(Zeros, 4)));
        I += 1 + Zeros;
      } else if (C != ',') { // separators come with the integer digits
        FResult += C;
      }
    }
    return FResult;
  }

private:
  // Integer placeholders take the digits right-aligned; the leftmost one
  // also takes every digit that has no placeholder of its own.
  void PutDigit(Integer Placeholder) {
    const Integer IntPlaces = FLayout.DecimalIndex;
    if (Placeholder >= IntPlaces) {
      const std::size_t Pos = Placeholder - IntPlaces;
      if (Pos < FFracDigits.size()) FResult += FFracDigits[Pos];
      return;
    }
    const Integer Last = static_cast<Integer>(FIntDigits.size()) - (IntPlaces - Placeholder);
    PutIntDigits(Placeholder == 0 ? 0 : Last, Last);
  }

  void PutIntDigits(Integer First, Integer Last) {
    const Integer Len = static_cast<Integer>(FIntDigits.size());
    for (Integer Pos = std::max(First, 0); Pos <= Last; ++Pos) {
      FResult += FIntDigits[Pos];
      const Integer Remaining = Len - 1 - Pos;
      if (FLayout.Thousands && Remaining > 0 && Remaining % 3 == 0)
        FResult += FSettings.ThousandSeparator;
    }
  }

  const TSectionLayout& FLayout;
  const TFormatSettings& FSettings;
  String FIntDigits;
  String FFracDigits;
  Integer FExponent = 0;
  String FResult;
};

// The section for a value of the given sign (-1, 0, 1): an empty negative or
// zero section falls back to the first one, which then shows the sign.
const String& PickSection(const std::vector<String>& Sections, int Sign, bool& SignInSection) {
  SignInSection = false;
  if (Sign < 0 && Sections.size() > 1 && !Sections[1].empty()) {
    SignInSection = true;
    return Sections[1];
  }
  if (Sign == 0 && Sections.size() > 2 && !Sections[2].empty()) return Sections[2];
  return Sections[0];
}

// MakeRec(Precision, Decimals) gives the rounded digits of the value. No
// result when the general format applies instead (empty section, too many
// digits for the placeholders).
template <class TMakeRec>
std::optional<String> FormatWithSections(const String& Format, int Sign, TMakeRec MakeRec,
                                         const TFormatSettings& Settings) {
  const std::vector<String> Sections = SplitSections(Format);
  bool SignInSection = false;
  const String& Section = PickSection(Sections, Sign, SignInSection);
  if (Section.empty()) return std::nullopt;
  const TSectionLayout Layout = ScanSection(Section);
  const TFloatRec Rec =
      Layout.Scientific ? MakeRec(std::max(Layout.DigitCount, 1), NoDecimalLimit)
                        : MakeRec(MaxExtendedPrecision, Layout.DigitCount - Layout.DecimalIndex);
  if (Rec.IsNan || Rec.IsInfinite) return SpecialText(Rec);
  if (!Layout.Scientific && Rec.Exponent > MaxExtendedPrecision) return std::nullopt;
  String Result = TSectionWriter(Layout, Rec, Settings).Write(Section);
  // A value that rounds to zero shows no minus sign, as in FloatToStrF.
  if (Sign < 0 && !SignInSection && !Rec.Digits.empty()) Result.insert(0, "-");
  return Result;
}

// --- Format ----------------------------------------------------------------------------

class TFormatter {
public:
  TFormatter(const String& Fmt, std::span<const TVarRec> Args, const TFormatSettings& Settings)
      : FFmt(Fmt), FArgs(Args), FSettings(Settings) {}

  String Run() {
    while (FPos < FFmt.size()) {
      const std::size_t Percent = FFmt.find('%', FPos);
      FResult.append(FFmt, FPos, Percent == String::npos ? String::npos : Percent - FPos);
      if (Percent == String::npos) break;
      FPos = Percent + 1;
      if (FPos < FFmt.size() && FFmt[FPos] == '%') {
        FResult += '%';
        ++FPos;
        continue;
      }
      Specifier();
    }
    return FResult;
  }

private:
  [[noreturn]] void Fail(const TResStringRec* Message) const {
    // The message quotes the format's head, never splitting a character.
    std::size_t Len = std::min<std::size_t>(FFmt.size(), 31);
    while (Len > 0 && Len < FFmt.size() && (static_cast<unsigned char>(FFmt[Len]) & 0xC0) == 0x80)
      --Len;
    throw EConvertError(Message, {FFmt.substr(0, Len)});
  }
  [[noreturn]] void Invalid() const { Fail(&SInvalidFormat); }

  const TVarRec& NextArg() {
    if (FArgIndex >= FArgs.size()) Fail(&SArgumentMissing);
    return FArgs[FArgIndex++];
  }

  // A number, '*' (taken from the arguments) or nothing (-1).
  Integer Number() {
    if (FPos < FFmt.size() && FFmt[FPos] == '*') {
      ++FPos;
      const TVarRec& Arg = NextArg();
      if (Arg.Kind() != TVarRec::TKind::Integer && Arg.Kind() != TVarRec::TKind::Int64) Invalid();
      if (Arg.AsInt64() < 0 || Arg.AsInt64() > std::numeric_limits<Integer>::max()) Invalid();
      return static_cast<Integer>(Arg.AsInt64());
    }
    if (FPos >= FFmt.size() || FFmt[FPos] < '0' || FFmt[FPos] > '9') return -1;
    Int64 N = 0;
    while (FPos < FFmt.size() && FFmt[FPos] >= '0' && FFmt[FPos] <= '9') {
      N = N * 10 + (FFmt[FPos++] - '0');
      if (N > std::numeric_limits<Integer>::max()) Invalid();
    }
    return static_cast<Integer>(N);
  }

  void Specifier() {
    Integer First = Number();
    if (FPos < FFmt.size() && FFmt[FPos] == ':') {
      ++FPos;
      FArgIndex = First < 0 ? 0 : First;
      First = -1;
    }
    bool LeftJustify = false;
    if (First < 0 && FPos < FFmt.size() && FFmt[FPos] == '-') {
      LeftJustify = true;
      ++FPos;
    }
    const Integer Width = First >= 0 ? First : Number();
    Integer Precision = -1;
    if (FPos < FFmt.size() && FFmt[FPos] == '.') {
      ++FPos;
      Precision = std::max(Number(), 0);
    }
    if (Width > MaxFormatWidth || Precision > MaxFormatWidth || FPos >= FFmt.size()) Invalid();
    const char Type = static_cast<char>(FFmt[FPos++] | 0x20);
    String Text = Convert(Type, Precision);
    const std::size_t Chars = Utf8Length(Text);
    if (Width > 0 && Chars < static_cast<std::size_t>(Width)) {
      const String Pad(Width - Chars, ' ');
      Text = LeftJustify ? Text + Pad : Pad + Text;
    }
    FResult += Text;
  }

  static bool IsIntegerKind(const TVarRec& Arg) {
    return Arg.Kind() == TVarRec::TKind::Integer || Arg.Kind() == TVarRec::TKind::Int64 ||
           Arg.Kind() == TVarRec::TKind::UInt64;
  }

  static String WithMinDigits(String Digits, Integer Precision) {
    if (Precision > 0 && static_cast<Integer>(Digits.size()) < Precision)
      Digits.insert(0, Precision - Digits.size(), '0');
    return Digits;
  }

  String Convert(char Type, Integer Precision) {
    switch (Type) {
    case 'd':
    case 'u':
      return ConvertInteger(NextArg(), Type == 'u', Precision);
    case 'x':
      return ConvertHex(NextArg(), Precision);
    case 's':
      return ConvertString(NextArg(), Precision);
    case 'p': {
      const TVarRec& Arg = NextArg();
      if (Arg.Kind() != TVarRec::TKind::Pointer) Invalid();
      return IntToHex(static_cast<UInt64>(reinterpret_cast<std::uintptr_t>(Arg.AsPointer())),
                      static_cast<Integer>(sizeof(void*) * 2));
    }
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm':
      return ConvertFloat(NextArg(), Type, Precision);
    default:
      Invalid();
    }
  }

  String ConvertInteger(const TVarRec& Arg, bool Unsigned, Integer Precision) {
    if (!IsIntegerKind(Arg)) Invalid();
    if (Arg.Kind() == TVarRec::TKind::UInt64)
      return WithMinDigits(UIntToStr(Arg.AsUInt64()), Precision);
    Int64 V = Arg.AsInt64();
    if (Unsigned && V < 0) {
      // An Integer shows its 32-bit pattern, a wider value its 64-bit one.
      const UInt64 Pattern = Arg.Kind() == TVarRec::TKind::Integer
                                 ? static_cast<UInt64>(static_cast<std::uint32_t>(V))
                                 : static_cast<UInt64>(V);
      return WithMinDigits(UIntToStr(Pattern), Precision);
    }
    const UInt64 Magnitude = V < 0 ? UInt64(0) - static_cast<UInt64>(V) : static_cast<UInt64>(V);
    const String Digits = WithMinDigits(UIntToStr(Magnitude), Precision);
    return V < 0 ? "-" + Digits : Digits;
  }

  String ConvertHex(const TVarRec& Arg, Integer Precision) {
    if (!IsIntegerKind(Arg)) Invalid();
    const Integer Digits = std::max(Precision, 0);
    switch (Arg.Kind()) {
    case TVarRec::TKind::Integer:
      return IntToHex(static_cast<Integer>(Arg.AsInt64()), Digits);
    case TVarRec::TKind::UInt64:
      return IntToHex(Arg.AsUInt64(), Digits);
    default:
      return IntToHex(Arg.AsInt64(), Digits);
    }
  }

  String ConvertString(const TVarRec& Arg, Integer Precision) {
    String Text;
    switch (Arg.Kind()) {
    case TVarRec::TKind::Char:
      Text = String(1, Arg.AsChar());
      break;
    case TVarRec::TKind::String:
    case TVarRec::TKind::WideString:
      Text = Arg.AsString();
      break;
    default:
      Invalid();
    }
    if (Precision >= 0 && Utf8Length(Text) > static_cast<std::size_t>(Precision))
      Text = Utf8Copy(Text, 0, Precision);
    return Text;
  }

  String ConvertFloat(const TVarRec& Arg, char Type, Integer Precision) {
    const bool IsCurrency = Arg.Kind() == TVarRec::TKind::Currency;
    if (!IsCurrency && Arg.Kind() != TVarRec::TKind::Extended) Invalid();
    TFloatFormat FloatFormat = ffGeneral;
    Integer FloatPrecision = 0;
    Integer Digits = 0;
    switch (Type) {
    case 'e':
      FloatFormat = ffExponent;
      FloatPrecision = Precision < 0 ? 15 : Precision;
      Digits = 3;
      break;
    case 'g':
      FloatPrecision = Precision < 0 ? 15 : Precision;
      Digits = 3;
      break;
    default:
      FloatFormat = Type == 'f' ? ffFixed : Type == 'n' ? ffNumber : ffCurrency;
      FloatPrecision = MaxExtendedPrecision;
      Digits = Precision >= 0 ? Precision : Type == 'm' ? FSettings.CurrencyDecimals : 2;
      break;
    }
    if (IsCurrency)
      return CurrToText(Currency::FromScaled(Arg.AsInt64()), FloatFormat, FloatPrecision, Digits,
                        FSettings);
    return FloatToText(Arg.AsExtended(), FloatFormat, FloatPrecision, Digits, FSettings);
  }

  const String& FFmt;
  std::span<const TVarRec> FArgs;
  const TFormatSettings& FSettings;
  std::size_t FPos = 0;
  std::size_t FArgIndex = 0;
  String FResult;
};

// --- Parsing ----------------------------------------------------------------------------------

// Decimal or hex ('$', 'x', '0x') with sign and leading blanks; the result
// must fit in Bits bits (hex may use the full unsigned pattern).
bool ParseInteger(const String& S, int Bits, Int64& Value) {
  std::size_t I = 0;
  while (I < S.size() && S[I] == ' ')
    ++I;
  bool Negative = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  bool Hex = false;
  if (I < S.size() && (S[I] == '$' || S[I] == 'x' || S[I] == 'X')) {
    Hex = true;
    ++I;
  } else if (I + 1 < S.size() && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
    Hex = true;
    I += 2;
  }
  if (I >= S.size()) return false;
  const UInt64 Limit = Hex ? (Bits == 64 ? ~UInt64(0) : UInt64(0xFFFFFFFFu))
                           : (UInt64(1) << (Bits - 1)) - (Negative ? 0 : 1);
  const unsigned Base = Hex ? 16 : 10;
  UInt64 N = 0;
  for (; I < S.size(); ++I) {
    const char C = S[I];
    unsigned D;
    if (C >= '0' && C <= '9')
      D = C - '0';
    else if (Hex && C >= 'a' && C <= 'f')
      D = C - 'a' + 10;
    else if (Hex && C >= 'A' && C <= 'F')
      D = C - 'A' + 10;
    else
      return false;
    if (N > (Limit - D) / Base) return false;
    N = N * Base + D;
  }
  if (Hex && Bits == 32) {
    const auto Pattern = static_cast<Int64>(static_cast<Integer>(static_cast<std::uint32_t>(N)));
    Value = Negative ? -Pattern : Pattern;
  } else {
    Value = Negative ? static_cast<Int64>(UInt64(0) - N) : static_cast<Int64>(N);
  }
  return true;
}

// The number's text rewritten for the C library ('.' as the point), or
// empty when it does not have the platform's shape.
String CanonicalFloatText(const String& Text, char DecimalSeparator) {
  std::size_t I = 0;
  std::size_t End = Text.size();
  while (I < End && Text[I] == ' ')
    ++I;
  while (End > I && Text[End - 1] == ' ')
    --End;
  String Out;
  if (I < End && (Text[I] == '+' || Text[I] == '-')) Out += Text[I++];
  bool AnyDigit = false;
  auto Digits = [&] {
    while (I < End && Text[I] >= '0' && Text[I] <= '9') {
      Out += Text[I++];
      AnyDigit = true;
    }
  };
  Digits();
  if (I < End && Text[I] == DecimalSeparator) {
    Out += '.';
    ++I;
    Digits();
  }
  if (!AnyDigit) return String();
  if (I < End && (Text[I] == 'e' || Text[I] == 'E')) {
    Out += 'e';
    ++I;
    if (I < End && (Text[I] == '+' || Text[I] == '-')) Out += Text[I++];
    AnyDigit = false;
    Digits();
    if (!AnyDigit) return String();
  }
  return I == End ? Out : String();
}

// Rounds a canonical decimal text to 1/10,000 exactly, halves to even as
// the platform's FPU store does.
bool DecimalTextToCurrency(const String& Canonical, Currency& Value) {
  String Digits; // the value is Digits * 10^Exp
  Int64 Exp = 4; // scaled by 10,000
  bool Negative = false;
  std::size_t I = 0;
  if (Canonical[I] == '+' || Canonical[I] == '-') Negative = Canonical[I++] == '-';
  bool Fraction = false;
  for (; I < Canonical.size() && Canonical[I] != 'e'; ++I) {
    if (Canonical[I] == '.') {
      Fraction = true;
      continue;
    }
    Digits += Canonical[I];
    if (Fraction) --Exp;
  }
  if (I < Canonical.size())
    Exp += std::clamp<long>(std::strtol(Canonical.c_str() + I + 1, nullptr, 10), -100000, 100000);
  const std::size_t NonZero = Digits.find_first_not_of('0');
  Digits.erase(0, NonZero == String::npos ? Digits.size() : NonZero);
  const Int64 Kept = static_cast<Int64>(Digits.size()) + Exp; // digits left of the unit
  if (Kept > 19) return false;
  UInt64 N = 0;
  for (Int64 K = 0; K < Kept; ++K)
    N = N * 10 + (K < static_cast<Int64>(Digits.size()) ? Digits[K] - '0' : 0);
  if (Kept >= 0 && Kept < static_cast<Int64>(Digits.size())) {
    const char FirstDropped = Digits[Kept];
    const bool RestNonZero = Digits.find_first_not_of('0', Kept + 1) != String::npos;
    if (FirstDropped > '5' || (FirstDropped == '5' && (RestNonZero || (N & 1)))) ++N;
  }
  // The negative range reaches one further than the positive one.
  const UInt64 Limit = static_cast<UInt64>(std::numeric_limits<Int64>::max()) + (Negative ? 1 : 0);
  if (N > Limit) return false;
  Value = Currency::FromScaled(static_cast<Int64>(Negative ? UInt64(0) - N : N));
  return true;
}

bool ParseBoolStrs(const String& S, const std::vector<String>& List, const char* Default) {
  if (List.empty()) return SameText(S, Default);
  return std::any_of(List.begin(), List.end(), [&](const String& B) { return AnsiSameText(S, B); });
}

} // namespace

String NegativeCurrencyText(const String& Number, const String& C, Integer NegCurrFormat) {
  switch (NegCurrFormat) {
  case 1:
    return "-" + C + Number;
  case 2:
    return C + "-" + Number;
  case 3:
    return C + Number + "-";
  case 4:
    return "(" + Number + C + ")";
  case 5:
    return "-" + Number + C;
  case 6:
    return Number + "-" + C;
  case 7:
    return Number + C + "-";
  case 8:
    return "-" + Number + " " + C;
  case 9:
    return "-" + C + " " + Number;
  case 10:
    return Number + " " + C + "-";
  case 11:
    return C + " " + Number + "-";
  case 12:
    return C + " -" + Number;
  case 13:
    return Number + "- " + C;
  case 14:
    return "(" + C + " " + Number + ")";
  case 15:
    return "(" + Number + " " + C + ")";
  default:
    return "(" + C + Number + ")";
  }
}

// --- TVarRec
// --------------------------------------------------------------------------------------

String TVarRec::AsString() const {
  if (FKind == TKind::WideString) return WideToString(WideString(FWideText));
  return String(FText);
}

// --- Format
// ----------------------------------------------------------------------------------------

String Format(const String& Fmt, std::initializer_list<TVarRec> Args) {
  return Format(Fmt, std::span<const TVarRec>(Args.begin(), Args.size()), FormatSettings);
}

String Format(const String& Fmt, std::initializer_list<TVarRec> Args,
              const TFormatSettings& Settings) {
  return Format(Fmt, std::span<const TVarRec>(Args.begin(), Args.size()), Settings);
}

String Format(const String& Fmt, std::span<const TVarRec> Args) {
  return Format(Fmt, Args, FormatSettings);
}

String Format(const String& Fmt, std::span<const TVarRec> Args, const TFormatSettings& Settings) {
  return TFormatter(Fmt, Args, Settings).Run();
}

// --- Integers
// -------------------------------------------------------------------------------------

String IntToStr(Integer Value) {
  return IntToStr(Int64(Value));
}
String IntToStr(Int64 Value) {
  // Written in place, for half of what the general conversion costs (grid
  // cells show thousands of them).
  char Text[24];
  char* const End = Text + sizeof Text;
  const UInt64 Magnitude = Value < 0 ? UInt64(0) - UInt64(Value) : UInt64(Value);
  char* Start = WriteDigitsBefore(Magnitude, End);
  if (Value < 0) *--Start = '-';
  return String(Start, End);
}
String UIntToStr(UInt64 Value) {
  char Text[24];
  char* const End = Text + sizeof Text;
  return String(WriteDigitsBefore(Value, End), End);
}

String IntToHex(UInt64 Value, Integer Digits) {
  static const char HexDigits[] = "0123456789ABCDEF";
  String Result;
  do {
    Result.insert(Result.begin(), HexDigits[Value & 15]);
    Value >>= 4;
  } while (Value != 0);
  if (static_cast<Integer>(Result.size()) < Digits) Result.insert(0, Digits - Result.size(), '0');
  return Result;
}

String IntToHex(Integer Value, Integer Digits) {
  return IntToHex(static_cast<UInt64>(static_cast<std::uint32_t>(Value)), Digits);
}

String IntToHex(Int64 Value, Integer Digits) {
  return IntToHex(static_cast<UInt64>(Value), Digits);
}

bool TryStrToInt(const String& S, Integer& Value) {
  Int64 V = 0;
  if (!ParseInteger(S, 32, V)) return false;
  Value = static_cast<Integer>(V);
  return true;
}

bool TryStrToInt64(const String& S, Int64& Value) {
  return ParseInteger(S, 64, Value);
}

Integer StrToInt(const String& S) {
  Integer V = 0;
  if (!TryStrToInt(S, V)) ConvertError(&SInvalidInteger, S);
  return V;
}

Int64 StrToInt64(const String& S) {
  Int64 V = 0;
  if (!TryStrToInt64(S, V)) ConvertError(&SInvalidInteger, S);
  return V;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer V = 0;
  return TryStrToInt(S, V) ? V : Default;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
  Int64 V = 0;
  return TryStrToInt64(S, V) ? V : Default;
}

// --- Floats to text
// ---------------------------------------------------------------------------------

String FloatToStr(Extended Value) {
  return FloatToStr(Value, FormatSettings);
}
String FloatToStr(Extended Value, const TFormatSettings& Settings) {
  return FloatToText(Value, ffGeneral, 15, 0, Settings);
}

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits) {
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings) {
  return FloatToText(Value, Format, Precision, Digits, Settings);
}

String CurrToStr(Currency Value) {
  return CurrToStr(Value, FormatSettings);
}
String CurrToStr(Currency Value, const TFormatSettings& Settings) {
  return CurrToText(Value, ffGeneral, MaxCurrencyPrecision, 0, Settings);
}

String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits) {
  return CurrToStrF(Value, Format, Digits, FormatSettings);
}
String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits,
                  const TFormatSettings& Settings) {
  return CurrToText(Value, Format, MaxCurrencyPrecision, Digits, Settings);
}

String FormatFloat(const String& Format, Extended Value) {
  return FormatFloat(Format, Value, FormatSettings);
}
String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings) {
  const int Sign = Value > 0 ? 1 : Value < 0 ? -1 : 0;
  auto MakeRec = [Value](Integer Precision, Integer Decimals) {
    return FloatToDecimal(Value, Precision, Decimals);
  };
  std::optional<String> Result =
      FormatWithSections(Format, std::isnan(Value) ? 1 : Sign, MakeRec, Settings);
  return Result ? *Result : FloatToText(Value, ffGeneral, 15, 0, Settings);
}

String FormatCurr(const String& Format, Currency Value) {
  return FormatCurr(Format, Value, FormatSettings);
}
String FormatCurr(const String& Format, Currency Value, const TFormatSettings& Settings) {
  const int Sign = Value.Scaled > 0 ? 1 : Value.Scaled < 0 ? -1 : 0;
  auto MakeRec = [Value](Integer Precision, Integer Decimals) {
    TFloatRec Rec = CurrToDecimal(Value);
    RoundDigits(Rec, Decimals == NoDecimalLimit ? Precision : Rec.Exponent + Decimals);
    return Rec;
  };
  std::optional<String> Result = FormatWithSections(Format, Sign, MakeRec, Settings);
  return Result ? *Result : CurrToText(Value, ffGeneral, 15, 0, Settings);
}

// --- Text to floats
// ---------------------------------------------------------------------------------

bool TextToFloat(const String& Text, Extended& Value) {
  return TextToFloat(Text, Value, FormatSettings);
}
bool TextToFloat(const String& Text, Extended& Value, const TFormatSettings& Settings) {
  const String Canonical = CanonicalFloatText(Text, Settings.DecimalSeparator);
  if (Canonical.empty()) return false;
  const long double V = std::strtold(Canonical.c_str(), nullptr);
  if (std::isinf(V)) return false;
  Value = V;
  return true;
}

bool TextToFloat(const String& Text, Currency& Value) {
  return TextToFloat(Text, Value, FormatSettings);
}
bool TextToFloat(const String& Text, Currency& Value, const TFormatSettings& Settings) {
  const String Canonical = CanonicalFloatText(Text, Settings.DecimalSeparator);
  return !Canonical.empty() && DecimalTextToCurrency(Canonical, Value);
}

bool TryStrToFloat(const String& S, Extended& Value) {
  return TextToFloat(S, Value, FormatSettings);
}
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings) {
  return TextToFloat(S, Value, Settings);
}
bool TryStrToFloat(const String& S, Double& Value) {
  return TryStrToFloat(S, Value, FormatSettings);
}
bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& Settings) {
  Extended V = 0;
  if (!TextToFloat(S, V, Settings) || std::fabs(V) > std::numeric_limits<Double>::max())
    return false;
  Value = static_cast<Double>(V);
  return true;
}

Extended StrToFloat(const String& S) {
  return StrToFloat(S, FormatSettings);
}
Extended StrToFloat(const String& S, const TFormatSettings& Settings) {
  Extended V = 0;
  if (!TextToFloat(S, V, Settings)) ConvertError(&SInvalidFloat, S);
  return V;
}

Extended StrToFloatDef(const String& S, Extended Default) {
  return StrToFloatDef(S, Default, FormatSettings);
}
Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& Settings) {
  Extended V = 0;
  return TextToFloat(S, V, Settings) ? V : Default;
}

bool TryStrToCurr(const String& S, Currency& Value) {
  return TextToFloat(S, Value, FormatSettings);
}
bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& Settings) {
  return TextToFloat(S, Value, Settings);
}

Currency StrToCurr(const String& S) {
  return StrToCurr(S, FormatSettings);
}
Currency StrToCurr(const String& S, const TFormatSettings& Settings) {
  Currency V;
  if (!TextToFloat(S, V, Settings)) ConvertError(&SInvalidFloat, S);
  return V;
}

Currency StrToCurrDef(const String& S, Currency Default) {
  return StrToCurrDef(S, Default, FormatSettings);
}
Currency StrToCurrDef(const String& S, Currency Default, const TFormatSettings& Settings) {
  Currency V;
  return TextToFloat(S, V, Settings) ? V : Default;
}

// --- Booleans ------------------------------------------------------------------------------------

String BoolToStr(bool B, bool UseBoolStrs) {
  if (!UseBoolStrs) return B ? "-1" : "0";
  const std::vector<String>& List = B ? TrueBoolStrs : FalseBoolStrs;
  return List.empty() ? String(B ? "True" : "False") : List.front();
}

bool TryStrToBool(const String& S, bool& Value) {
  if (ParseBoolStrs(S, TrueBoolStrs, "True")) {
    Value = true;
    return true;
  }
  if (ParseBoolStrs(S, FalseBoolStrs, "False")) {
    Value = false;
    return true;
  }
  Extended Number = 0;
  if (!TextToFloat(S, Number, FormatSettings)) return false;
  Value = Number != 0;
  return true;
}

bool StrToBool(const String& S) {
  bool V = false;
  if (!TryStrToBool(S, V)) ConvertError(&SInvalidBoolean, S);
  return V;
}

bool StrToBoolDef(const String& S, bool Default) {
  bool V = false;
  return TryStrToBool(S, V) ? V : Default;
}
