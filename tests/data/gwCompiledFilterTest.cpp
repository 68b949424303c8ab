// The compiled filter answers exactly as the criteria do: random criteria
// (every comparison, range, list, blank and LIKE kind, values of many
// types, all option combinations) over records with nulls, NaNs, infinities
// and texts of every kind; the SQLite-checked vectors through a controller's
// filter; and the criteria of the fuzz corpus.

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwCompiledFilter.h"
#include "data/gwDataFilter.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStorage.h"
#include "data/gwFilterOperators.h"
#include "gwDataControllerFixture.h"
#include "gwFilterSqlVectors.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// Items answer their index as their id, as the fuzz corpus names targets.
class TFilterController : public TTestDataController {
public:
  TFilterController() : TTestDataController(nullptr) {}
  Integer GetItemID(TObject* Item) const override {
    for (Integer I = 0; I < GetItemCount(); ++I)
      if (GetItemObject(I) == Item) return I;
    return -1;
  }
};

// "true", "false" or the class of what was raised.
std::string Outcome(auto&& Test) {
  try {
    return Test() ? "true" : "false";
  } catch (const Exception& E) {
    return std::string("raised ") + typeid(E).name();
  }
}

// How many criteria were also tested many records at once.
Integer ManyAtOnce = 0;

// Every record under both, with what each raised; and all of them at once
// where the compiled filter can.
Integer ExpectSameAnswers(TgwDataFilterCriteria* Criteria, Integer Records,
                          const std::string& What) {
  TgwCompiledFilter Compiled(Criteria);
  // Many at once, where nothing of the criteria runs, from the last record.
  std::vector<Integer> Order(size_t(Records), 0);
  std::vector<Byte> Many(size_t(Records), 2);
  for (Integer R = 0; R < Records; ++R)
    Order[size_t(R)] = Records - 1 - R;
  if (Compiled.TestsStoredValuesOnly()) {
    Compiled.AcceptMany(Order.data(), Order.size(), Many.data());
    ++ManyAtOnce;
  }
  for (Integer R = 0; R < Records; ++R) {
    const std::string Expected = Outcome([&] { return Criteria->Evaluate(R); });
    const std::string Actual = Outcome([&] { return Compiled.Accepts(R); });
    EXPECT_EQ(Expected, Actual) << What << ", record " << R;
    const bool ManyAgree = !Compiled.TestsStoredValuesOnly() ||
                           Expected == (Many[size_t(Records - 1 - R)] ? "true" : "false");
    EXPECT_TRUE(ManyAgree) << What << ", record " << R << " among many";
    if (Expected != Actual || !ManyAgree) break;
  }
  return Compiled.StoredValueTests();
}

class CompiledFilterTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TFilterController C;
  std::mt19937 Random{424242};

  Variant RandomScalar() {
    const Double NaN = std::numeric_limits<Double>::quiet_NaN();
    const Double Inf = std::numeric_limits<Double>::infinity();
    switch (Random() % 14) {
    case 0:
      return Null();
    case 1:
      return Variant();
    case 2:
    case 3:
      return Integer(Random() % 11) - 5;
    case 4:
      return Variant(static_cast<long long>(Integer(Random() % 11) - 5));
    case 5: {
      const Double Floats[] = {-2.5, -0.0, 0.0, 1.5, 2.0, 3.0, NaN, Inf, -Inf, 1e300};
      return Floats[Random() % 10];
    }
    case 6:
      return Currency::FromScaled(Int64(Random() % 50000) - 25000);
    case 7:
      return Random() % 2 == 0;
    case 8: {
      const char* const Numbers[] = {"3", "-2", "2.5", " 1", "x"};
      return String(Numbers[Random() % 5]);
    }
    default: {
      const char* const Texts[] = {"",
                                   "a",
                                   "ab",
                                   "B",
                                   "abc",
                                   "b%",
                                   "%b%",
                                   "_b",
                                   "a_",
                                   "x%y",
                                   "a very long text, longer than a part"};
      return String(Texts[Random() % 11]);
    }
    }
  }
  // Half the time a value some record of the item holds, so that equal
  // values meet.
  Variant RandomScalarFor(Integer Item) {
    if (Random() % 2 == 0) return RandomScalar();
    return C.CellValue(Integer(Random() % Cardinal(C.StoredRecordTotal())), Item);
  }
  Variant RandomValue(Byte Kind, Integer Item) {
    const bool Ranged =
        Kind == fokBetween || Kind == fokNotBetween || Kind == fokInList || Kind == fokNotInList;
    if (!Ranged && Random() % 10 != 0) return RandomScalarFor(Item);
    if (Ranged && Random() % 12 == 0) return RandomScalarFor(Item); // not an array
    const Integer Count = Integer(Random() % 4) + (Random() % 6 == 0 ? 0 : 1);
    const Integer Low = Random() % 6 == 0 ? 1 : 0;
    Variant Array = VarArrayCreate({Low, Low + Count - 1}, varVariant);
    for (Integer I = 0; I < Count; ++I)
      VarArrayPut(Array, Random() % 15 == 0 ? VarArrayOf({1, 2}) : RandomScalarFor(Item), Low + I);
    return Array;
  }
  void AddRandomList(TgwDataFilterCriteria* Criteria, TgwFilterCriteriaItemList* List,
                     Integer Depth) {
    const Integer Children = Integer(Random() % 4) + (Depth == 0 ? 1 : 0);
    for (Integer I = 0; I < Children; ++I) {
      if (Depth < 2 && Random() % 4 == 0) {
        AddRandomList(Criteria, List->AddList(TgwFilterJunction(Random() % 4)), Depth + 1);
        continue;
      }
      static const Byte Kinds[] = {fokEqual,   fokNotEqual,     fokLess,   fokLessEqual,
                                   fokGreater, fokGreaterEqual, fokLike,   fokNotLike,
                                   fokBetween, fokNotBetween,   fokInList, fokNotInList,
                                   fokNull,    fokNotNull};
      const Byte Kind = Kinds[Random() % 14];
      const Integer Item = Integer(Random() % Cardinal(C.GetItemCount()));
      Criteria->AppendCondition(List, C.Item(Item), Kind, RandomValue(Kind, Item), "");
    }
  }
};

TEST_F(CompiledFilterTest, AnswersAsTheCriteriaForRandomCriteria) {
  for (auto* Type : {TgwIntegerValueType::Class(), TgwFloatValueType::Class(),
                     TgwStringValueType::Class(), TgwLargeIntValueType::Class(),
                     TgwWideStringValueType::Class(), TgwCurrencyValueType::Class()})
    C.AddItem(Type);
  const Integer Records = 60;
  C.LockChanges();
  C.SetStoredRecordCount(Records);
  for (Integer R = 0; R < Records; ++R)
    for (Integer Item = 0; Item < C.GetItemCount(); ++Item) {
      const Variant Value = RandomScalar();
      try {
        C.WriteCellValue(R, Item, Value);
      } catch (const Exception&) {
        // A value the item's type cannot take: the record keeps Null.
      }
    }
  C.UnlockChanges();
  const TgwFilterCriteriaOption Options[] = {fcoCaseInsensitive, fcoSoftNull, fcoSoftCompare,
                                             fcoIgnoreNull};
  TgwDataFilterCriteria* Criteria = C.Filter();
  Integer Stored = 0;
  ManyAtOnce = 0;
  // Edges first: NaNs, infinities and signed zeros as bounds, integers
  // beyond 32 bits, texts against numbers, empty texts.
  const Double NaN = std::numeric_limits<Double>::quiet_NaN();
  const Double Inf = std::numeric_limits<Double>::infinity();
  const Variant Edges[] = {NaN, Inf, -Inf, -0.0, Variant(5000000000LL), String(""), String("2.5")};
  for (const Variant& Edge : Edges)
    for (const Byte Kind : {fokLess, fokGreaterEqual, fokBetween, fokNotBetween, fokInList})
      for (Integer Item = 0; Item < 3; ++Item)
        for (const bool Low : {true, false}) {
          Criteria->DeleteAllItems();
          Criteria->SetOptions(Low ? TgwFilterCriteriaOptions{fcoSoftNull, fcoIgnoreNull}
                                   : TgwFilterCriteriaOptions{});
          const Variant Other = C.CellValue(Item, Item);
          const Variant Value = Kind == fokBetween || Kind == fokNotBetween
                                    ? VarArrayOf({Low ? Edge : Other, Low ? Other : Edge})
                                    : (Kind == fokInList ? VarArrayOf({Other, Edge}) : Edge);
          Criteria->AppendCondition(nullptr, C.Item(Item), Kind, Value, "");
          Stored += ExpectSameAnswers(Criteria, Records, "edge " + Criteria->ComposeCaptionText());
        }
  for (Integer Case = 0; Case < 1500 && !HasFailure(); ++Case) {
    Criteria->DeleteAllItems();
    TgwFilterCriteriaOptions Set;
    for (const TgwFilterCriteriaOption Option : Options)
      if (Random() % 2) Set.Include(Option);
    Criteria->SetOptions(Set);
    Criteria->Root()->SetJunction(TgwFilterJunction(Random() % 4));
    AddRandomList(Criteria, Criteria->Root(), 0);
    Stored += ExpectSameAnswers(
        Criteria, Records, "case " + std::to_string(Case) + ": " + Criteria->ComposeCaptionText());
  }
  // Most conditions on the integer, float and string items are tested on
  // stored values.
  EXPECT_GT(Stored, 1000);
  // Many of them, all on stored values, also many records at once.
  EXPECT_GT(ManyAtOnce, 100);
}

