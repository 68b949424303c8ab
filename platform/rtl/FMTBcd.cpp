#include "platform/rtl/FMTBcd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"

namespace {

constexpr Integer MaxDigits = 64;
constexpr Integer MaxPlaces = 63; // six bits of SignSpecialPlaces
constexpr Byte SignBit = 0x80;
constexpr Byte PlacesMask = 0x3F;

// --- Unsigned decimal magnitudes: digit strings, most significant first. ---

using TDigits = std::string;

TDigits StripLeadingZeros(TDigits Value) {
  const auto First = Value.find_first_not_of('0');
  if (First == TDigits::npos) return "0";
  Value.erase(0, First);
  return Value;
}

bool IsZeroMagnitude(const TDigits& Value) {
  return Value.find_first_not_of('0') == TDigits::npos;
}

Integer CompareMagnitudes(const TDigits& A, const TDigits& B) {
  const TDigits X = StripLeadingZeros(A), Y = StripLeadingZeros(B);
  if (X.size() != Y.size()) return X.size() < Y.size() ? -1 : 1;
  const int Order = X.compare(Y);
  return Order < 0 ? -1 : (Order > 0 ? 1 : 0);
}

TDigits AddMagnitudes(const TDigits& A, const TDigits& B) {
  TDigits Sum;
  int Carry = 0;
  for (std::size_t I = 0; I < std::max(A.size(), B.size()) || Carry; ++I) {
    int D = Carry;
    if (I < A.size()) D += A[A.size() - 1 - I] - '0';
    if (I < B.size()) D += B[B.size() - 1 - I] - '0';
    Sum.push_back(static_cast<char>('0' + D % 10));
    Carry = D / 10;
  }
  std::reverse(Sum.begin(), Sum.end());
  return StripLeadingZeros(Sum);
}

// A - B for A >= B.
TDigits SubtractMagnitudes(const TDigits& A, const TDigits& B) {
  TDigits Difference;
  int Borrow = 0;
  for (std::size_t I = 0; I < A.size(); ++I) {
    int D = A[A.size() - 1 - I] - '0' - Borrow;
    if (I < B.size()) D -= B[B.size() - 1 - I] - '0';
    Borrow = D < 0;
    Difference.push_back(static_cast<char>('0' + D + 10 * Borrow));
  }
  std::reverse(Difference.begin(), Difference.end());
  return StripLeadingZeros(Difference);
}

TDigits MultiplyMagnitudes(const TDigits& A, const TDigits& B) {
  std::vector<int> Cells(A.size() + B.size(), 0);
  for (std::size_t I = 0; I < A.size(); ++I)
    for (std::size_t J = 0; J < B.size(); ++J)
      Cells[I + J + 1] += (A[I] - '0') * (B[J] - '0');
  for (std::size_t K = Cells.size() - 1; K > 0; --K) {
    Cells[K - 1] += Cells[K] / 10;
    Cells[K] %= 10;
  }
  TDigits Product;
  for (int Cell : Cells)
    Product.push_back(static_cast<char>('0' + Cell));
  return StripLeadingZeros(Product);
}

// Floor of A / B (B non-zero) by long division.
TDigits DivideMagnitudes(const TDigits& A, const TDigits& B) {
  TDigits Quotient, Remainder = "0";
  for (char Digit : A) {
    Remainder = StripLeadingZeros(Remainder + Digit);
    char Q = '0';
    while (CompareMagnitudes(Remainder, B) >= 0) {
      Remainder = SubtractMagnitudes(Remainder, B);
      ++Q;
    }
    Quotient.push_back(Q);
  }
  return StripLeadingZeros(Quotient);
}

// Drops the last Count digits, rounding half away from zero.
TDigits DropDigitsRounded(const TDigits& Value, Integer Count) {
  if (Count <= 0) return Value;
  if (static_cast<std::size_t>(Count) > Value.size()) return "0";
  const TDigits Kept = Value.substr(0, Value.size() - Count);
  const bool RoundUp = Value[Value.size() - Count] >= '5';
  return RoundUp ? AddMagnitudes(Kept.empty() ? "0" : Kept, "1") : StripLeadingZeros(Kept);
}

// --- Signed decimals: Magnitude / 10^Scale. ---

struct TDecimal {
  bool Negative = false;
  TDigits Magnitude = "0";
  Integer Scale = 0;
};

[[noreturn]] void RaiseBcdOverflow() {
  throw EBcdOverflowException(&SBcdOverflow);
}

[[noreturn]] void RaiseInvalidText(const String& Text) {
  throw EBcdException(&SInvalidBcdText, {Text});
}

[[noreturn]] void RaiseInvalidRecord() {
  throw EBcdException(&SInvalidBcdValue);
}

TDecimal WithScale(TDecimal Value, Integer Scale) {
  if (Scale > Value.Scale) {
    Value.Magnitude.append(Scale - Value.Scale, '0');
    Value.Scale = Scale;
  } else if (Scale < Value.Scale) {
    Value.Magnitude = DropDigitsRounded(Value.Magnitude, Value.Scale - Scale);
    Value.Scale = Scale;
  }
  return Value;
}

TDecimal WithoutTrailingZeros(TDecimal Value) {
  while (Value.Scale > 0 && Value.Magnitude.size() > 1 && Value.Magnitude.back() == '0') {
    Value.Magnitude.pop_back();
    --Value.Scale;
  }
  return Value;
}

Integer IntegerDigitCount(const TDecimal& Value) {
  const Integer Length = static_cast<Integer>(StripLeadingZeros(Value.Magnitude).size());
  return IsZeroMagnitude(Value.Magnitude) ? 0 : std::max(0, Length - Value.Scale);
}

TDecimal Unpack(const TBcd& Bcd) {
  const Integer Places = Bcd.SignSpecialPlaces & PlacesMask;
  if (Bcd.Precision > MaxDigits || Places > Bcd.Precision) RaiseInvalidRecord();
  TDecimal Result;
  Result.Negative = (Bcd.SignSpecialPlaces & SignBit) != 0;
  Result.Scale = Places;
  Result.Magnitude.clear();
  for (Integer I = 0; I < Bcd.Precision; ++I) {
    const Byte Packed = Bcd.Fraction[I / 2];
    const Byte Nibble = I % 2 == 0 ? Packed >> 4 : Packed & 0x0F;
    if (Nibble > 9) RaiseInvalidRecord();
    Result.Magnitude.push_back(static_cast<char>('0' + Nibble));
  }
  Result.Magnitude = StripLeadingZeros(Result.Magnitude);
  if (IsZeroMagnitude(Result.Magnitude)) Result.Negative = false;
  return Result;
}

// Stores Value in Precision digits (leading zeros added) at its own scale.
TBcd PackDigits(const TDecimal& Value, Integer Precision) {
  const TDigits Magnitude = StripLeadingZeros(Value.Magnitude);
  const TDigits Padded = TDigits(Precision - Magnitude.size(), '0') + Magnitude;
  const bool Negative = Value.Negative && !IsZeroMagnitude(Magnitude);
  TBcd Result;
  Result.Precision = static_cast<Byte>(Precision);
  Result.SignSpecialPlaces = static_cast<Byte>(Value.Scale | (Negative ? SignBit : 0));
  for (Integer I = 0; I < Precision; ++I) {
    const Byte Nibble = static_cast<Byte>(Padded[I] - '0');
    Result.Fraction[I / 2] |= I % 2 == 0 ? static_cast<Byte>(Nibble << 4) : Nibble;
  }
  return Result;
}

// Stores Value with at least its scale's digits, fraction digits beyond what
// 64 digits hold rounded away. Zero is the empty record.
TBcd Pack(TDecimal Value) {
  Value.Magnitude = StripLeadingZeros(Value.Magnitude);
  for (;;) {
    const Integer Length = static_cast<Integer>(Value.Magnitude.size());
    const Integer Excess =
        std::max(std::max(Length, Value.Scale) - MaxDigits, Value.Scale - MaxPlaces);
    if (Excess <= 0) break;
    if (Excess > Value.Scale) RaiseBcdOverflow();
    Value = WithScale(Value, Value.Scale - Excess);
  }
  if (IsZeroMagnitude(Value.Magnitude)) return TBcd{};
  return PackDigits(Value, std::max(static_cast<Integer>(Value.Magnitude.size()), Value.Scale));
}

TDecimal ParseDecimal(const String& Text, char DecimalSeparator) {
  auto Fail = [&]() -> TDecimal { RaiseInvalidText(Text); };
  const auto Begin = Text.find_first_not_of(' ');
  if (Begin == String::npos) return Fail();
  const auto End = Text.find_last_not_of(' ') + 1;
  std::size_t I = Begin;
  TDecimal Result;
  Result.Magnitude.clear();
  if (Text[I] == '+' || Text[I] == '-') Result.Negative = Text[I++] == '-';
  bool SeenDigit = false, SeenSeparator = false;
  for (; I < End; ++I) {
    const char C = Text[I];
    if (C >= '0' && C <= '9') {
      Result.Magnitude.push_back(C);
      Result.Scale += SeenSeparator;
      SeenDigit = true;
    } else if (C == DecimalSeparator && !SeenSeparator) {
      SeenSeparator = true;
    } else {
      break;
    }
  }
  if (!SeenDigit) return Fail();
  if (I < End) { // an exponent is all that may follow
    if (Text[I] != 'e' && Text[I] != 'E') return Fail();
    std::size_t First = I + 1;
    const bool NegativePower = First < End && Text[First] == '-';
    if (First < End && (Text[First] == '+' || Text[First] == '-')) ++First;
    Integer Power = 0;
    const auto [Stop, Error] = std::from_chars(Text.data() + First, Text.data() + End, Power);
    if (First == End || Text[First] < '0' || Text[First] > '9' || Error != std::errc() ||
        Stop != Text.data() + End)
      return Fail();
    if (NegativePower) Power = -Power;
    if (IsZeroMagnitude(Result.Magnitude)) Power = 0;
    if (Power > 2 * MaxDigits) RaiseBcdOverflow();
    if (Power < -2 * MaxDigits) Power = -2 * MaxDigits; // rounds to zero in Pack
    const Integer NewScale = Result.Scale - Power;
    if (NewScale < 0) {
      Result.Magnitude.append(-NewScale, '0');
      Result.Scale = 0;
    } else {
      Result.Scale = NewScale;
    }
  }
  Result.Magnitude = StripLeadingZeros(Result.Magnitude);
  if (IsZeroMagnitude(Result.Magnitude)) Result.Negative = false;
  return Result;
}

String FormatDecimal(const TDecimal& Value, char DecimalSeparator) {
  TDigits Magnitude = StripLeadingZeros(Value.Magnitude);
  if (static_cast<Integer>(Magnitude.size()) <= Value.Scale)
    Magnitude.insert(0, Value.Scale - Magnitude.size() + 1, '0');
  String Result = Value.Negative && !IsZeroMagnitude(Magnitude) ? "-" : "";
  Result += Magnitude.substr(0, Magnitude.size() - Value.Scale);
  if (Value.Scale > 0) {
    Result += DecimalSeparator;
    Result += Magnitude.substr(Magnitude.size() - Value.Scale);
  }
  return Result;
}

TDecimal Negated(TDecimal Value) {
  Value.Negative = !Value.Negative && !IsZeroMagnitude(Value.Magnitude);
  return Value;
}

TDecimal AddDecimals(const TDecimal& A, const TDecimal& B) {
  const Integer Scale = std::max(A.Scale, B.Scale);
  const TDecimal X = WithScale(A, Scale), Y = WithScale(B, Scale);
  TDecimal Result;
  Result.Scale = Scale;
  if (X.Negative == Y.Negative) {
    Result.Negative = X.Negative;
    Result.Magnitude = AddMagnitudes(X.Magnitude, Y.Magnitude);
  } else if (CompareMagnitudes(X.Magnitude, Y.Magnitude) >= 0) {
    Result.Negative = X.Negative;
    Result.Magnitude = SubtractMagnitudes(X.Magnitude, Y.Magnitude);
  } else {
    Result.Negative = Y.Negative;
    Result.Magnitude = SubtractMagnitudes(Y.Magnitude, X.Magnitude);
  }
  if (IsZeroMagnitude(Result.Magnitude)) Result.Negative = false;
  return WithoutTrailingZeros(Result);
}

TDecimal CurrencyDecimal(Currency Value) {
  TDecimal Result;
  Result.Negative = Value.Scaled < 0;
  const UInt64 Magnitude =
      Value.Scaled < 0 ? 0 - static_cast<UInt64>(Value.Scaled) : static_cast<UInt64>(Value.Scaled);
  Result.Magnitude = std::to_string(Magnitude);
  Result.Scale = 4;
  return Result;
}

} // namespace

