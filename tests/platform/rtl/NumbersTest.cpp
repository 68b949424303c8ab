#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

namespace {

Currency Curr(Int64 Scaled) {
  return Currency::FromScaled(Scaled);
}

constexpr Int64 Int64Max = std::numeric_limits<Int64>::max();
constexpr Int64 Int64Min = std::numeric_limits<Int64>::min();

TEST(CurrencyArithmetic, ProductsAndQuotientsRoundHalvesToEven) {
  struct TCase {
    Int64 A, B, Product, Quotient;
  };
  const TCase Cases[] = {
      {15000, 20000, 30000, 7500},     // 1.5 * 2 = 3, 1.5 / 2 = 0.75
      {1, 5000, 0, 2},                 // 0.00005 -> 0;  0.0001 / 0.5 = 0.0002
      {3, 5000, 2, 6},                 // 0.00015 -> 0.0002
      {10000, 30000, 10000 * 3, 3333}, // 1 / 3 = 0.3333
      {20000, 30000, 60000, 6667},     // 2 / 3 = 0.6667
      {-20000, 30000, -60000, -6667},
      {20000, -30000, -60000, -6667},
      {5, 5000, 2, 10}, // 0.00025 -> 0.0002
      {-5, 5000, -2, -10},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.A) + " op " + std::to_string(C.B));
    EXPECT_EQ((Curr(C.A) * Curr(C.B)).Scaled, C.Product);
    EXPECT_EQ((Curr(C.A) / Curr(C.B)).Scaled, C.Quotient);
  }
  // Products need more than 64 bits on the way.
  EXPECT_EQ((Curr(Int64Max) * Curr(10000)).Scaled, Int64Max);
  EXPECT_EQ((Curr(Int64Max) / Curr(Int64Max)).Scaled, 10000);
}

TEST(CurrencyArithmetic, OverflowAndDivisionByZeroRaise) {
  EXPECT_THROW(Curr(Int64Max) + Curr(1), EOverflow);
  EXPECT_THROW(Curr(Int64Min) - Curr(1), EOverflow);
  EXPECT_THROW(-Curr(Int64Min), EOverflow);
  EXPECT_THROW(Curr(Int64Max) * Curr(20000), EOverflow);
  EXPECT_THROW(Curr(Int64Max) / Curr(5000), EOverflow);
  try {
    Curr(10000) / Curr(0);
    FAIL();
  } catch (const EZeroDivide& E) {
    EXPECT_EQ(E.Message(), "Floating point division by zero");
  }
  Currency Sum = Curr(10000);
  Sum += Curr(5000);
  Sum -= Curr(1);
  EXPECT_EQ(Sum.Scaled, 14999);
}

TEST(CurrencyConversion, ScalesInThePrecisionOfTheSource) {
  // 922337203685477 * 10000 is exact in extended but not in double.
  EXPECT_EQ(DoubleToCurr(922337203685477.0).Scaled, 9223372036854769664);
  EXPECT_EQ(DoubleToCurr(922337203685477.0L).Scaled, 9223372036854770000);
  EXPECT_EQ(DoubleToCurr(0.00015).Scaled, 1); // 1.4999999999999998 after scaling
  EXPECT_EQ(DoubleToCurr(-2.5e-4).Scaled, -2);
  EXPECT_EQ(CurrToDouble(Curr(-12345)), -1.2345);
  EXPECT_EQ(CurrToExtended(Curr(Int64Max)), 922337203685477.5807L);
}

TEST(CurrencyConversion, OutOfRangeRaisesInvalidOp) {
  const double Bad[] = {1e15, -1e15, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL};
  for (double Value : Bad) {
    Currency Result = Curr(7);
    EXPECT_FALSE(TryDoubleToCurr(Value, Result)) << Value;
    EXPECT_EQ(Result.Scaled, 7);
    try {
      DoubleToCurr(Value);
      ADD_FAILURE() << Value;
    } catch (const EInvalidOp& E) {
      EXPECT_EQ(E.Message(), "Invalid floating point operation");
    }
  }
  EXPECT_EQ(IntToCurr(-922337203685477).Scaled, -9223372036854770000);
  EXPECT_THROW(IntToCurr(922337203685478), EOverflow);
}

TEST(Rounding, CurrencyRoundsHalvesToEvenAndTruncatesTowardZero) {
  struct TCase {
    Int64 Scaled, Rounded, Truncated;
  };
  const TCase Cases[] = {{25000, 2, 2},    {35000, 4, 3},
                         {-25000, -2, -2}, {-35000, -4, -3},
                         {25001, 3, 2},    {-24999, -2, -2},
                         {9999, 1, 0},     {Int64Min, -922337203685478, -922337203685477}};
  for (const TCase& C : Cases) {
    EXPECT_EQ(Round(Curr(C.Scaled)), C.Rounded) << C.Scaled;
    EXPECT_EQ(Trunc(Curr(C.Scaled)), C.Truncated) << C.Scaled;
  }
}

