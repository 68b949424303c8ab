// Rows of tabs: the exact sums of powers of two, the balancing examples, and
// the control's rows against the exact Python oracle (tests/oracles/tab_rows.py)
// on random lengths, intervals and row lengths up to 4000 pixels, those
// where weights in double precision give other rows included.

#include <fstream>
#include <sstream>

#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCRows.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

TgwPCPowerSum SumOf(std::initializer_list<Integer> Exponents) {
  TgwPCPowerSum Sum;
  for (Integer E : Exponents)
    Sum.Add(E);
  return Sum;
}

TEST(gwPCPowerSum, ComparesExactlyBeyondDoublePrecision) {
  struct TCase {
    std::initializer_list<Integer> A, B;
    bool Less;
  };
  const TCase Cases[] = {
      {{10, 90}, {30, 70}, false}, // the first balancing example, both ways
      {{30, 70}, {10, 90}, true},
      {{10, 60}, {60, 10}, false},     // equal
      {{3000}, {2999, 2999}, false},   // 2^2999 * 2 = 2^3000, beyond a double
      {{2999, 2999}, {3000, 0}, true}, // one more unit is more
      {{1100, 0}, {1100, 1}, true},    // a double cannot see the difference
      {{5, 5, 5, 5}, {7}, false},      // carries: 4 * 2^5 = 2^7
      {{-3, -3}, {-2, -10}, true},     // fractions
      {{}, {0}, true},
  };
  for (const TCase& Case : Cases) {
    const TgwPCPowerSum A = SumOf(Case.A), B = SumOf(Case.B);
    EXPECT_EQ(A < B, Case.Less);
    if (!Case.Less) {
      EXPECT_TRUE(B < A || A == B);
    }
  }
  EXPECT_EQ(SumOf({5, 5, 5, 5}).Exponents(), std::vector<Integer>{7});
}

TEST(gwPCPowerSum, TakingATermAwayLeavesTheSumOfTheOthers) {
  struct TCase {
    std::initializer_list<Integer> Terms;
    Integer Taken;
    std::initializer_list<Integer> Others;
  } const Cases[] = {
      {{4, 9}, 9, {4}},                         // a bit of its own
      {{3, 3}, 3, {3}},                         // held as 2^4: borrowed down to 2^3
      {{0, 0, 0, 0, 1000}, 0, {0, 0, 0, 1000}}, // borrowed across a wide gap
      {{2999, 2999, 5}, 2999, {2999, 5}},       // beyond a double
      {{-4, -4, 2}, -4, {-4, 2}},               // fractions
      {{7}, 7, {}},
  };
  for (const TCase& Case : Cases) {
    TgwPCPowerSum Sum = SumOf(Case.Terms);
    Sum.Subtract(Case.Taken);
    EXPECT_EQ(Sum, SumOf(Case.Others)) << "taking 2^" << Case.Taken;
  }
}

TEST(gwPCRows, BreakingAndBalancingExamples) {
  struct TCase {
    const char* What;
    std::vector<Integer> Lengths;
    Integer RowLength, Interval;
    bool Balance;
    std::vector<Integer> Rows;
  };
  const TCase Cases[] = {
      {"100, 20, 20, 20 over 130: the first 20 moves down",
       {100, 20, 20, 20},
       130,
       0,
       true,
       {0, 1, 1, 1}},
      {"unbalanced", {100, 20, 20, 20}, 130, 0, false, {0, 0, 1, 1}},
      {"five 50s over 160: an equal total is no improvement",
       {50, 50, 50, 50, 50},
       160,
       0,
       true,
       {0, 0, 0, 1, 1}},
      {"a long tab takes a row of its own", {30, 150, 40, 40, 40}, 100, 0, true, {0, 1, 2, 2, 3}},
      {"a long tab last", {30, 40, 100}, 100, 0, true, {0, 0, 1}},
      {"intervals count between tabs", {40, 40, 40}, 100, 10, true, {0, 0, 1}},
      {"nothing but one row", {10, 20}, 100, 0, true, {0, 0}},
  };
  for (const TCase& Case : Cases) {
    const TgwPCRowBreak Break =
        gwPCBreakIntoRows(Case.Lengths, Case.RowLength, Case.Interval, Case.Balance);
    EXPECT_EQ(Break.Rows, Case.Rows) << Case.What;
    EXPECT_EQ(Break.RowCount, Case.Rows.back() + 1) << Case.What;
  }
}

