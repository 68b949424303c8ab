// The fast paths of float and date texts against the texts the library wrote
// before them (tests/support/rtl/ReferenceTexts), over millions of values.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/ReferenceTexts.h"

namespace {

TFormatSettings SettingsWithSeparator(char DecimalSeparator) {
  TFormatSettings S = DefaultFormatSettings();
  S.DecimalSeparator = DecimalSeparator;
  return S;
}

// Significant digits of the shortest text that reads back as V.
int ShortestDigitCount(double V) {
  char Buffer[32];
  const char* End =
      std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(V), std::chars_format::scientific)
          .ptr;
  int Count = 0;
  for (const char* C = Buffer; C < End && *C != 'e'; ++C)
    Count += *C >= '0' && *C <= '9';
  return Count;
}

// The values where a shortcut would slip: zeros, denormals, the normal
// limit, powers of ten and two with their neighbours, halves at the 15th and
// 16th digit, digit counts 1 to 17 at every scale, and no numbers at all.
std::vector<double> EdgeDoubles() {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  std::vector<double> V = {0.0,
                           -0.0,
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN(),
                           Inf,
                           -Inf,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::nextafter(std::numeric_limits<double>::min(), 0.0),
                           std::nextafter(std::numeric_limits<double>::min(), 1.0),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::epsilon(),
                           0.1,
                           1.0 / 3,
                           2.0 / 3,
                           123456789012345.0,
                           1234567890123456.0,
                           12345678901234567.0,
                           999999999999999.0,
                           9999999999999999.0,
                           0.999999999999999,
                           0.9999999999999999,
                           99999.99999999999};
  for (int E = -324; E <= 308; ++E) {
    const double P = std::strtod(("1e" + std::to_string(E)).c_str(), nullptr);
    V.insert(V.end(), {P, std::nextafter(P, 0.0), std::nextafter(P, Inf), 5 * P, 9.5 * P});
  }
  for (int E = -1074; E <= 1023; ++E)
    V.push_back(std::ldexp(1.0, E));
  std::mt19937_64 Random(15);
  for (int I = 0; I < 20000; ++I) {
    // A 15-digit mantissa followed by a 5 (a tie at the 15th digit once
    // read), and the same with 17 digits, at scales from 1e-20 to 1e20.
    const auto Mantissa = std::to_string(100000000000000 + Random() % 900000000000000);
    const auto Exponent = std::to_string(static_cast<int>(Random() % 41) - 20);
    V.push_back(std::strtod((Mantissa + "5e" + Exponent).c_str(), nullptr));
    V.push_back(std::strtod((Mantissa + "49e" + Exponent).c_str(), nullptr));
    V.push_back(std::strtod((Mantissa + "51e" + Exponent).c_str(), nullptr));
  }
  for (std::size_t I = 0, N = V.size(); I < N; ++I)
    V.push_back(-V[I]);
  return V;
}

// Random values of every kind: bit patterns (all exponents, denormals, NaNs),
// decimals of 1 to 17 digits at every scale, and grid-like money amounts.
std::vector<double> RandomDoubles(std::size_t Count) {
  std::mt19937_64 Random(61);
  std::vector<double> V;
  V.reserve(Count);
  while (V.size() < Count) {
    switch (Random() % 3) {
    case 0:
      V.push_back(std::bit_cast<double>(Random()));
      break;
    case 1: {
      const int Digits = 1 + static_cast<int>(Random() % 17);
      std::uint64_t Mantissa = Random() % 100000000000000000u;
      Mantissa %= static_cast<std::uint64_t>(std::pow(10.0, Digits));
      // Half of them where grids show values, half anywhere.
      const int Scale = Random() % 2 ? static_cast<int>(Random() % 70) - 25
                                     : static_cast<int>(Random() % 640) - 330;
      const auto Exponent = std::to_string(Scale);
      V.push_back(std::strtod((std::to_string(Mantissa) + "e" + Exponent).c_str(), nullptr));
      break;
    }
    default:
      V.push_back(static_cast<double>(static_cast<std::int64_t>(Random() % 20000001) - 10000000) /
                  100);
      break;
    }
  }
  return V;
}

void ExpectFloatTextsAsBefore(const std::vector<double>& Values) {
  const TFormatSettings Dot = SettingsWithSeparator('.'), Comma = SettingsWithSeparator(',');
  for (std::size_t I = 0; I < Values.size(); ++I) {
    const TFormatSettings& S = I % 4 == 3 ? Comma : Dot;
    ASSERT_EQ(FloatToStr(Values[I], S), ReferenceGeneralFloatText(Values[I], 15, 0, S))
        << std::bit_cast<std::uint64_t>(Values[I]);
  }
}

TEST(FloatTexts, EdgeValuesReadAsBefore) {
  const auto Values = EdgeDoubles();
  ExpectFloatTextsAsBefore(Values);
  // The general format's other precisions (the shortcut serves up to 15,
  // beyond the clamps too) and exponent widths.
  const TFormatSettings S = SettingsWithSeparator('.');
  for (std::size_t I = 0; I < Values.size(); ++I)
    for (const Integer Precision : {0, 2, 7, 14, 15, 16, 18, 19}) {
      const Integer Digits = static_cast<Integer>(I % 6);
      ASSERT_EQ(FloatToStrF(Values[I], ffGeneral, Precision, Digits, S),
                ReferenceGeneralFloatText(Values[I], Precision, Digits, S))
          << Values[I] << " " << Precision;
    }
}

TEST(FloatTexts, MillionsOfRandomValuesReadAsBefore) {
  const auto Values = RandomDoubles(2'000'000);
  // Both ways are well represented: shortest texts of up to 15 digits take
  // the shortcut, longer ones round the 18 digits.
  std::size_t Short = 0;
  for (const double V : Values)
    Short += std::isfinite(V) && ShortestDigitCount(V) <= 15;
  EXPECT_GT(Short, Values.size() / 3);
  EXPECT_LT(Short, Values.size() * 9 / 10);
  ExpectFloatTextsAsBefore(Values);
}

TEST(FloatTexts, ExtendedValuesThatAreNoDoublesReadAsBefore) {
  const TFormatSettings S = SettingsWithSeparator('.');
  for (const Extended V : {1.0L / 3, -2.0L / 3, 0.1L, 1e-4000L, 1e4000L, 123456789012345.5L,
                           std::numeric_limits<Extended>::denorm_min()})
    for (const Integer Precision : {2, 7, 15, 18})
      EXPECT_EQ(FloatToStrF(V, ffGeneral, Precision, 0, S),
                ReferenceGeneralFloatText(V, Precision, 0, S));
}

} // namespace
