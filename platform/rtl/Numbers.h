#pragma once
// Numeric helpers with the platform's rounding rules: Currency arithmetic and
// conversions, rounding to integers, the 10-byte extended layout, MulDiv.

#include <array>
#include <type_traits>

#include "platform/rtl/Types.h"

// --- Currency ---------------------------------------------------------------
// Conversions round to the nearest 1/10,000, halves to even. The value is
// scaled in its own precision, as the platform's assignment does: a double
// in double precision (0.00015 gives 0.0001, 922337203685477.0 gives
// 922337203685476.9664), an extended in extended precision. Values outside
// the Int64 range, infinities and NaN raise EInvalidOp.
Currency DoubleToCurr(double Value);
Currency DoubleToCurr(Extended Value);
bool TryDoubleToCurr(double Value, Currency& Result);
bool TryDoubleToCurr(Extended Value, Currency& Result);
Currency IntToCurr(Int64 Value); // raises EOverflow when Value * 10,000 overflows
double CurrToDouble(Currency Value);
Extended CurrToExtended(Currency Value);

// Sums, differences and products raise EOverflow; division by zero raises
// EZeroDivide. Products and quotients round halves to even.
Currency operator+(Currency A, Currency B);
Currency operator-(Currency A, Currency B);
Currency operator-(Currency A);
Currency operator*(Currency A, Currency B);
Currency operator/(Currency A, Currency B);
Currency& operator+=(Currency& A, Currency B);
Currency& operator-=(Currency& A, Currency B);
Currency& operator*=(Currency& A, Currency B);
Currency& operator/=(Currency& A, Currency B);

// --- Rounding -----------------------------------------------------------------
// Round: nearest, halves to even. Round and Trunc raise EInvalidOp for NaN,
// infinities and results outside the Int64 range.
Int64 Round(Extended X);
Int64 Round(Currency X);
Int64 Trunc(Extended X);
Int64 Trunc(Currency X);
Extended Frac(Extended X); // sign kept: Frac(-1.25) == -0.25
Extended Int(Extended X);  // toward zero, as a float

// Rounds to a power of ten, halves to even: RoundTo(1234.5, 1) == 1230,
// RoundTo(1.235, -2) == 1.24 (up to the binary representation).
Extended RoundTo(Extended Value, Integer Digit);
// Rounds to a power of ten, halves away from zero; Digit -2 by default.
Extended SimpleRoundTo(Extended Value, Integer Digit = -2);

// Number * Numerator / Denominator with a 64-bit intermediate, rounded half
// away from zero. -1 when Denominator is 0 or the result does not fit.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);

// --- Comparisons ----------------------------------------------------------------
template <class T>
requires std::is_arithmetic_v<T>
constexpr Integer Sign(T Value) {
  return Value > T(0) ? 1 : (Value < T(0) ? -1 : 0);
}
template <class A, class B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
constexpr std::common_type_t<A, B> Min(A X, B Y) {
  using R = std::common_type_t<A, B>;
  return R(X) < R(Y) ? R(X) : R(Y);
}
template <class A, class B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
constexpr std::common_type_t<A, B> Max(A X, B Y) {
  using R = std::common_type_t<A, B>;
  return R(X) > R(Y) ? R(X) : R(Y);
}

bool IsNan(Extended Value);
bool IsInfinite(Extended Value);
// Equal within Epsilon; Epsilon 0 picks a tolerance relative to the smaller
// magnitude (1E-15 for doubles, 1E-19 for extended, times 1000).
bool SameValue(double A, double B, double Epsilon = 0);
bool SameValue(Extended A, Extended B, Extended Epsilon = 0);
bool IsZero(double Value, double Epsilon = 0);

// --- The 10-byte extended layout --------------------------------------------------
// 64-bit mantissa with explicit integer bit, 15-bit exponent, sign: little-endian.
using TExtended80Rec = std::array<Byte, 10>;
TExtended80Rec ExtendedToBytes(Extended Value);
Extended BytesToExtended(const TExtended80Rec& Bytes);
Extended BytesToExtended(const Byte* Bytes); // reads exactly 10 bytes
