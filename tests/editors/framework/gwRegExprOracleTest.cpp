// PCRE2 as an independent oracle: on random patterns of the syntax both
// share (literals, classes, sets, groups, alternation, one quantifier per
// atom, counts) and random texts, whole-text acceptance must agree.

#include <gtest/gtest.h>

#include "editors/framework/gwRegExpr.h"
#include "gwRegExprOracleSupport.h"
#include "platform/rtl/StrUtils.h"

namespace {

using gw_regexpr_oracle::Pcre;
using gw_regexpr_oracle::TPatternMaker;

bool EngineWholeMatch(TgwRegExpr& Expr, const String& Text) {
  Expr.Restart();
  for (size_t I = 0; I < Text.size(); I += Utf8CharLength(Text, I)) {
    char32_t Ch = Utf8DecodeChar(Text, I);
    if (!Expr.StepChar(Ch)) return false;
  }
  return Expr.IsAccepting();
}

void CompareWithPcre(bool Caseless, unsigned Seed) {
  TPatternMaker Maker(Seed, Caseless);
  int Compared = 0;
  int Accepted = 0;
  for (int Round = 0; Round < 1500; ++Round) {
    const String Pattern = Maker.Alternatives(0);
    TgwRegExpr Expr;
    Expr.SetCaseInsensitive(Caseless);
    try {
      Expr.Compile(Pattern);
    } catch (const EgwRegExprError&) {
      continue; // refused on purpose, e.g. a star on what may be empty
    }
    Pcre Oracle(Pattern, Caseless);
    ASSERT_TRUE(Oracle.Valid()) << Pattern;
    for (int I = 0; I < 30; ++I) {
      const String Text = Maker.Text();
      const bool Expected = Oracle.WholeMatch(Text);
      ASSERT_EQ(EngineWholeMatch(Expr, Text), Expected) << Pattern << " / " << Text;
      ++Compared;
      Accepted += Expected;
    }
  }
  // Enough of both answers for the comparison to mean something.
  EXPECT_GT(Compared, 20000);
  EXPECT_GT(Accepted, 2000);
}

} // namespace

TEST(RegExprOracle, AgreesWithPcreOnWholeTextAcceptance) {
  CompareWithPcre(false, 31337);
}

TEST(RegExprOracle, AgreesWithPcreWhenCaseInsensitive) {
  CompareWithPcre(true, 4242);
}