Integer BcdPrecision(const TBcd& Bcd) {
  const TDecimal Value = Unpack(Bcd);
  return IntegerDigitCount(Value) + Value.Scale;
}

Integer BcdScale(const TBcd& Bcd) {
  return Bcd.SignSpecialPlaces & PlacesMask;
}

bool IsBcdNegative(const TBcd& Bcd) {
  return Unpack(Bcd).Negative;
}

bool IsBcdZero(const TBcd& Bcd) {
  return IsZeroMagnitude(Unpack(Bcd).Magnitude);
}

const TBcd& NullBcd() {
  static const TBcd Null{};
  return Null;
}

TBcd StrToBcd(const String& Text) {
  return StrToBcd(Text, FormatSettings);
}

TBcd StrToBcd(const String& Text, const TFormatSettings& Settings) {
  return Pack(WithoutTrailingZeros(ParseDecimal(Text, Settings.DecimalSeparator)));
}

bool TryStrToBcd(const String& Text, TBcd& Bcd) {
  return TryStrToBcd(Text, Bcd, FormatSettings);
}

bool TryStrToBcd(const String& Text, TBcd& Bcd, const TFormatSettings& Settings) {
  try {
    Bcd = StrToBcd(Text, Settings);
    return true;
  } catch (const EBcdException&) {
    return false;
  }
}

