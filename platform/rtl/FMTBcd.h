#pragma once
// Binary-coded decimals in the platform's 34-byte record: up to 64 digits,
// two per byte, most significant first.

#include "platform/rtl/Types.h"

struct TFormatSettings;
enum TFloatFormat : Byte; // Format.h

struct TBcd {
  Byte Precision = 0;         // number of digits held, 1..64
  Byte SignSpecialPlaces = 0; // bit 7: negative; bit 6: special; bits 0..5: decimal places
  Byte Fraction[32] = {};     // digit i in byte i / 2, high nibble for even i
};
static_assert(sizeof(TBcd) == 34);

inline constexpr Integer MaxFMTBcdFractionSize = 64;

// Raw field access.
// Digits before the point (leading zeros dropped) plus the decimal places.
Integer BcdPrecision(const TBcd& Bcd);
Integer BcdScale(const TBcd& Bcd);
bool IsBcdNegative(const TBcd& Bcd);
bool IsBcdZero(const TBcd& Bcd);
const TBcd& NullBcd(); // precision 0: the value zero

// Text uses the decimal separator of the settings (the global FormatSettings
// when none is given). StrToBcd takes an optional sign, digits with one
// separator and an optional exponent, blanks around; it drops leading zeros
// and trailing fraction zeros, rounds fraction digits beyond 64 digits away,
// and raises EBcdException "%s is not a valid BCD value" on bad text and
// EBcdOverflowException "BCD overflow" for more than 64 integer digits.
TBcd StrToBcd(const String& Text);
TBcd StrToBcd(const String& Text, const TFormatSettings& Settings);
bool TryStrToBcd(const String& Text, TBcd& Bcd);
bool TryStrToBcd(const String& Text, TBcd& Bcd, const TFormatSettings& Settings);
// No leading zeros; the fraction shows every place the record holds
// ("1.5000" after CurrToBCD); "0" for zero.
String BcdToStr(const TBcd& Bcd);
String BcdToStr(const TBcd& Bcd, const TFormatSettings& Settings);
// As FloatToStrF, exact for ffFixed and ffNumber (rounded half away from
// zero); values too wide for Precision and the other formats go through
// FloatToStrF / CurrToStrF.
String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits);
String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& Settings);

// -1, 0 or 1; trailing fraction zeros and the sign of zero do not count.
Integer BcdCompare(const TBcd& A, const TBcd& B);

// Currency: BCDToCurr answers false (Curr unchanged) when the value does not
// fit; extra decimals are rounded half away from zero.
bool BCDToCurr(const TBcd& Bcd, Currency& Curr);
Currency BcdToCurrency(const TBcd& Bcd); // raises EBcdOverflowException
bool CurrToBCD(Currency Curr, TBcd& Bcd, Integer Precision = 32, Integer Decimals = 4);
TBcd CurrencyToBcd(Currency Curr);

TBcd IntegerToBcd(Integer Value);
TBcd Int64ToBcd(Int64 Value);
Int64 BcdToInt64(const TBcd& Bcd, bool Truncate = false); // rounds unless Truncate
TBcd DoubleToBcd(double Value);                           // up to 18 significant digits
double BcdToDouble(const TBcd& Bcd);

// Exact sum and difference; EBcdOverflowException beyond 64 digits.
void BcdAdd(const TBcd& A, const TBcd& B, TBcd& Result);
void BcdSubtract(const TBcd& A, const TBcd& B, TBcd& Result);
TBcd operator+(const TBcd& A, const TBcd& B);
TBcd operator-(const TBcd& A, const TBcd& B);
TBcd operator-(const TBcd& A);
// Exact product; the least significant fraction digits are rounded (half away
// from zero) to fit 64 digits. EBcdOverflowException when the integer part does not fit.
void BcdMultiply(const TBcd& A, const TBcd& B, TBcd& Result);
// Quotient to as many fraction digits as fit; EZeroDivide for a zero divisor.
void BcdDivide(const TBcd& Dividend, const TBcd& Divisor, TBcd& Result);

// Rescales to Precision digits with Places decimals, rounding half away from
// zero. False when the integer part needs more than Precision - Places digits.
bool NormalizeBcd(const TBcd& In, TBcd& Out, Integer Precision, Integer Places);
