// The battle and influence calculators, driven by writes to the form's
// tables: the worked cases, the clamping with its nested handler run, the
// rules of who wrote what, and random write sequences against a Free
// Pascal program computing the same in extended precision.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/db/DataSource.h"
#include "tests/support/rtl/SourceTree.h"
#include "uVornMainTestSupport.h"

namespace {

// A value written to a table: Edit, setter, Post.
struct TWrite {
  String Field;
  Integer Value;
};

// The field names a table tells its links were written, counted.
class TWriteCounter : public TDataLink {
public:
  explicit TWriteCounter(TDataSet* Table) {
    FSource.SetDataSet(Table);
    SetDataSource(&FSource);
  }
  ~TWriteCounter() override { SetDataSource(nullptr); }
  std::map<String, Integer> Counts;

protected:
  void RecordChanged(TField* Field) override {
    if (Field) ++Counts[Field->FieldName()];
  }

private:
  TDataSource FSource{nullptr};
};

// The record's values in field order after RecId, flags as 0 or 1.
std::vector<Integer> Record(TDataSet* Table) {
  std::vector<Integer> Result;
  for (Integer I = 1; I < Table->FieldCount(); ++I) {
    TField* Field = Table->Fields()->Fields(I);
    Result.push_back(Field->DataType() == ftBoolean ? Field->AsBoolean() : Field->AsInteger());
  }
  return Result;
}

class CalculatorsTest : public VornMainTest {
protected:
  // Writes each value the way a grid does, IS_NEUTRAL as a flag.
  static void WriteAll(TDataSet* Table, const std::vector<TWrite>& Writes) {
    for (const TWrite& W : Writes)
      if (W.Field == "IS_NEUTRAL")
        WriteFlag(Table, W.Field, W.Value != 0);
      else
        Write(Table, W.Field, W.Value);
  }
};

TEST_F(CalculatorsTest, BattleWriteSequences) {
  struct TCase {
    const char* Name;
    std::vector<TWrite> Writes;
    // AA AB DA DB AL AR DL DR KK
    std::vector<Integer> Expected;
  };
  const TCase Cases[] = {
      // The worked cases: equal strengths, then one side stronger, then
      // more than K times stronger, then halves rounding to even.
      {"stored record",
       {{"AA", 100000}},
       {100000, 100, 100000, 100, 25000, 75000, 25000, 75000, 4}},
      {"attack stronger", {{"DA", 50000}}, {100000, 100, 50000, 100, 6250, 93750, 12500, 37500, 4}},
      {"attack more than K times",
       {{"AA", 1000000}, {"AB", 1000}, {"DA", 1}, {"DB", 1}},
       {1000000, 1000, 1, 1, 0, 1000000, 1, 0, 4}},
      {"defence more than K times",
       {{"AA", 1}, {"AB", 1}, {"DA", 1000000}, {"DB", 1000}},
       {1, 1, 1000000, 1000, 1, 0, 0, 1000000, 4}},
      {"2.5 rounds to 2",
       {{"AA", 10}, {"AB", 1}, {"DA", 10}, {"DB", 1}},
       {10, 1, 10, 1, 2, 8, 2, 8, 4}},
      {"1.5 rounds to 2",
       {{"AA", 6}, {"AB", 1}, {"DA", 6}, {"DB", 1}},
       {6, 1, 6, 1, 2, 4, 2, 4, 4}},
      // Exactly K times is not more than K times.
      {"defence exactly K times",
       {{"DA", 400000}},
       {100000, 100, 400000, 100, 25000, 75000, 6250, 393750, 4}},
      {"defence just over K times",
       {{"DA", 400001}},
       {100000, 100, 400001, 100, 100000, 0, 25000, 375001, 4}},
      // Clamping: at most 1, at least the range's top.
      {"AA 0", {{"AA", 0}}, {1, 100, 100000, 100, 1, 0, 0, 100000, 4}},
      {"AA negative", {{"AA", -5}}, {1, 100, 100000, 100, 1, 0, 0, 100000, 4}},
      {"AA above its range",
       {{"AA", 2000000}},
       {1000000, 100, 100000, 100, 10000, 990000, 100000, 0, 4}},
      {"AB above its range",
       {{"AB", 5000}},
       {100000, 1000, 100000, 100, 10000, 90000, 100000, 0, 4}},
      {"DB negative", {{"DB", -1}}, {100000, 100, 100000, 1, 1000, 99000, 100000, 0, 4}},
      {"DA at the lowest", {{"DA", -2147483647 - 1}}, {100000, 100, 1, 100, 0, 100000, 1, 0, 4}},
      // Several inputs in a row: each write works from the last results.
      {"several in a row",
       {{"DA", 50000}, {"AB", 300}},
       {100000, 300, 50000, 100, 8333, 91667, 50000, 0, 4}},
      {"back to the stored inputs",
       {{"AA", 7}, {"DB", 9999}, {"AA", 100000}, {"DB", 100}},
       {100000, 100, 100000, 100, 25000, 75000, 25000, 75000, 4}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form->mdCalcBattle->Close();
    Form->mdCalcBattle->Open();
    WriteAll(Form->mdCalcBattle, Case.Writes);
    EXPECT_EQ(Record(Form->mdCalcBattle), Case.Expected);
  }
}

TEST_F(CalculatorsTest, ACorrectedInputRunsTheHandlerAgainInsideTheFirstRun) {
  // The corrected write runs the handler nested, and the outer run writes
  // the same results again: every result is written twice.
  struct TCase {
    TzbMemData* Table;
    TWrite Written;
    Integer InputWrites;
    const char* Result;
    Integer ResultWrites;
  };
  const TCase Cases[] = {{Form->mdCalcBattle, {"AA", 2000000}, 2, "AL", 2},
                         {Form->mdCalcBattle, {"DB", 0}, 2, "DR", 2},
                         {Form->mdCalcBattle, {"AA", 500000}, 1, "AL", 1},
                         {Form->mdCalcInf, {"MONEY_2", -3}, 2, "NEW_INF", 2},
                         {Form->mdCalcInf, {"MONEY_1", 70}, 1, "NEW_INF", 1},
                         // Ticking IS_NEUTRAL writes OLD_INF 0, a positive
                         // OLD_INF writes IS_NEUTRAL False: each runs it nested.
                         {Form->mdCalcInf, {"IS_NEUTRAL", 1}, 1, "NEW_INF", 2},
                         {Form->mdCalcInf, {"OLD_INF", 40}, 1, "NEW_INF", 2},
                         {Form->mdCalcInf, {"OLD_INF", 40}, 1, "IS_NEUTRAL", 1}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Written.Field + " " + std::to_string(Case.Written.Value));
    TWriteCounter Counter(Case.Table);
    WriteAll(Case.Table, {Case.Written});
    EXPECT_EQ(Counter.Counts[Case.Written.Field], Case.InputWrites);
    EXPECT_EQ(Counter.Counts[Case.Result], Case.ResultWrites);
  }
}

TEST_F(CalculatorsTest, InfluenceWriteSequences) {
  struct TCase {
    const char* Name;
    std::vector<TWrite> Writes;
    // IS_NEUTRAL OLD_INF MONEY_1 MONEY_2 NEW_INF
    std::vector<Integer> Expected;
  };
  const TCase Cases[] = {
      {"stored record", {{"MONEY_2", 0}}, {0, 0, 0, 0, 0}},
      {"half the share plus half the influence",
       {{"OLD_INF", 40}, {"MONEY_1", 100}, {"MONEY_2", 100}},
       {0, 40, 100, 100, 45}},
      {"no money, 50", {{"OLD_INF", 50}}, {0, 50, 0, 0, 25}},
      {"no money, 2.5 rounds to 2", {{"OLD_INF", 5}}, {0, 5, 0, 0, 2}},
      {"no money, 3.5 rounds to 4", {{"OLD_INF", 7}}, {0, 7, 0, 0, 4}},
      {"no money, competitors only", {{"OLD_INF", 7}, {"MONEY_2", 100}}, {0, 7, 0, 100, 4}},
      {"neutral 300 against 100",
       {{"IS_NEUTRAL", 1}, {"MONEY_1", 300}, {"MONEY_2", 100}},
       {1, 0, 300, 100, 75}},
      {"neutral 1 against 2",
       {{"IS_NEUTRAL", 1}, {"MONEY_1", 1}, {"MONEY_2", 2}},
       {1, 0, 1, 2, 33}},
      {"neutral 12.5 rounds to 12",
       {{"IS_NEUTRAL", 1}, {"MONEY_1", 1}, {"MONEY_2", 7}},
       {1, 0, 1, 7, 12}},
      {"neutral without own money", {{"IS_NEUTRAL", 1}, {"MONEY_2", 5}}, {1, 0, 0, 5, 0}},
      {"neutral, the largest amount alone",
       {{"IS_NEUTRAL", 1}, {"MONEY_1", 100000000}},
       {1, 0, 100000000, 0, 100}},
      {"full influence and the largest amount alone",
       {{"OLD_INF", 100}, {"MONEY_1", 100000000}},
       {0, 100, 100000000, 0, 100}},
      // Clamping.
      {"MONEY_1 above the largest amount", {{"MONEY_1", 500000000}}, {0, 0, 100000000, 0, 50}},
      {"MONEY_2 negative", {{"MONEY_1", 10}, {"MONEY_2", -3}}, {0, 0, 10, 0, 50}},
      {"OLD_INF negative", {{"OLD_INF", -5}}, {0, 0, 0, 0, 0}},
      {"OLD_INF above 100", {{"OLD_INF", 150}}, {0, 100, 0, 0, 50}},
      // Who wrote what: ticking neutral zeroes OLD_INF, a positive OLD_INF
      // clears neutral, OLD_INF 0 leaves it; clearing neutral keeps OLD_INF.
      {"ticking neutral", {{"OLD_INF", 40}, {"IS_NEUTRAL", 1}}, {1, 0, 0, 0, 0}},
      {"positive OLD_INF", {{"IS_NEUTRAL", 1}, {"OLD_INF", 30}}, {0, 30, 0, 0, 15}},
      {"OLD_INF 0", {{"IS_NEUTRAL", 1}, {"OLD_INF", 0}}, {1, 0, 0, 0, 0}},
      {"OLD_INF clamped to 0", {{"IS_NEUTRAL", 1}, {"OLD_INF", -9}}, {1, 0, 0, 0, 0}},
      {"OLD_INF clamped to 100",
       {{"IS_NEUTRAL", 1}, {"MONEY_1", 3}, {"OLD_INF", 101}},
       {0, 100, 3, 0, 100}},
      {"clearing neutral", {{"OLD_INF", 20}, {"IS_NEUTRAL", 0}}, {0, 20, 0, 0, 10}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form->mdCalcInf->Close();
    Form->mdCalcInf->Open();
    WriteAll(Form->mdCalcInf, Case.Writes);
    EXPECT_EQ(Record(Form->mdCalcInf), Case.Expected);
  }
}

TEST_F(CalculatorsTest, RandomWriteSequencesMatchTheOracle) {
  // tests/oracles/calculators.pas wrote these: each line a sequence of
  // writes on the stored record and the record it ends with.
  std::ifstream File(SourceTreePath("tests/oracles/vectors/calculators.txt"));
  ASSERT_TRUE(File);
  std::map<std::string, Integer> Sequences;
  Integer Failures = 0;
  std::string Line;
  while (std::getline(File, Line) && Failures < 10) {
    if (Line.empty() || Line[0] == '#') continue;
    std::istringstream In(Line);
    std::string Kind, Name;
    In >> Kind;
    ASSERT_TRUE(Kind == "battle" || Kind == "influence") << Line;
    TzbMemData* Table = Kind == "battle" ? Form->mdCalcBattle : Form->mdCalcInf;
    Table->Close();
    Table->Open();
    std::vector<TWrite> Writes;
    while (In >> Name && Name != "->") {
      Writes.push_back({Name, 0});
      In >> Writes.back().Value;
    }
    std::vector<Integer> Expected;
    for (Integer Value; In >> Value;)
      Expected.push_back(Value);
    WriteAll(Table, Writes);
    const std::vector<Integer> Actual = Record(Table);
    EXPECT_EQ(Actual, Expected) << Line;
    Failures += Actual != Expected;
    ++Sequences[Kind];
  }
  if (Failures == 0) {
    EXPECT_EQ(Sequences["battle"], 800);
    EXPECT_EQ(Sequences["influence"], 800);
  }
}

} // namespace