// The conditions of the benchmark and of the grid's everyday filters are all
// tested on stored values.
TEST_F(CompiledFilterTest, EverydayConditionsAreTestedOnStoredValues) {
  C.AddItem(TgwIntegerValueType::Class());
  C.AddItem(TgwFloatValueType::Class());
  C.AddItem(TgwStringValueType::Class());
  TgwDataFilterCriteria* Criteria = C.Filter();
  Criteria->AppendCondition(nullptr, C.Item(0), fokLess, 500000, "");
  Criteria->AppendCondition(nullptr, C.Item(1), fokGreater, 5000.0, "");
  TgwFilterCriteriaItemList* Or = Criteria->Root()->AddList(fjOr);
  Criteria->AppendCondition(Or, C.Item(2), fokLike, "ab%", "");
  Criteria->AppendCondition(Or, C.Item(2), fokInList, VarArrayOf({"x", "y"}), "");
  Criteria->AppendCondition(Or, C.Item(0), fokBetween, VarArrayOf({1, 9}), "");
  Criteria->AppendCondition(Or, C.Item(1), fokNull, Null(), "");
  EXPECT_EQ(TgwCompiledFilter(Criteria).StoredValueTests(), 6);
}

// The record being edited keeps its row when its new value fails the filter,
// whether the pass tests the records one by one (a filter handler runs) or
// many at once (nothing but stored values is tested).
TEST_F(CompiledFilterTest, TheEditedRecordStaysThroughTheFilter) {
  struct TAcceptAll {
    void Record(TgwCustomDataController*, Integer, bool& Accept) { Accept = true; }
  } Handler;
  C.AddItem(TgwIntegerValueType::Class());
  C.Filter()->AppendCondition(nullptr, C.Item(0), fokGreaterEqual, 3, "");
  for (const bool ByHandler : {false, true}) {
    C.SetOnFilterRecord(ByHandler ? TgwDataFilterRecordEvent(&Handler, &TAcceptAll::Record)
                                  : TgwDataFilterRecordEvent());
    C.SetStoredRecordCount(6);
    for (Integer R = 0; R < 6; ++R)
      C.WriteCellValue(R, 0, R);
    C.Filter()->SetActive(true);
    ASSERT_TRUE(C.FocusRecord(4));
    C.Edit();
    ASSERT_EQ(C.Provider()->EditingRecordIndex(), 4);
    C.WriteCellValue(4, 0, 0);
    std::vector<Integer> Visible;
    for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
      Visible.push_back(C.GetVisibleRecordIndex(P));
    EXPECT_EQ(Visible, (std::vector<Integer>{3, 4, 5})) << "by handler " << ByHandler;
    C.Cancel();
    C.Filter()->SetActive(false);
  }
}

// --- The SQLite-checked vectors through a controller's filter -------------------------------