String BcdToStr(const TBcd& Bcd) {
  return BcdToStr(Bcd, FormatSettings);
}

String BcdToStr(const TBcd& Bcd, const TFormatSettings& Settings) {
  return FormatDecimal(Unpack(Bcd), Settings.DecimalSeparator);
}

String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits) {
  return BcdToStrF(Bcd, Format, Precision, Digits, FormatSettings);
}

String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& Settings) {
  const TDecimal Value = Unpack(Bcd);
  Digits = std::clamp(Digits, 0, 18);
  const bool Exact =
      (Format == ffFixed || Format == ffNumber) && IntegerDigitCount(Value) <= Precision;
  if (!Exact) {
    Currency Curr;
    if (Format == ffCurrency && Digits <= 4 && BCDToCurr(Bcd, Curr))
      return CurrToStrF(Curr, ffCurrency, Digits, Settings);
    return FloatToStrF(BcdToDouble(Bcd), Format, Precision, Digits, Settings);
  }
  String Text = FormatDecimal(WithScale(Value, Digits), Settings.DecimalSeparator);
  if (Format == ffNumber && !Settings.ThousandSeparator.empty()) {
    const std::size_t First = Text[0] == '-' ? 1 : 0;
    std::size_t Point = Text.find(Settings.DecimalSeparator);
    if (Digits == 0 || Point == String::npos) Point = Text.size();
    for (std::size_t I = Point; I > First + 3; I -= 3)
      Text.insert(I - 3, Settings.ThousandSeparator);
  }
  return Text;
}