TEST(Rounding, NonFiniteAndOutOfRangeRaiseInvalidOp) {
  const Extended Bad[] = {std::numeric_limits<Extended>::quiet_NaN(), HUGE_VALL, -HUGE_VALL,
                          9223372036854775808.0L, -9223372036854775810.0L};
  for (Extended Value : Bad) {
    EXPECT_THROW(Round(Value), EInvalidOp);
    EXPECT_THROW(Trunc(Value), EInvalidOp);
  }
  EXPECT_EQ(Round(-9223372036854775808.0L), Int64Min);
  EXPECT_EQ(Round(9223372036854775807.0L), Int64Max);
  EXPECT_EQ(Trunc(-9223372036854775807.5L), -9223372036854775807);
}

TEST(Rounding, FracAndIntKeepTheSign) {
  EXPECT_EQ(Frac(-1.25L), -0.25L);
  EXPECT_EQ(Frac(3.75L), 0.75L);
  EXPECT_EQ(Int(-1.75L), -1.0L);
  EXPECT_EQ(Int(1e30L), 1e30L);
}

TEST(Rounding, RoundToAndSimpleRoundTo) {
  struct TCase {
    Extended Value;
    Integer Digit;
    Extended Even, AwayFromZero;
  };
  const TCase Cases[] = {
      {2.5L, 0, 2, 3},
      {-2.5L, 0, -2, -3},
      {1250, 2, 1200, 1300},
      {1350, 2, 1400, 1400},
      {-1250, 2, -1200, -1300},
      {0.125L, -2, 0.12L, 0.13L},
      {0.375L, -2, 0.38L, 0.38L},
      {1234.5678L, -3, 1234.568L, 1234.568L},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(C.Value)) + " @ " + std::to_string(C.Digit));
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundTo(C.Value, C.Digit)), static_cast<double>(C.Even));
    EXPECT_DOUBLE_EQ(static_cast<double>(SimpleRoundTo(C.Value, C.Digit)),
                     static_cast<double>(C.AwayFromZero));
  }
  EXPECT_DOUBLE_EQ(static_cast<double>(SimpleRoundTo(2.345L)), 2.35); // two decimals by default
}

TEST(MulDivTest, RoundsHalvesAwayFromZeroAndAnswersMinusOneOnFailure) {
  constexpr Integer IntMax = std::numeric_limits<Integer>::max();
  constexpr Integer IntMin = std::numeric_limits<Integer>::min();
  struct TCase {
    Integer Number, Numerator, Denominator, Result;
  };
  const TCase Cases[] = {
      {1, 1, 2, 1},
      {-1, 1, 2, -1},
      {3, 1, 2, 2},
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {5, 1, -2, -3},
      {-5, -1, -2, -3},
      {7, 3, 4, 5},
      {-7, 3, 4, -5},
      {10, 20, 0, -1},
      {0, 5, 0, -1},
      {96, 120, 96, 120},
      {IntMax, 2, 1, -1},
      {IntMax, IntMax, IntMax, IntMax},
      {IntMin, 1, 1, IntMin},
      {IntMin, -1, 1, -1}, // 2^31 does not fit
      {IntMin, IntMin, IntMin, IntMin},
      {14, 96, 72, 19},
      {8, 5, 4, 10},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(MulDiv(C.Number, C.Numerator, C.Denominator), C.Result)
        << C.Number << " * " << C.Numerator << " / " << C.Denominator;
}

TEST(Comparisons, SignMinMaxAcrossTypes) {
  EXPECT_EQ(Sign(-3), -1);
  EXPECT_EQ(Sign(0.0), 0);
  EXPECT_EQ(Sign(2.5L), 1);
  EXPECT_EQ(Min(3, Int64(-5)), Int64(-5));
  EXPECT_EQ(Max(2, 2.5), 2.5);
  static_assert(std::is_same_v<decltype(Min(1, 2.0)), double>);
  EXPECT_TRUE(IsNan(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(IsNan(HUGE_VAL));
  EXPECT_TRUE(IsInfinite(-HUGE_VAL));
  EXPECT_FALSE(IsInfinite(1e308));
}

TEST(Comparisons, SameValueUsesARelativeToleranceByDefault) {
  EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
  EXPECT_TRUE(SameValue(1e20, 1e20 + 1e7));
  EXPECT_FALSE(SameValue(1e20, 1.0001e20));
  EXPECT_FALSE(SameValue(1.0, 1.0 + 1e-11));
  EXPECT_TRUE(SameValue(1.0, 1.1, 0.2));
  EXPECT_TRUE(SameValue(1.0L, 1.0L + 1e-17L));
  EXPECT_FALSE(SameValue(1.0L, 1.0L + 1e-15L));
  EXPECT_TRUE(IsZero(1e-13));
  EXPECT_FALSE(IsZero(1e-11));
  EXPECT_TRUE(IsZero(0.05, 0.1));
}

TEST(ExtendedLayout, NanSurvivesTheTenBytes) {
  const Byte QuietNan[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  EXPECT_TRUE(std::isnan(BytesToExtended(QuietNan)));
  const TExtended80Rec Bytes = ExtendedToBytes(BytesToExtended(QuietNan));
  EXPECT_TRUE(std::equal(Bytes.begin(), Bytes.end(), QuietNan));
  // The sign of zero is kept.
  EXPECT_EQ(ExtendedToBytes(-0.0L)[9], 0x80);
}

} // namespace
