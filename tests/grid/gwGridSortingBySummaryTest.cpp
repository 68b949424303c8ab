// Groups sorted by a group summary, with SQLite as the oracle: the same
// seeded rows go into an unbound controller and an in-memory table.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"
#include "data/gwSortingBySummary.h"
#include "grid/gwGridCustomView.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

// Unbound data over plain items whose groups sort through the grid's engine.
class TSortingController : public TgwDataController {
public:
  TSortingController() : TgwDataController(nullptr) {
    for (Integer I = 0; I < 3; ++I) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      SetItemValueTypeClass(I, TgwIntegerValueType::Class());
    }
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }
  TgwSortingBySummaryEngineClass GetSortingBySummaryEngineClass() const override {
    return TgwGridSortingBySummaryEngine::StaticClass();
  }
  TObject* Item(Integer Index) const { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

constexpr Integer G1 = 0, G2 = 1, V = 2;
constexpr Integer RowCount = 400;

class gwGridSortingBySummaryTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    Db.Exec("CREATE TABLE t (g1 INTEGER, g2 INTEGER, v INTEGER)");
    // A group of nulls only sums to null, as in SQL.
    Data.Summary()->SetOptions({soNullIgnore});
    std::mt19937 Random(20261214);
    Data.SetStoredRecordCount(RowCount);
    for (Integer R = 0; R < RowCount; ++R) {
      const Integer A = Integer(Random() % 5), B = Integer(Random() % 9);
      Data.WriteCellValue(R, G1, A);
      Data.WriteCellValue(R, G2, B);
      // Few values per group: many null sums and ties.
      std::string Value = "NULL";
      if (Random() % 100 >= 70) {
        const Integer Amount = Integer(Random() % 7) - 2;
        Data.WriteCellValue(R, V, Amount);
        Value = std::to_string(Amount);
      }
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(A) + ", " + std::to_string(B) + ", " +
              Value + ")");
    }
  }

  // (g1, g2) pairs in the oracle's order.
  std::vector<std::pair<Integer, Integer>> Oracle(const std::string& Sql) {
    std::vector<std::pair<Integer, Integer>> Result;
    for (const std::vector<Integer>& Row : Db.Integers(Sql))
      Result.emplace_back(Row.at(0), Row.at(1));
    return Result;
  }

  // The second-level groups in row order, checking on the way that every
  // data row lies under the groups of its own values.
  std::vector<std::pair<Integer, Integer>> ShownGroups() {
    Data.ExpandAllGroups();
    std::vector<std::pair<Integer, Integer>> Result;
    Integer Top = -1;
    for (Integer Row = 0; Row < Data.VisibleRowTotal(); ++Row) {
      const TgwRowInfo Info = Data.RowInfoAt(Row);
      const Integer A = Data.CellValue(Info.RecordIndex, G1).AsInteger();
      const Integer B = Data.CellValue(Info.RecordIndex, G2).AsInteger();
      if (Info.Level == 0) {
        Top = A;
      } else if (Info.Level == 1) {
        EXPECT_EQ(A, Top) << "row " << Row;
        Result.emplace_back(A, B);
      } else {
        EXPECT_EQ(std::make_pair(A, B), Result.back()) << "row " << Row;
      }
    }
    return Result;
  }

  TGridSqlite Db;
  TSortingController Data;
};

TEST_F(gwGridSortingBySummaryTest, GroupOrderEqualsTheOracles) {
  struct TCase {
    const char* What;
    bool BothLevels;
    bool Descending;
    const char* OrderBy;
  };
  const TCase Cases[] = {
      {"second level, ascending", false, false, "g1, SUM(v), g2"},
      {"second level, descending", false, true, "g1 DESC, SUM(v) DESC, g2 DESC"},
      {"both levels, ascending", true, false,
       "(SELECT SUM(v) FROM t AS o WHERE o.g1 = t.g1), g1, SUM(v), g2"},
      {"both levels, descending", true, true,
       "(SELECT SUM(v) FROM t AS o WHERE o.g1 = t.g1) DESC, g1 DESC, SUM(v) DESC, g2 DESC"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Data.LockChanges();
    Data.ClearGrouping();
    Data.Summary()->DefaultGroupSummaryItems()->Clear();
    Data.Summary()->SummaryGroups()->Clear();
    Data.SetItemGroupIndex(G1, 0);
    Data.SetItemGroupIndex(G2, 1);
    const TgwDataSortOrder Order = Case.Descending ? soDescending : soAscending;
    Data.ChangeSortOrder(G1, Order);
    Data.ChangeSortOrder(G2, Order);
    if (Case.BothLevels) {
      Data.Summary()
          ->DefaultGroupSummaryItems()
          ->AddItem(Data.Item(V), spGroup, skSum)
          ->SetSorted(true);
    } else {
      TgwDataSummaryGroup* Second = Data.Summary()->SummaryGroups()->AppendGroup();
      Second->Links()->AppendLink()->SetLinkedItem(Data.Item(G2));
      Second->SummaryItems()->AddItem(Data.Item(V), spGroup, skSum)->SetSorted(true);
    }
    Data.UnlockChanges();
    const auto Expected =
        Oracle(std::string("SELECT g1, g2 FROM t GROUP BY g1, g2 ORDER BY ") + Case.OrderBy);
    ASSERT_EQ(Expected.size(), 45u); // every pair occurs
    EXPECT_EQ(ShownGroups(), Expected);
  }
}

TEST_F(gwGridSortingBySummaryTest, TheControllersSortingItemDecidesTheOrder) {
  // Grouped ascending, but the controller names the summed item, sorted
  // descending: summaries descend while ties keep the grouping order.
  Data.LockChanges();
  Data.SetItemGroupIndex(G1, 0);
  Data.SetItemGroupIndex(G2, 1);
  TgwDataSummaryGroup* Second = Data.Summary()->SummaryGroups()->AppendGroup();
  Second->Links()->AppendLink()->SetLinkedItem(Data.Item(G2));
  Second->SummaryItems()->AddItem(Data.Item(V), spGroup, skSum);
  Data.ChangeSortOrder(V, soDescending);
  Data.SetSortingBySummaryItem(V);
  Data.UnlockChanges();
  EXPECT_EQ(ShownGroups(),
            Oracle("SELECT g1, g2 FROM t GROUP BY g1, g2 ORDER BY g1, SUM(v) DESC, g2"));
}

TEST_F(gwGridSortingBySummaryTest, WithoutGroupRowsNothingChanges) {
  TgwGridSortingBySummaryEngine Engine(Data.Info());
  Engine.SortGroupRows();
  EXPECT_EQ(Data.Info()->DataGroups()->GetGroupCount(), 0);
  EXPECT_EQ(Data.VisibleRowTotal(), RowCount);
}

} // namespace