Integer BcdCompare(const TBcd& A, const TBcd& B) {
  const TDecimal X = Unpack(A), Y = Unpack(B);
  if (X.Negative != Y.Negative) return X.Negative ? -1 : 1;
  const Integer Scale = std::max(X.Scale, Y.Scale);
  const Integer Order =
      CompareMagnitudes(WithScale(X, Scale).Magnitude, WithScale(Y, Scale).Magnitude);
  return X.Negative ? -Order : Order;
}

bool BCDToCurr(const TBcd& Bcd, Currency& Curr) {
  const TDecimal Value = WithScale(Unpack(Bcd), 4);
  const TDigits Magnitude = StripLeadingZeros(Value.Magnitude);
  // Int64 has 19 digits; compare as text against its limits.
  const TDigits Limit = Value.Negative ? "9223372036854775808" : "9223372036854775807";
  if (CompareMagnitudes(Magnitude, Limit) > 0) return false;
  const UInt64 Scaled = std::stoull(Magnitude);
  Curr = Currency::FromScaled(Value.Negative ? static_cast<Int64>(0 - Scaled)
                                             : static_cast<Int64>(Scaled));
  return true;
}

Currency BcdToCurrency(const TBcd& Bcd) {
  Currency Result;
  if (!BCDToCurr(Bcd, Result)) RaiseBcdOverflow();
  return Result;
}

bool CurrToBCD(Currency Curr, TBcd& Bcd, Integer Precision, Integer Decimals) {
  if (Precision < 1 || Precision > MaxDigits || Decimals < 0 || Decimals > Precision) return false;
  const TDecimal Value = WithScale(CurrencyDecimal(Curr), Decimals);
  if (IntegerDigitCount(Value) > Precision - Decimals) return false;
  Bcd = Pack(Value);
  return true;
}

TBcd CurrencyToBcd(Currency Curr) {
  TBcd Result;
  CurrToBCD(Curr, Result);
  return Result;
}

TBcd IntegerToBcd(Integer Value) {
  return Int64ToBcd(Value);
}

TBcd Int64ToBcd(Int64 Value) {
  TDecimal Result;
  Result.Negative = Value < 0;
  Result.Magnitude =
      std::to_string(Value < 0 ? 0 - static_cast<UInt64>(Value) : static_cast<UInt64>(Value));
  return Pack(Result);
}

