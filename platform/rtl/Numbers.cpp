#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

static_assert(LDBL_MANT_DIG == 64, "Extended must be the x87 80-bit format");

namespace {

constexpr Extended TwoPow63 = 9223372036854775808.0L;
constexpr Int64 CurrencyScale = Currency::Scale;

[[noreturn]] void RaiseInvalidOp() {
  throw EInvalidOp(&SInvalidFloatOp);
}
[[noreturn]] void RaiseOverflow() {
  throw EOverflow(&SFloatOverflow);
}
[[noreturn]] void RaiseZeroDivide() {
  throw EZeroDivide(&SZeroDivide);
}

// Nearest integer, halves to even, or false when outside the Int64 range.
bool TryRoundToInt64(Extended X, Int64& Result) {
  const Extended Rounded = std::nearbyint(X);
  if (!(Rounded >= -TwoPow63 && Rounded < TwoPow63)) return false;
  Result = static_cast<Int64>(Rounded);
  return true;
}

// Numerator / Denominator, halves to even; Denominator > 0.
__int128 DivideHalfEven(__int128 Numerator, __int128 Denominator) {
  __int128 Quotient = Numerator / Denominator;
  __int128 Remainder = Numerator % Denominator;
  if (Remainder < 0) { // floor division keeps the comparison below one-sided
    Remainder += Denominator;
    --Quotient;
  }
  const __int128 Twice = 2 * Remainder;
  if (Twice > Denominator || (Twice == Denominator && (Quotient & 1) != 0)) ++Quotient;
  return Quotient;
}

Currency CheckedCurrency(__int128 Scaled) {
  if (Scaled > std::numeric_limits<Int64>::max() || Scaled < std::numeric_limits<Int64>::min())
    RaiseOverflow();
  return Currency::FromScaled(static_cast<Int64>(Scaled));
}

Extended PowerOfTen(Integer Exponent) {
  return std::pow(10.0L, static_cast<Extended>(Exponent));
}

} // namespace

namespace {

// The product is rounded to the precision of T before it is rounded to an
// integer: that is what makes a double and an extended source differ.
template <class T> bool TryScaleToCurr(T Value, Currency& Result) {
  const T Product = Value * static_cast<T>(CurrencyScale);
  Int64 Scaled = 0;
  if (!TryRoundToInt64(Product, Scaled)) return false;
  Result = Currency::FromScaled(Scaled);
  return true;
}

} // namespace

bool TryDoubleToCurr(double Value, Currency& Result) {
  return TryScaleToCurr(Value, Result);
}

bool TryDoubleToCurr(Extended Value, Currency& Result) {
  return TryScaleToCurr(Value, Result);
}

Currency DoubleToCurr(double Value) {
  Currency Result;
  if (!TryDoubleToCurr(Value, Result)) RaiseInvalidOp();
  return Result;
}

Currency DoubleToCurr(Extended Value) {
  Currency Result;
  if (!TryDoubleToCurr(Value, Result)) RaiseInvalidOp();
  return Result;
}

Currency IntToCurr(Int64 Value) {
  return CheckedCurrency(static_cast<__int128>(Value) * CurrencyScale);
}

double CurrToDouble(Currency Value) {
  return static_cast<double>(CurrToExtended(Value));
}

Extended CurrToExtended(Currency Value) {
  return static_cast<Extended>(Value.Scaled) / CurrencyScale;
}

Currency operator+(Currency A, Currency B) {
  return CheckedCurrency(static_cast<__int128>(A.Scaled) + B.Scaled);
}

Currency operator-(Currency A, Currency B) {
  return CheckedCurrency(static_cast<__int128>(A.Scaled) - B.Scaled);
}

Currency operator-(Currency A) {
  return CheckedCurrency(-static_cast<__int128>(A.Scaled));
}

Currency operator*(Currency A, Currency B) {
  return CheckedCurrency(DivideHalfEven(static_cast<__int128>(A.Scaled) * B.Scaled, CurrencyScale));
}

Currency operator/(Currency A, Currency B) {
  if (B.Scaled == 0) RaiseZeroDivide();
  __int128 Numerator = static_cast<__int128>(A.Scaled) * CurrencyScale;
  __int128 Denominator = B.Scaled;
  if (Denominator < 0) {
    Numerator = -Numerator;
    Denominator = -Denominator;
  }
  return CheckedCurrency(DivideHalfEven(Numerator, Denominator));
}

