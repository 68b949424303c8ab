// PCRE2 as an independent oracle: on random patterns of the syntax both
// share (literals, classes, sets, groups, alternation, one quantifier per
// atom, counts) and random texts, whole-text acceptance must agree.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <gtest/gtest.h>

#include <random>

#include "editors/framework/gwRegExpr.h"
#include "platform/rtl/StrUtils.h"

namespace {

class Pcre {
public:
  explicit Pcre(const String& Pattern, bool Caseless = false) {
    int Code = 0;
    PCRE2_SIZE Offset = 0;
    const uint32_t Options = PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_UTF | PCRE2_DOTALL |
                             (Caseless ? PCRE2_CASELESS : 0);
    FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern.c_str()), Pattern.size(), Options,
                          &Code, &Offset, nullptr);
    FMatch = FCode ? pcre2_match_data_create_from_pattern(FCode, nullptr) : nullptr;
  }
  ~Pcre() {
    pcre2_match_data_free(FMatch);
    pcre2_code_free(FCode);
  }
  bool Valid() const { return FCode != nullptr; }
  bool WholeMatch(const String& Text) const {
    return pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(Text.c_str()), Text.size(), 0, 0, FMatch,
                       nullptr) >= 0;
  }

private:
  pcre2_code* FCode = nullptr;
  pcre2_match_data* FMatch = nullptr;
};

bool EngineWholeMatch(TgwRegExpr& Expr, const String& Text) {
  Expr.Restart();
  for (size_t I = 0; I < Text.size(); I += Utf8CharLength(Text, I)) {
    char32_t Ch = Utf8DecodeChar(Text, I);
    if (!Expr.StepChar(Ch)) return false;
  }
  return Expr.IsAccepting();
}

// Random patterns over a small alphabet, so that texts hit them often. The
// caseless kind writes its literals in upper case and its texts stay in lower
// case: ranges, case-sensitive here and caseless in the oracle, then agree.
class TPatternMaker {
public:
  TPatternMaker(unsigned Seed, bool Caseless = false) : FRandom(Seed), FCaseless(Caseless) {}

  String Alternatives(int Depth) {
    String Result = Sequence(Depth);
    while (Pick(4) == 0)
      Result += "|" + Sequence(Depth);
    return Result;
  }

  String Text() {
    static const char* const Chars[] = {"a", "b", "c", "0", "5", "9", "ж", "x"};
    String Result;
    const int Length = Pick(9);
    for (int I = 0; I < Length; ++I)
      Result += Chars[Pick(std::size(Chars))];
    return Result;
  }

private:
  int Pick(size_t N) { return static_cast<int>(FRandom() % N); }

  String Sequence(int Depth) {
    String Result;
    const int Length = 1 + Pick(4);
    for (int I = 0; I < Length; ++I)
      Result += Atom(Depth) + Quantifier();
    return Result;
  }

  String Atom(int Depth) {
    static const char* const Simple[] = {"a", "b",    "c",    "ж",      "\\d",   "\\w",  "\\W",
                                         ".", "[ab]", "[^a]", "[a-c0]", "[0-5]", "[жx]", "x"};
    static const char* const Upper[] = {"A", "B",    "C",    "Ж",      "\\d",   "\\w",  "\\W",
                                        ".", "[AB]", "[^A]", "[a-c0]", "[0-5]", "[Жx]", "X"};
    static_assert(std::size(Simple) == std::size(Upper));
    if (Depth < 3 && Pick(4) == 0) return "(" + Alternatives(Depth + 1) + ")";
    return (FCaseless ? Upper : Simple)[Pick(std::size(Simple))];
  }

  String Quantifier() {
    static const char* const Quantifiers[] = {"", "", "", "?", "*", "+", "{2}", "{0,2}", "{1,}"};
    return Quantifiers[Pick(std::size(Quantifiers))];
  }

  std::mt19937 FRandom;
  bool FCaseless;
};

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