Int64 BcdToInt64(const TBcd& Bcd, bool Truncate) {
  TDecimal Value = Unpack(Bcd);
  if (Truncate) {
    const Integer Keep =
        std::max<Integer>(0, static_cast<Integer>(Value.Magnitude.size()) - Value.Scale);
    Value.Magnitude = Keep == 0 ? "0" : Value.Magnitude.substr(0, Keep);
    Value.Scale = 0;
  } else {
    Value = WithScale(Value, 0);
  }
  const TDigits Limit = Value.Negative ? "9223372036854775808" : "9223372036854775807";
  if (CompareMagnitudes(Value.Magnitude, Limit) > 0) RaiseBcdOverflow();
  const UInt64 Magnitude = std::stoull(StripLeadingZeros(Value.Magnitude));
  return Value.Negative ? static_cast<Int64>(0 - Magnitude) : static_cast<Int64>(Magnitude);
}

TBcd DoubleToBcd(double Value) {
  if (std::isnan(Value)) RaiseInvalidText("NAN");
  if (std::isinf(Value)) RaiseInvalidText(Value < 0 ? "-INF" : "INF");
  // Fifteen significant digits, as the platform's FloatToStr gives them.
  char Buffer[40];
  std::snprintf(Buffer, sizeof Buffer, "%.14e", Value);
  return Pack(WithoutTrailingZeros(ParseDecimal(Buffer, '.')));
}

double BcdToDouble(const TBcd& Bcd) {
  const TDecimal Value = Unpack(Bcd);
  const String Text =
      (Value.Negative ? "-" : "") + Value.Magnitude + "e-" + std::to_string(Value.Scale);
  return std::strtod(Text.c_str(), nullptr);
}

void BcdAdd(const TBcd& A, const TBcd& B, TBcd& Result) {
  Result = Pack(AddDecimals(Unpack(A), Unpack(B)));
}

void BcdSubtract(const TBcd& A, const TBcd& B, TBcd& Result) {
  Result = Pack(AddDecimals(Unpack(A), Negated(Unpack(B))));
}

TBcd operator+(const TBcd& A, const TBcd& B) {
  TBcd Result;
  BcdAdd(A, B, Result);
  return Result;
}

TBcd operator-(const TBcd& A, const TBcd& B) {
  TBcd Result;
  BcdSubtract(A, B, Result);
  return Result;
}

TBcd operator-(const TBcd& A) {
  return Pack(Negated(Unpack(A)));
}

void BcdMultiply(const TBcd& A, const TBcd& B, TBcd& Result) {
  const TDecimal X = Unpack(A), Y = Unpack(B);
  TDecimal Product;
  Product.Magnitude = MultiplyMagnitudes(X.Magnitude, Y.Magnitude);
  Product.Scale = X.Scale + Y.Scale;
  Product.Negative = X.Negative != Y.Negative && !IsZeroMagnitude(Product.Magnitude);
  Result = Pack(WithoutTrailingZeros(Product));
}

void BcdDivide(const TBcd& Dividend, const TBcd& Divisor, TBcd& Result) {
  const TDecimal X = Unpack(Dividend), Y = Unpack(Divisor);
  if (IsZeroMagnitude(Y.Magnitude)) throw EZeroDivide(&SZeroDivide);
  // Quotient digits = X.Magnitude * 10^Shift / Y.Magnitude with Scale fraction
  // digits; one extra digit is computed and rounded away by Pack.
  const Integer Scale = MaxPlaces + 1;
  const Integer Shift = Scale + Y.Scale - X.Scale;
  TDecimal Quotient;
  if (Shift >= 0) {
    Quotient.Magnitude = DivideMagnitudes(X.Magnitude + TDigits(Shift, '0'), Y.Magnitude);
  } else {
    Quotient.Magnitude = DivideMagnitudes(X.Magnitude, Y.Magnitude + TDigits(-Shift, '0'));
  }
  Quotient.Scale = Scale;
  Quotient.Negative = X.Negative != Y.Negative && !IsZeroMagnitude(Quotient.Magnitude);
  Result = Pack(WithoutTrailingZeros(Quotient));
}

bool NormalizeBcd(const TBcd& In, TBcd& Out, Integer Precision, Integer Places) {
  if (Precision < 1 || Precision > MaxDigits || Places < 0 ||
      Places > std::min(Precision, MaxPlaces))
    return false;
  const TDecimal Value = WithScale(Unpack(In), Places);
  if (IntegerDigitCount(Value) > Precision - Places) return false;
  Out = PackDigits(Value, Precision);
  return true;
}