// A free length of 1100 pixels or more: 2^1100 is infinite in double
// precision, so balancing in doubles never moves; the exact sums do.
TEST(gwPCRows, WideRowsAreBalancedToo) {
  const TgwPCRowBreak Break = gwPCBreakIntoRows({1500, 900, 100, 100}, 2500, 0, true);
  EXPECT_EQ(Break.Rows, (std::vector<Integer>{0, 1, 1, 1}));
}

struct TOracleCase {
  Integer RowLength = 0, Interval = 0;
  std::vector<Integer> Lengths, Rows;
  bool DoubleDiffers = false;
};

std::vector<TOracleCase> ReadOracle() {
  std::ifstream In(SourceTreePath("tests/oracles/vectors/tab_rows.txt"));
  std::vector<TOracleCase> Result;
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream S(Line);
    TOracleCase Case;
    Integer Count;
    std::string Colon;
    S >> Case.RowLength >> Case.Interval >> Count;
    Case.Lengths.resize(size_t(Count));
    for (Integer& L : Case.Lengths)
      S >> L;
    S >> Colon;
    Case.Rows.resize(size_t(Count));
    for (Integer& R : Case.Rows)
      S >> R;
    Integer Differs;
    S >> Colon >> Differs;
    Case.DoubleDiffers = Differs != 0;
    Result.push_back(std::move(Case));
  }
  return Result;
}

TEST(gwPCRows, BreakingAgreesWithTheExactOracle) {
  const std::vector<TOracleCase> Cases = ReadOracle();
  ASSERT_GT(Cases.size(), 600u);
  Integer DoubleFails = 0;
  for (const TOracleCase& Case : Cases) {
    const TgwPCRowBreak Break =
        gwPCBreakIntoRows(Case.Lengths, Case.RowLength, Case.Interval, true);
    EXPECT_EQ(Break.Rows, Case.Rows) << Case.RowLength << " " << Case.Interval;
    DoubleFails += Case.DoubleDiffers;
  }
  EXPECT_GT(DoubleFails, 50) << "the vectors hold cases double precision gets wrong";
}

class gwPCRowsControlTest : public gwPCTest {
protected:
  void SetUp() override {
    gwPCTest::SetUp();
    RegisterTestPainters();
  }
  void TearDown() override {
    TRowsTestPainter::Interval = 0;
    gwPCTest::TearDown();
  }
};

// The control lays its tabs out in the oracle's rows (a control without a
// window: the layout does not need one).
TEST_F(gwPCRowsControlTest, ControlAgreesWithTheOracleOnEveryVector) {
  for (const TOracleCase& Case : ReadOracle()) {
    TRowsTestPainter::Interval = Case.Interval;
    TgwTabControl Tabs(nullptr);
    Tabs.SetStyle(100);
    Tabs.SetBounds(0, 0, Case.RowLength, 400);
    for (Integer L : Case.Lengths)
      Tabs.Tabs()->Add(std::to_string(L));
    Tabs.SetMultiLine(true);
    std::vector<Integer> Rows;
    for (Integer I = 0; I < Tabs.VisibleTabCount(); ++I)
      Rows.push_back(Tabs.VisibleTab(I)->Row());
    ASSERT_EQ(Rows, Case.Rows) << "row length " << Case.RowLength << ", interval " << Case.Interval;
    EXPECT_EQ(Tabs.RowCount(), Case.Rows.back() + 1);
  }
}

} // namespace
