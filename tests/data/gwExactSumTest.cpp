// The exact sum against Python's math.fsum (gwExactSumVectors.py): every
// order of the additions, and any additions undone by subtractions, round
// to the same correctly rounded double.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwExactSum.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

struct TSumCase {
  Double Expected;
  std::vector<Double> Values;
};

std::vector<TSumCase> LoadCases() {
  std::ifstream In(SourceTreePath("tests/data/gwExactSumVectors.txt"));
  std::vector<TSumCase> Cases;
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream Words(Line);
    std::string Word;
    TSumCase Case{};
    Words >> Word;
    Case.Expected = std::strtod(Word.c_str(), nullptr);
    while (Words >> Word)
      Case.Values.push_back(std::strtod(Word.c_str(), nullptr));
    Cases.push_back(std::move(Case));
  }
  return Cases;
}

Double SumOf(const std::vector<Double>& Values) {
  TgwExactSum Sum;
  for (const Double V : Values)
    Sum.Add(V);
  return Sum.Value();
}

// Equal as doubles, and of the same sign for zeros.
void ExpectSameDouble(Double Expected, Double Actual, size_t Case) {
  EXPECT_EQ(Expected, Actual) << "case " << Case << ": " << std::hexfloat << Expected << " against "
                              << Actual;
}

TEST(ExactSumTest, MatchesCorrectlyRoundedSumsInEveryOrder) {
  const std::vector<TSumCase> Cases = LoadCases();
  ASSERT_GT(Cases.size(), 50u);
  std::mt19937 Random(7);
  for (size_t C = 0; C < Cases.size(); ++C) {
    std::vector<Double> Values = Cases[C].Values;
    ExpectSameDouble(Cases[C].Expected, SumOf(Values), C);
    std::reverse(Values.begin(), Values.end());
    ExpectSameDouble(Cases[C].Expected, SumOf(Values), C);
    std::shuffle(Values.begin(), Values.end(), Random);
    ExpectSameDouble(Cases[C].Expected, SumOf(Values), C);
  }
}

// A sum that took extra values and gave them back equals the plain sum: what
// a summary relies on when it follows changed values by their difference.
TEST(ExactSumTest, SubtractingUndoesAddingExactly) {
  const std::vector<TSumCase> Cases = LoadCases();
  std::mt19937 Random(11);
  std::uniform_real_distribution<Double> Noise(-1e12, 1e12);
  for (size_t C = 0; C < Cases.size(); ++C) {
    TgwExactSum Sum;
    std::vector<Double> Extra;
    for (const Double V : Cases[C].Values) {
      Sum.Add(V);
      Extra.push_back(std::ldexp(Noise(Random), int(Random() % 200) - 100));
      Sum.Add(Extra.back());
    }
    TgwExactSum Copy = Sum;
    for (const Double E : Extra)
      Copy.Subtract(E);
    ExpectSameDouble(Cases[C].Expected, Copy.Value(), C);
  }
}

TEST(ExactSumTest, InfinitiesAndNaNsGiveWhatSequentialAdditionGives) {
  const Double Inf = std::numeric_limits<Double>::infinity();
  const Double NaN = std::numeric_limits<Double>::quiet_NaN();
  struct TCase {
    std::vector<Double> Values;
    Double Expected;
  } Cases[] = {
      {{}, 0.0},          {{1.0, Inf, 2.0}, Inf}, {{-Inf, 5.0}, -Inf},
      {{Inf, -Inf}, NaN}, {{1.0, NaN}, NaN},      {{Inf, NaN}, NaN},
  };
  for (const TCase& Case : Cases) {
    const Double Actual = SumOf(Case.Values);
    if (std::isnan(Case.Expected))
      EXPECT_TRUE(std::isnan(Actual));
    else
      EXPECT_EQ(Case.Expected, Actual);
  }
  // Infinities and NaNs taken back out leave the finite sum.
  TgwExactSum Sum;
  Sum.Add(1.5);
  Sum.Add(NaN);
  Sum.Add(-Inf);
  EXPECT_TRUE(std::isnan(Sum.Value()));
  Sum.Subtract(NaN);
  EXPECT_EQ(-Inf, Sum.Value());
  Sum.Subtract(-Inf);
  EXPECT_EQ(1.5, Sum.Value());
}

// Values spanning the whole range spill out of the inline limbs; copies keep
// them.
TEST(ExactSumTest, WideRangesAndCopies) {
  TgwExactSum Sum;
  Sum.Add(0x1p900);
  Sum.Add(0x1p-1000);
  Sum.Add(-0x1p900);
  TgwExactSum Copy(Sum);
  TgwExactSum Assigned;
  Assigned = Sum;
  EXPECT_EQ(0x1p-1000, Sum.Value());
  EXPECT_EQ(0x1p-1000, Copy.Value());
  EXPECT_EQ(0x1p-1000, Assigned.Value());
  Copy.Add(1.0);
  EXPECT_EQ(0x1p-1000, Sum.Value());
  EXPECT_EQ(1.0, Copy.Value());
  Sum.Clear();
  EXPECT_EQ(0.0, Sum.Value());
}

} // namespace
