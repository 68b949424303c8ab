// The value helpers of the text kinds: character case, exponents and
// thousand separators in typed numbers. ICU groups the same digits as the
// oracle for the separator positions, under the en_US and ru_RU symbols.

#include <gtest/gtest.h>

#include <random>

#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>

#include "editors/framework/gwTextEdit.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

using gwTextEditValueHelpers = NeutralLocaleTest;

TEST_F(gwTextEditValueHelpers, GroupsDigitsBeforeTheDecimalSeparator) {
  struct Case {
    const char* Separator;
    char Decimal;
    const char* Text;
    const char* Grouped;
  };
  const Case Cases[] = {
      {",", '.', "12345", "12,345"},
      {",", '.', "-1234.5", "-1,234.5"},
      {",", '.', "123", "123"},
      {",", '.', "1234", "1,234"},
      {",", '.', " 12345E3 ", " 12,345E3 "},
      {",", '.', "1,2345", "12,345"},
      {",", '.', "\t-9876543.21e-7  ", "\t-9,876,543.21e-7  "},
      {",", '.', "abc1234", "abc1,234"},
      {",", '.', "", ""},
      {"\u00A0", ',', "1234567,5", "1\u00A0234\u00A0567,5"},
      {"\u00A0", ',', "12\u00A034567", "1\u00A0234\u00A0567"}, // misplaced, regrouped
      {"", '.', "1234567", "1234567"},                         // no separator: untouched
  };
  for (const Case& C : Cases) {
    FormatSettings.ThousandSeparator = C.Separator;
    FormatSettings.DecimalSeparator = C.Decimal;
    String S = C.Text;
    gwInsertThousandSeparators(S);
    EXPECT_EQ(S, C.Grouped) << C.Text;
  }
}

TEST_F(gwTextEditValueHelpers, NumberTextsAndExponents) {
  struct Case {
    const char* Text;
    bool Number;
  };
  for (const Case& C : {Case{"1,234.5", true}, Case{"", false}, Case{"12a", false},
                        Case{"-1,2,3", true}, Case{"1.5E3", true}, Case{",", false}})
    EXPECT_EQ(gwIsNumberText(C.Text), C.Number) << C.Text;

  String S = "1.5e-3", Exponent = "stale";
  gwSplitExponent(S, Exponent);
  EXPECT_EQ(S, "1.5");
  EXPECT_EQ(Exponent, "e-3");
  S = "42";
  gwSplitExponent(S, Exponent);
  EXPECT_EQ(S, "42");
  EXPECT_EQ(Exponent, "");

  S = "ёлка";
  gwApplyCharCase(S, ecUpperCase);
  EXPECT_EQ(S, "ЁЛКА");
  gwApplyCharCase(S, ecLowerCase);
  EXPECT_EQ(S, "ёлка");
  gwApplyCharCase(S, ecNormal);
  EXPECT_EQ(S, "ёлка");
}

namespace {

String ToUtf8(const icu::UnicodeString& S) {
  std::string Out;
  S.toUTF8String(Out);
  return Out;
}

// ICU's grouping of a run of digits, always in threes.
String IcuGrouped(const icu::Locale& Locale, const String& Digits) {
  UErrorCode Status = U_ZERO_ERROR;
  const auto Formatter =
      icu::number::NumberFormatter::withLocale(Locale).grouping(UNUM_GROUPING_ON_ALIGNED);
  const icu::UnicodeString Text =
      Formatter.formatDecimal(icu::StringPiece(Digits), Status).toString(Status);
  EXPECT_TRUE(U_SUCCESS(Status));
  return ToUtf8(Text);
}

} // namespace

TEST_F(gwTextEditValueHelpers, GroupingAgreesWithIcuOnRandomNumbers) {
  std::mt19937 Random(20261212);
  for (const char* Name : {"en_US", "ru_RU"}) {
    const icu::Locale Locale(Name);
    UErrorCode Status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols Symbols(Locale, Status);
    ASSERT_TRUE(U_SUCCESS(Status));
    const String Separator =
        ToUtf8(Symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    const String Decimal =
        ToUtf8(Symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    ASSERT_EQ(Decimal.size(), 1u) << Name;
    FormatSettings.ThousandSeparator = Separator;
    FormatSettings.DecimalSeparator = Decimal[0];
    auto Pick = [&](int Low, int High) {
      return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    for (int Round = 0; Round < 500; ++Round) {
      String Digits(1, static_cast<char>('1' + Pick(0, 8)));
      for (int I = Pick(0, 17); I > 0; --I)
        Digits += static_cast<char>('0' + Pick(0, 9));
      const String Lead(Pick(0, 2), ' '), Trail(Pick(0, 2), ' ');
      const String Sign = Pick(0, 2) == 0 ? "-" : Pick(0, 1) ? "+" : "";
      String Fraction;
      if (Pick(0, 1)) Fraction = Decimal + std::to_string(Pick(0, 99999));
      String Exponent;
      if (Pick(0, 3) == 0) Exponent = (Pick(0, 1) ? "E" : "e") + std::to_string(Pick(-30, 30));
      // Separators typed in wrong places are dropped first.
      String Typed = Digits;
      if (Pick(0, 2) == 0) Typed.insert(Pick(1, static_cast<int>(Typed.size())), Separator);
      String S = Lead + Sign + Typed + Fraction + Exponent + Trail;
      const String Input = S;
      gwInsertThousandSeparators(S);
      EXPECT_EQ(S, Lead + Sign + IcuGrouped(Locale, Digits) + Fraction + Exponent + Trail)
          << Name << " [" << Input << "]";
      EXPECT_TRUE(gwIsNumberText(Trim(S))) << Name << " [" << S << "]";
    }
  }
}