Currency& operator+=(Currency& A, Currency B) {
  return A = A + B;
}
Currency& operator-=(Currency& A, Currency B) {
  return A = A - B;
}
Currency& operator*=(Currency& A, Currency B) {
  return A = A * B;
}
Currency& operator/=(Currency& A, Currency B) {
  return A = A / B;
}

Int64 Round(Extended X) {
  Int64 Result = 0;
  if (!TryRoundToInt64(X, Result)) RaiseInvalidOp();
  return Result;
}

Int64 Round(Currency X) {
  return static_cast<Int64>(DivideHalfEven(X.Scaled, CurrencyScale));
}

Int64 Trunc(Extended X) {
  const Extended Truncated = std::trunc(X);
  if (!(Truncated >= -TwoPow63 && Truncated < TwoPow63)) RaiseInvalidOp();
  return static_cast<Int64>(Truncated);
}

Int64 Trunc(Currency X) {
  return X.Scaled / CurrencyScale;
}

Extended Frac(Extended X) {
  return X - std::trunc(X);
}

Extended Int(Extended X) {
  return std::trunc(X);
}

Extended RoundTo(Extended Value, Integer Digit) {
  // Scale by the exact power of ten on the side where it is an integer, so
  // that RoundTo(x, -2) multiplies by 100 instead of dividing by 0.01.
  if (Digit < 0) {
    const Extended Factor = PowerOfTen(-Digit);
    return static_cast<Extended>(Round(Value * Factor)) / Factor;
  }
  const Extended Factor = PowerOfTen(Digit);
  return static_cast<Extended>(Round(Value / Factor)) * Factor;
}

Extended SimpleRoundTo(Extended Value, Integer Digit) {
  const Extended Half = Value < 0 ? -0.5L : 0.5L;
  if (Digit < 0) {
    const Extended Factor = PowerOfTen(-Digit);
    return std::trunc(Value * Factor + Half) / Factor;
  }
  const Extended Factor = PowerOfTen(Digit);
  return std::trunc(Value / Factor + Half) * Factor;
}

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
  if (Denominator == 0) return -1;
  const Int64 Product = static_cast<Int64>(Number) * Numerator;
  const bool Negative = (Product < 0) != (Denominator < 0);
  const UInt64 AbsProduct = Product < 0 ? 0 - static_cast<UInt64>(Product) : Product;
  const UInt64 AbsDenominator =
      Denominator < 0 ? 0 - static_cast<UInt64>(static_cast<Int64>(Denominator)) : Denominator;
  UInt64 Quotient = AbsProduct / AbsDenominator;
  if (2 * (AbsProduct % AbsDenominator) >= AbsDenominator) ++Quotient;
  const Int64 Result = Negative ? -static_cast<Int64>(Quotient) : static_cast<Int64>(Quotient);
  if (Result > std::numeric_limits<Integer>::max() || Result < std::numeric_limits<Integer>::min())
    return -1;
  return static_cast<Integer>(Result);
}

bool IsNan(Extended Value) {
  return std::isnan(Value);
}

bool IsInfinite(Extended Value) {
  return std::isinf(Value);
}

namespace {

constexpr double FuzzFactor = 1000;
constexpr double DoubleResolution = 1E-15 * FuzzFactor;
constexpr Extended ExtendedResolution = 1E-19L * FuzzFactor;

template <class T> bool SameWithin(T A, T B, T Epsilon, T Resolution) {
  if (Epsilon == 0)
    Epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * Resolution, Resolution);
  return A > B ? (A - B) <= Epsilon : (B - A) <= Epsilon;
}

} // namespace

bool SameValue(double A, double B, double Epsilon) {
  return SameWithin(A, B, Epsilon, DoubleResolution);
}

bool SameValue(Extended A, Extended B, Extended Epsilon) {
  return SameWithin(A, B, Epsilon, ExtendedResolution);
}

bool IsZero(double Value, double Epsilon) {
  return std::fabs(Value) <= (Epsilon == 0 ? DoubleResolution : Epsilon);
}

TExtended80Rec ExtendedToBytes(Extended Value) {
  TExtended80Rec Bytes{};
  std::memcpy(Bytes.data(), &Value, Bytes.size());
  return Bytes;
}

Extended BytesToExtended(const TExtended80Rec& Bytes) {
  return BytesToExtended(Bytes.data());
}

Extended BytesToExtended(const Byte* Bytes) {
  Extended Value = 0; // clears the padding bytes beyond the ten
  std::memcpy(&Value, Bytes, 10);
  return Value;
}
