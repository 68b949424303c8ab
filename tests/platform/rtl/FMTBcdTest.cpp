#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class BcdTest : public NeutralLocaleTest {
protected:
  static String Sum(const String& A, const String& B) {
    return BcdToStr(StrToBcd(A) + StrToBcd(B));
  }
  static String Difference(const String& A, const String& B) {
    return BcdToStr(StrToBcd(A) - StrToBcd(B));
  }
  static String Product(const String& A, const String& B) {
    TBcd Result;
    BcdMultiply(StrToBcd(A), StrToBcd(B), Result);
    return BcdToStr(Result);
  }
  static String Quotient(const String& A, const String& B) {
    TBcd Result;
    BcdDivide(StrToBcd(A), StrToBcd(B), Result);
    return BcdToStr(Result);
  }
};

TEST_F(BcdTest, BadTextRaisesWithTheText) {
  const String Bad[] = {"",   "  ",  "abc",   "1.2.3", "--1", "1,5", "-",    ".",
                        "1e", "1e+", "1e--5", "1x",    "+-1", "1 2", "0x10", "1e5.5"};
  for (const String& Text : Bad) {
    TBcd Bcd = IntegerToBcd(7);
    EXPECT_FALSE(TryStrToBcd(Text, Bcd)) << '"' << Text << '"';
    EXPECT_EQ(BcdToStr(Bcd), "7");
    try {
      StrToBcd(Text);
      ADD_FAILURE() << '"' << Text << '"';
    } catch (const EBcdException& E) {
      EXPECT_EQ(E.Message(), Text + " is not a valid BCD value");
    }
  }
}

TEST_F(BcdTest, MoreThanSixtyFourIntegerDigitsOverflow) {
  const String TooLong(65, '9');
  try {
    StrToBcd(TooLong);
    FAIL();
  } catch (const EBcdOverflowException& E) {
    EXPECT_EQ(E.Message(), "BCD overflow");
  }
  EXPECT_THROW(StrToBcd("1e70"), EBcdOverflowException);
  EXPECT_THROW(StrToBcd(String(64, '9')) + StrToBcd("1"), EBcdOverflowException);
  // Fraction digits beyond 64 are rounded away instead.
  EXPECT_EQ(BcdToStr(StrToBcd(String(60, '1') + ".123456789")), String(60, '1') + ".1235");
  EXPECT_EQ(BcdToStr(StrToBcd("0e200")), "0");
}

TEST_F(BcdTest, TextFollowsTheSettingsAndAcceptsExponents) {
  TFormatSettings Comma = DefaultFormatSettings();
  Comma.DecimalSeparator = ',';
  EXPECT_EQ(BcdToStr(StrToBcd("-1,25", Comma), Comma), "-1,25");
  TBcd Bcd;
  EXPECT_FALSE(TryStrToBcd("1.25", Bcd, Comma));
  const std::pair<String, String> Cases[] = {
      {"1.5e3", "1500"}, {"25E-6", "0.000025"}, {" -3 ", "-3"}, {"1e+2", "100"}, {"-0.0", "0"}};
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(BcdToStr(StrToBcd(Text)), Expected) << Text;
}

TEST_F(BcdTest, ExactArithmetic) {
  EXPECT_EQ(Sum("0.1", "0.2"), "0.3");
  EXPECT_EQ(Sum("-5.25", "5.25"), "0");
  EXPECT_EQ(Sum("999999999999999999999999999999", "0.000000000000000000000000000001"),
            "999999999999999999999999999999.000000000000000000000000000001");
  EXPECT_EQ(Difference("1.5", "2.25"), "-0.75");
  EXPECT_EQ(Difference("-1", "-1.001"), "0.001");
  EXPECT_EQ(BcdToStr(-StrToBcd("2.5")), "-2.5");
  EXPECT_EQ(Product("1.5", "-2.25"), "-3.375");
  EXPECT_EQ(Product("123456789012345678901234567890", "1000000000000000000000000000000"),
            "123456789012345678901234567890" + String(30, '0'));
  EXPECT_EQ(Product("-0.5", "0"), "0");
  EXPECT_EQ(Quotient("10", "4"), "2.5");
  EXPECT_EQ(Quotient("1", "3"), "0." + String(63, '3'));
  EXPECT_EQ(Quotient("2", "3"), "0." + String(62, '6') + "7");
  EXPECT_EQ(Quotient("-7.5", "0.25"), "-30");
  EXPECT_EQ(Quotient("1000000", "0.001"), "1000000000");
  EXPECT_THROW(Quotient("1", "0"), EZeroDivide);
}

TEST_F(BcdTest, NormalizePadsRoundsAndRefusesOverflow) {
  TBcd Out;
  ASSERT_TRUE(NormalizeBcd(StrToBcd("-1.235"), Out, 10, 2));
  EXPECT_EQ(Out.Precision, 10);
  EXPECT_EQ(Out.SignSpecialPlaces, 0x82);
  EXPECT_EQ(BcdToStr(Out), "-1.24");
  ASSERT_TRUE(NormalizeBcd(StrToBcd("1.5"), Out, 6, 4));
  EXPECT_EQ(BcdToStr(Out), "1.5000");
  EXPECT_EQ(BcdScale(Out), 4);
  EXPECT_EQ(BcdPrecision(Out), 5);
  const TBcd Before = Out;
  EXPECT_FALSE(NormalizeBcd(StrToBcd("123.5"), Out, 3, 1));
  EXPECT_EQ(BcdCompare(Out, Before), 0);
  EXPECT_FALSE(NormalizeBcd(StrToBcd("1"), Out, 65, 0));
  EXPECT_EQ(BcdCompare(Out, StrToBcd("1.5")), 0); // trailing zeros do not count
}

