// Sorting by stored keys gives the order, the groups and the summaries the
// engine's record comparison gives (a controller that may not sort by stored keys compares
// every pair through the storage): integer and float codes, string prefixes
// with texts longer than the prefix, descending keys, nulls, NaNs (which only
// the quicksort orders, as it orders them through the record comparison),
// further keys of other types, and groups on one and two levels.

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataStorage.h"
#include "data/gwStoredSort.h"
#include "gwDataControllerFixture.h"

namespace {

class TComparingController : public TTestDataController {
public:
  TComparingController() : TTestDataController(nullptr) {}
  bool CanSortByStoredKeys() const override { return false; }
};

// Items: 0 integer, 1 float, 2 string, 3 currency.
template <class TController> void AddItems(TController& C) {
  for (auto* Type : {TgwIntegerValueType::Class(), TgwFloatValueType::Class(),
                     TgwStringValueType::Class(), TgwCurrencyValueType::Class()})
    C.AddItem(Type);
}

std::vector<std::vector<Variant>> RandomRows(bool NaNs, unsigned Seed) {
  std::mt19937 Random(Seed);
  const Double Floats[] = {-1.5,
                           -0.0,
                           0.0,
                           2.25,
                           7.0,
                           std::numeric_limits<Double>::infinity(),
                           -std::numeric_limits<Double>::infinity()};
  const String Long = "a text of more than sixteen bytes: ";
  std::vector<std::vector<Variant>> Rows(400);
  for (auto& Row : Rows) {
    auto Maybe = [&](Variant Value) { return Random() % 10 == 0 ? Null() : Value; };
    Variant F = Floats[Random() % 7];
    if (NaNs && Random() % 8 == 0) F = std::numeric_limits<Double>::quiet_NaN();
    String S;
    switch (Random() % 4) {
    case 0:
      S = "";
      break;
    case 1:
      S = String(1, char('a' + Random() % 3));
      break;
    case 2:
      S = Long.substr(0, 10 + Random() % 8); // around the prefix length
      break;
    default:
      S = Long + std::to_string(Random() % 20) + (Random() % 2 ? "z" : "");
      break;
    }
    Row = {Maybe(Integer(Random() % 7) - 3), Maybe(F), Maybe(S),
           Maybe(Currency::FromScaled(Int64(Random() % 5) * 2500))};
  }
  return Rows;
}

template <class TController>
void LoadRows(TController& C, const std::vector<std::vector<Variant>>& Rows) {
  C.LockChanges();
  C.SetStoredRecordCount(Integer(Rows.size()));
  for (Integer R = 0; R < Integer(Rows.size()); ++R)
    for (Integer Item = 0; Item < 4; ++Item)
      C.WriteCellValue(R, Item, Rows[size_t(R)][size_t(Item)]);
  C.UnlockChanges();
}

struct TArrangement {
  std::vector<Integer> Groups; // items grouped, level by level
  std::vector<std::pair<Integer, TgwDataSortOrder>> Sorts;
};

template <class TController> void Arrange(TController& C, const TArrangement& A) {
  C.LockChanges();
  C.ClearGrouping();
  C.ClearSorting(false);
  for (size_t L = 0; L < A.Groups.size(); ++L)
    C.SetItemGroupIndex(A.Groups[L], Integer(L));
  for (const auto& [Item, Order] : A.Sorts)
    C.ChangeSortOrder(Item, Order);
  C.UnlockChanges();
}

// The record order, then per group its level and range.
std::vector<Integer> Arranged(TTestDataController& C) {
  std::vector<Integer> Result;
  for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
    Result.push_back(C.GetVisibleRecordIndex(P));
  const TgwDataGroups* Groups = C.Info()->DataGroups();
  for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
    const TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
    Result.insert(Result.end(), {-1, Info->Level, Info->First, Info->Last});
  }
  return Result;
}

// Sums, extremes, averages and counts of the integer and float items in
// every group and the footer.
template <class TController> void AddSummaries(TController& C) {
  TgwDataSummary* Summary = C.Summary();
  for (const Integer Item : {0, 1})
    for (const TgwSummaryKind Kind : {skSum, skMin, skMax, skAverage, skCount}) {
      Summary->DefaultGroupSummaryItems()->AddItem(C.Item(Item), spGroup, Kind);
      Summary->FooterSummaryItems()->AddItem(C.Item(Item), spFooter, Kind);
    }
}

// A summary value exactly: its type and, for a double, its bits (a zero's
// sign included).
std::string Exactly(const Variant& Value) {
  if (VarType(Value) == varDouble)
    return "d" + std::to_string(std::bit_cast<UInt64>(Value.AsDouble()));
  return std::to_string(VarType(Value)) + ":" + VarToStr(Value);
}

std::vector<std::string> SummaryValues(TTestDataController& C) {
  std::vector<std::string> Result;
  auto Add = [&](const Variant& Values) {
    for (Integer K = 0; VarIsArray(Values) && K <= VarArrayHighBound(Values, 1); ++K)
      Result.push_back(Exactly(VarArrayGet(Values, K)));
    Result.push_back("|");
  };
  const TgwDataGroups* Groups = C.Info()->DataGroups();
  for (Integer G = 0; G < Groups->GetGroupCount(); ++G)
    Add(Groups->GetGroupInfo(G)->SummaryValues);
  Add(C.Summary()->FooterSummaryValues());
  return Result;
}