TEST_F(CompiledFilterTest, SelectsTheRowsSqliteSelects) {
  std::ifstream In(SourceTreePath("tests/data/gwFilterSqlVectors.txt"));
  ASSERT_TRUE(In.good());
  // Items A integer, B text, C float, as the vectors name them.
  C.AddItem(TgwIntegerValueType::Class());
  C.AddItem(TgwStringValueType::Class());
  C.AddItem(TgwFloatValueType::Class());
  auto ItemOf = [&](const String& Name) { return C.Item(Name == "A" ? 0 : (Name == "B" ? 1 : 2)); };
  TgwDataFilterCriteria* Criteria = C.Filter();
  std::vector<std::vector<String>> Rows;
  String Line;
  Integer Cases = 0;
  std::vector<String> Parts;
  auto Next = [&] {
    return std::getline(In, Line) ? (Parts = SplitVectorLine(Line), true) : false;
  };
  std::function<void(TgwFilterCriteriaItemList*, Integer)> ReadList =
      [&](TgwFilterCriteriaItemList* List, Integer Count) {
        for (Integer I = 0; I < Count; ++I) {
          ASSERT_TRUE(Next());
          if (Parts[0] == "L") {
            ReadList(List->AddList(TgwFilterJunction(StrToInt(Parts[1]))), StrToInt(Parts[2]));
          } else {
            Criteria->AppendCondition(List, ItemOf(Parts[1]), Byte(StrToInt(Parts[2])),
                                      VectorValue(Parts[3]), "");
          }
        }
      };
  while (Next()) {
    if (Parts[0] == "ROW") {
      Rows.push_back(Parts);
      continue;
    }
    ASSERT_EQ(Parts[0], "CASE");
    if (C.StoredRecordTotal() != Integer(Rows.size())) {
      C.LockChanges();
      C.SetStoredRecordCount(Integer(Rows.size()));
      for (Integer R = 0; R < Integer(Rows.size()); ++R)
        for (Integer Item = 0; Item < 3; ++Item) {
          const String& Cell = Rows[size_t(R)][size_t(Item) + 2];
          C.WriteCellValue(
              R, Item, Cell == "null" ? Null() : VectorScalar(String(1, "isr"[Item]) + ":" + Cell));
        }
      C.UnlockChanges();
    }
    Criteria->SetActive(false);
    Criteria->DeleteAllItems();
    Criteria->SetOptions({fcoIgnoreNull});
    ASSERT_TRUE(Next());
    ASSERT_EQ(Parts[0], "L");
    Criteria->Root()->SetJunction(TgwFilterJunction(StrToInt(Parts[1])));
    ReadList(Criteria->Root(), StrToInt(Parts[2]));
    ASSERT_TRUE(Next()); // the filter text, tested with the criteria
    ASSERT_TRUE(Next());
    ASSERT_EQ(Parts[0], "IDS");
    Criteria->SetActive(true);
    String Expected, Selected;
    for (size_t I = 1; I < Parts.size(); ++I)
      Expected += Parts[I] + " ";
    if (Expected == " ") Expected.clear();
    for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
      Selected += IntToStr(C.GetVisibleRecordIndex(P)) + " ";
    EXPECT_EQ(Selected, Expected) << "case " << Cases;
    ExpectSameAnswers(Criteria, C.StoredRecordTotal(), "case " + std::to_string(Cases));
    ++Cases;
  }
  EXPECT_EQ(Cases, 400);
}

// --- The fuzz corpus --------------------------------------------------------------------------

TEST_F(CompiledFilterTest, AnswersAsTheCriteriaForTheFuzzCorpus) {
  for (Integer I = 0; I < 8; ++I)
    C.AddItem(I % 3 == 0   ? TgwIntegerValueType::Class()
              : I % 3 == 1 ? TgwStringValueType::Class()
                           : TgwFloatValueType::Class());
  const Integer Records = 40;
  C.LockChanges();
  C.SetStoredRecordCount(Records);
  for (Integer R = 0; R < Records; ++R)
    for (Integer Item = 0; Item < C.GetItemCount(); ++Item)
      if (R % 7 != Item)
        C.WriteCellValue(R, Item,
                         Item % 3 == 0   ? Variant(R - 20)
                         : Item % 3 == 1 ? Variant(String(R % 5 == 0 ? "O'Brien" : "1;5"))
                                         : Variant(Double(R) / 4 - 3));
  C.UnlockChanges();
  Integer Files = 0;
  for (const auto& Entry :
       std::filesystem::directory_iterator(SourceTreePath("fuzz/corpus/filter_criteria"))) {
    std::ifstream File(Entry.path(), std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(File)), {});
    TBytesStream Stream(TBytes(Bytes.begin(), Bytes.end()));
    TgwDataFilterCriteria* Criteria = C.Filter();
    Criteria->DeleteAllItems();
    try {
      Criteria->ReadCriteria(&Stream);
    } catch (const EReadError&) {
      continue;
    }
    ExpectSameAnswers(Criteria, Records, Entry.path().filename().string());
    ++Files;
  }
  EXPECT_GE(Files, 4);
}

} // namespace