TEST_F(BcdTest, CorruptRecordsRaise) {
  TBcd Bad = StrToBcd("12");
  Bad.Fraction[0] = 0x1A;
  EXPECT_THROW(BcdToStr(Bad), EBcdException);
  TBcd TooLong = StrToBcd("1");
  TooLong.Precision = 65;
  EXPECT_THROW(BcdCompare(TooLong, TooLong), EBcdException);
  TBcd Places = StrToBcd("1");
  Places.SignSpecialPlaces = 2; // more places than digits
  EXPECT_THROW(BcdToDouble(Places), EBcdException);
}

TEST_F(BcdTest, NumberConversions) {
  EXPECT_EQ(BcdToStr(DoubleToBcd(1.0 / 3)), "0.333333333333333");
  EXPECT_EQ(BcdToStr(DoubleToBcd(-2.5e-5)), "-0.000025");
  EXPECT_EQ(BcdToStr(DoubleToBcd(1e20)), "100000000000000000000");
  EXPECT_EQ(BcdToStr(DoubleToBcd(0)), "0");
  EXPECT_THROW(DoubleToBcd(std::numeric_limits<double>::quiet_NaN()), EBcdException);
  EXPECT_THROW(DoubleToBcd(1e300), EBcdOverflowException);
  EXPECT_EQ(BcdToDouble(StrToBcd("0.1")), 0.1);
  EXPECT_EQ(BcdToDouble(StrToBcd("-123456789.987654321")), -123456789.987654321);
  EXPECT_EQ(BcdToStr(Int64ToBcd(std::numeric_limits<Int64>::min())), "-9223372036854775808");
  EXPECT_EQ(BcdToInt64(StrToBcd("-2.5")), -3);
  EXPECT_EQ(BcdToInt64(StrToBcd("-2.5"), true), -2);
  EXPECT_EQ(BcdToInt64(StrToBcd("0.4")), 0);
  EXPECT_THROW(BcdToInt64(StrToBcd("9223372036854775808")), EBcdOverflowException);
  EXPECT_EQ(BcdToCurrency(StrToBcd("-12.34567")).Scaled, -123457);
  EXPECT_THROW(BcdToCurrency(StrToBcd("1e15")), EBcdOverflowException);
}

TEST_F(BcdTest, CurrToBcdChecksPrecisionAndDecimals) {
  TBcd Bcd = IntegerToBcd(9);
  EXPECT_TRUE(CurrToBCD(Currency::FromScaled(12345), Bcd, 10, 2)); // 1.2345 -> 1.23
  EXPECT_EQ(BcdToStr(Bcd), "1.23");
  EXPECT_TRUE(CurrToBCD(Currency::FromScaled(-12350), Bcd, 10, 2));
  EXPECT_EQ(BcdToStr(Bcd), "-1.24");
  EXPECT_FALSE(CurrToBCD(Currency::FromScaled(1230000), Bcd, 4, 2)); // 123.00 needs 5 digits
  EXPECT_EQ(BcdToStr(Bcd), "-1.24");
  EXPECT_FALSE(CurrToBCD(Currency::FromScaled(1), Bcd, 2, 3));
  EXPECT_EQ(BcdToStr(CurrencyToBcd(Currency::FromScaled(50000))), "5.0000");
}

TEST_F(BcdTest, FormattedText) {
  const TBcd Value = StrToBcd("1234.5678");
  EXPECT_EQ(BcdToStrF(Value, ffFixed, 15, 2), "1234.57");
  EXPECT_EQ(BcdToStrF(StrToBcd("-1234.565"), ffFixed, 15, 2), "-1234.57");
  EXPECT_EQ(BcdToStrF(Value, ffNumber, 15, 2), "1,234.57");
  EXPECT_EQ(BcdToStrF(StrToBcd("-999999.995"), ffNumber, 15, 2), "-1,000,000.00");
  EXPECT_EQ(BcdToStrF(StrToBcd("123"), ffNumber, 15, 0), "123");
  EXPECT_EQ(BcdToStrF(Value, ffGeneral, 15, 0), "1234.5678");
  EXPECT_EQ(BcdToStrF(Value, ffCurrency, 15, 2), "$1,234.57");
  // Exact beyond what a double holds.
  const String Wide = "12345678901234567890.125";
  EXPECT_EQ(BcdToStrF(StrToBcd(Wide), ffFixed, 30, 2), "12345678901234567890.13");
  TFormatSettings German = DefaultFormatSettings();
  German.DecimalSeparator = ',';
  German.ThousandSeparator = ".";
  EXPECT_EQ(BcdToStrF(Value, ffNumber, 15, 1, German), "1.234,6");
}

TEST(BcdLayout, ThirtyFourBytes) {
  EXPECT_EQ(sizeof(TBcd), 34u);
  const TBcd Bcd = StrToBcd("-0.05");
  EXPECT_EQ(Bcd.Precision, 2);
  EXPECT_EQ(Bcd.SignSpecialPlaces, 0x82);
  EXPECT_EQ(Bcd.Fraction[0], 0x05);
  EXPECT_TRUE(IsBcdNegative(Bcd));
  EXPECT_FALSE(IsBcdZero(Bcd));
  EXPECT_TRUE(IsBcdZero(NullBcd()));
}

} // namespace