TEST(StoredSortTest, OrdersAndGroupsAsTheRecordComparison) {
  TDataUnits Units;
  const TArrangement Arrangements[] = {
      {{}, {{1, soAscending}}},
      {{}, {{1, soDescending}}},
      {{}, {{0, soAscending}, {1, soDescending}}},
      {{}, {{2, soAscending}}},
      {{}, {{2, soDescending}, {0, soAscending}}},
      {{}, {{3, soAscending}, {2, soDescending}}},
      {{}, {{0, soDescending}, {3, soAscending}, {1, soAscending}}},
      {{0}, {{2, soAscending}}},
      {{2}, {{1, soDescending}}},
      {{0, 1}, {{2, soDescending}}},
      {{3, 0}, {{1, soAscending}}},
      {{0}, {{1, soDescending}}},
      {{1}, {{0, soAscending}}},
  };
  for (const bool NaNs : {false, true}) {
    const auto Rows = RandomRows(NaNs, NaNs ? 17 : 11);
    TTestDataController Stored(nullptr);
    TComparingController Comparing;
    AddItems(Stored);
    AddItems(Comparing);
    LoadRows(Stored, Rows);
    LoadRows(Comparing, Rows);
    AddSummaries(Stored);
    AddSummaries(Comparing);
    for (size_t A = 0; A < std::size(Arrangements); ++A) {
      Arrange(Stored, Arrangements[A]);
      Arrange(Comparing, Arrangements[A]);
      EXPECT_EQ(Arranged(Stored), Arranged(Comparing))
          << "arrangement " << A << (NaNs ? " with NaNs" : "");
      EXPECT_EQ(SummaryValues(Stored), SummaryValues(Comparing))
          << "arrangement " << A << (NaNs ? " with NaNs" : "");
    }
  }
}

// Values over their whole range, so that every byte of the codes differs
// somewhere, with ties among small integers and zeros of both signs, sort
// and sum as the record comparison has it; a record list handed over in any
// order sorts alike.
TEST(StoredSortTest, WideValuesInAnyRecordOrder) {
  TDataUnits Units;
  std::mt19937 Random(5);
  std::vector<std::vector<Variant>> Rows(1000);
  for (auto& Row : Rows) {
    // Eighths (zeros of both signs among them), or any bits but a NaN's.
    Double F = Double(Integer(Random() % 2001) - 1000) / 8;
    if (Random() % 8 == 0) F = Random() % 2 ? 0.0 : -0.0;
    if (Random() % 4 == 0) {
      do {
        F = std::bit_cast<Double>(UInt64(Random()) << 32 | Random());
      } while (std::isnan(F));
    }
    const Integer I = Random() % 2 ? Integer(Random() % 3) : Integer(Random());
    Row = {Random() % 8 ? Variant(I) : Null(), Random() % 8 ? Variant(F) : Null(), Null(), Null()};
  }
  TTestDataController Stored(nullptr);
  TComparingController Comparing;
  AddItems(Stored);
  AddItems(Comparing);
  LoadRows(Stored, Rows);
  LoadRows(Comparing, Rows);
  AddSummaries(Stored);
  AddSummaries(Comparing);
  const TArrangement Arrangements[] = {
      {{}, {{1, soAscending}}},
      {{}, {{0, soDescending}}},
      {{}, {{0, soAscending}, {1, soDescending}}},
      {{0}, {{1, soAscending}}},
      {{0}, {{1, soDescending}}},
  };
  std::vector<Integer> Shuffled(Rows.size());
  for (Integer R = 0; R < Integer(Rows.size()); ++R)
    Shuffled[size_t(R)] = R;
  std::shuffle(Shuffled.begin(), Shuffled.end(), Random);
  for (size_t A = 0; A < std::size(Arrangements); ++A) {
    Arrange(Stored, Arrangements[A]);
    Arrange(Comparing, Arrangements[A]);
    const std::vector<Integer> Expected = Arranged(Comparing);
    EXPECT_EQ(Arranged(Stored), Expected) << "arrangement " << A;
    EXPECT_EQ(SummaryValues(Stored), SummaryValues(Comparing)) << "arrangement " << A;
    // The same keys straight on the shuffled records.
    std::vector<TgwStoredSortEntry> Entries;
    for (const Integer Item : Arrangements[A].Groups)
      Entries.push_back({Stored.Fields()->FieldAt(Item)->ValueDefinition(), false});
    for (const auto& [Item, Order] : Arrangements[A].Sorts)
      Entries.push_back({Stored.Fields()->FieldAt(Item)->ValueDefinition(), Order == soDescending});
    TgwStoredSort Sort;
    std::vector<Integer> Records = Shuffled;
    Sort.Sort(*Stored.DataStorage(), Entries, Records);
    EXPECT_TRUE(std::equal(Records.begin(), Records.end(), Expected.begin()))
        << "arrangement " << A << " from shuffled records";
  }
}

} // namespace
