// SQLite as an independent oracle: the same seeded random records go into
// an unbound controller and an in-memory table; sorts (ties by record index),
// two-level groupings, group and footer summaries and filters must agree.

#include <sqlite3.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"
#include "gwDataControllerFixture.h"

namespace {

constexpr Integer RecordCount = 1500;

// Items: 0 integer I, 1 integer group key G, 2 string S, 3 float F.
class OracleTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TTestDataController C{nullptr};
  sqlite3* Db = nullptr;

  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &Db), SQLITE_OK);
    Exec("CREATE TABLE t (rec INTEGER PRIMARY KEY, i INTEGER, g INTEGER, s TEXT, f REAL)");
    C.AddItem(TgwIntegerValueType::Class());
    C.AddItem(TgwIntegerValueType::Class());
    C.AddItem(TgwStringValueType::Class());
    C.AddItem(TgwFloatValueType::Class());
    std::mt19937 Random(20261212);
    static const char* const Words[] = {"alpha", "Beta", "beta", "gamma", "delta", "Alpha", "b"};
    C.LockChanges();
    C.SetStoredRecordCount(RecordCount);
    sqlite3_stmt* Insert = nullptr;
    sqlite3_prepare_v2(Db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)", -1, &Insert, nullptr);
    Exec("BEGIN");
    for (Integer R = 0; R < RecordCount; ++R) {
      sqlite3_reset(Insert);
      sqlite3_bind_int(Insert, 1, R);
      auto Maybe = [&](int Percent) { return Integer(Random() % 100) >= Percent; };
      if (Maybe(8)) {
        const Integer I = Integer(Random() % 101) - 50;
        C.WriteCellValue(R, 0, I);
        sqlite3_bind_int(Insert, 2, I);
      } else {
        sqlite3_bind_null(Insert, 2);
      }
      if (Maybe(5)) {
        const Integer G = Integer(Random() % 12);
        C.WriteCellValue(R, 1, G);
        sqlite3_bind_int(Insert, 3, G);
      } else {
        sqlite3_bind_null(Insert, 3);
      }
      if (Maybe(7)) {
        const std::string S = Words[Random() % 7];
        C.WriteCellValue(R, 2, String(S));
        sqlite3_bind_text(Insert, 4, S.c_str(), -1, SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(Insert, 4);
      }
      if (Maybe(6)) {
        const Double F = Double(Integer(Random() % 20001) - 10000) / 8.0;
        C.WriteCellValue(R, 3, F);
        sqlite3_bind_double(Insert, 5, F);
      } else {
        sqlite3_bind_null(Insert, 5);
      }
      ASSERT_EQ(sqlite3_step(Insert), SQLITE_DONE);
    }
    Exec("COMMIT");
    sqlite3_finalize(Insert);
    C.UnlockChanges();
  }
  void TearDown() override { sqlite3_close(Db); }

  void Exec(const char* Sql) {
    ASSERT_EQ(sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }

  // Each result row as its columns' texts ("null" for NULL).
  std::vector<std::vector<std::string>> Query(const std::string& Sql) {
    std::vector<std::vector<std::string>> Rows;
    sqlite3_stmt* Statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Statement, nullptr), SQLITE_OK) << Sql;
    while (sqlite3_step(Statement) == SQLITE_ROW) {
      std::vector<std::string> Row;
      for (int Col = 0; Col < sqlite3_column_count(Statement); ++Col)
        Row.push_back(sqlite3_column_type(Statement, Col) == SQLITE_NULL
                          ? "null"
                          : reinterpret_cast<const char*>(sqlite3_column_text(Statement, Col)));
      Rows.push_back(Row);
    }
    sqlite3_finalize(Statement);
    return Rows;
  }
  std::vector<Integer> QueryRecords(const std::string& Sql) {
    std::vector<Integer> Records;
    for (const auto& Row : Query(Sql))
      Records.push_back(std::stoi(Row[0]));
    return Records;
  }
  std::vector<Integer> Visible() {
    std::vector<Integer> Result;
    for (Integer P = 0; P < C.GetVisibleRecordCount(); ++P)
      Result.push_back(C.GetVisibleRecordIndex(P));
    return Result;
  }
  static bool SameNumber(const Variant& Ours, const std::string& Theirs) {
    if (Theirs == "null") return VarIsNull(Ours);
    if (VarIsNull(Ours)) return false;
    const Double A = Ours.AsDouble(), B = std::stod(Theirs);
    return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::fabs(B));
  }
};

TEST_F(OracleTest, SortsAgree) {
  struct Case {
    std::vector<std::pair<Integer, TgwDataSortOrder>> Sort;
    std::string OrderBy;
  };
  const Case Cases[] = {
      {{{3, soAscending}}, "f ASC"},
      {{{3, soDescending}}, "f DESC"},
      {{{2, soAscending}}, "s ASC"},
      {{{2, soDescending}, {0, soAscending}}, "s DESC, i ASC"},
      {{{1, soAscending}, {3, soDescending}, {0, soDescending}}, "g ASC, f DESC, i DESC"},
  };
  for (const Case& Each : Cases) {
    C.ClearSorting(false);
    for (const auto& [Item, Order] : Each.Sort)
      C.ChangeSortOrder(Item, Order);
    EXPECT_EQ(Visible(), QueryRecords("SELECT rec FROM t ORDER BY " + Each.OrderBy + ", rec"))
        << Each.OrderBy;
  }
}

TEST_F(OracleTest, TwoLevelGroupsAndTheirSummariesAgree) {
  for (const bool NullIgnore : {true, false}) {
    TTestDataController& D = C;
    D.Summary()->SetOptions(NullIgnore ? TgwSummaryOptions{soNullIgnore} : TgwSummaryOptions());
    TgwDataSummaryItems* Items = D.Summary()->DefaultGroupSummaryItems();
    Items->Clear();
    Items->AddItem(D.Item(0), spGroup, skSum);
    Items->AddItem(D.Item(0), spGroup, skCount);
    Items->AddItem(D.Item(3), spGroup, skMin);
    Items->AddItem(D.Item(3), spGroup, skMax);
    Items->AddItem(D.Item(0), spGroup, skAverage);
    D.SetItemGroupIndex(1, 0);
    D.SetItemGroupIndex(2, 1);
    D.ChangeSortOrder(3, soAscending);
    D.ExpandAllGroups();
    // The data rows: grouping values first, then the float, then record order.
    std::vector<Integer> DataRows;
    for (Integer Row = 0; Row < D.VisibleRowTotal(); ++Row) {
      const TgwRowInfo Info = D.RowInfoAt(Row);
      if (Info.Level == D.GroupingLevelCount()) DataRows.push_back(Info.RecordIndex);
    }
    EXPECT_EQ(DataRows, QueryRecords("SELECT rec FROM t ORDER BY g, s, f, rec"));
    const std::string Count = NullIgnore ? "COUNT(i)" : "COUNT(*)";
    const std::string Sum = NullIgnore ? "SUM(i)" : "COALESCE(SUM(i), 0)";
    const std::string Avg = NullIgnore ? "AVG(i)" : "1.0 * COALESCE(SUM(i), 0) / COUNT(*)";
    const std::string Columns = Sum + ", " + Count + ", MIN(f), MAX(f), " + Avg;
    const auto Level0 = Query("SELECT " + Columns + " FROM t GROUP BY g ORDER BY g");
    const auto Level1 = Query("SELECT " + Columns + " FROM t GROUP BY g, s ORDER BY g, s");
    const TgwDataGroups* Groups = D.Info()->DataGroups();
    size_t Seen0 = 0, Seen1 = 0;
    for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
      const TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
      const auto& Expected = Info->Level == 0 ? Level0.at(Seen0++) : Level1.at(Seen1++);
      for (Integer K = 0; K < 5; ++K)
        EXPECT_TRUE(SameNumber(VarArrayGet(Info->SummaryValues, K), Expected[size_t(K)]))
            << "group " << G << " item " << K << " ours "
            << VarToStr(VarArrayGet(Info->SummaryValues, K)) << " theirs " << Expected[size_t(K)];
    }
    EXPECT_EQ(Seen0, Level0.size());
    EXPECT_EQ(Seen1, Level1.size());
    D.ClearGrouping();
    D.ClearSorting(false);
  }
}

TEST_F(OracleTest, FilterAndFooterSummariesAgree) {
  struct Filter {
    void Record(TgwCustomDataController* Controller, Integer RecordIndex, bool& Accept) {
      const Variant I = Controller->CellValue(RecordIndex, 0);
      const Variant S = Controller->CellValue(RecordIndex, 2);
      Accept =
          !VarIsNull(I) && I.AsInteger() > 10 && !VarIsNull(S) && S.AsString().rfind("b", 0) == 0;
    }
  } Handler;
  C.SetOnFilterRecord(TgwDataFilterRecordEvent(&Handler, &Filter::Record));
  C.ChangeSortOrder(3, soDescending);
  EXPECT_EQ(Visible(), QueryRecords("SELECT rec FROM t WHERE i > 10 AND s GLOB 'b*' "
                                    "ORDER BY f DESC, rec"));
  TgwDataSummaryItems* Footer = C.Summary()->FooterSummaryItems();
  Footer->AddItem(C.Item(3), spFooter, skSum);
  Footer->AddItem(C.Item(0), spFooter, skMax);
  Footer->AddItem(C.Item(3), spFooter, skAverage);
  C.Summary()->SetOptions({soNullIgnore});
  const auto Expected =
      Query("SELECT SUM(f), MAX(i), AVG(f) FROM t WHERE i > 10 AND s GLOB 'b*'").at(0);
  for (Integer K = 0; K < 3; ++K)
    EXPECT_TRUE(SameNumber(C.Summary()->FooterSummaryValue(K), Expected[size_t(K)])) << K;
  // A value change of a column that neither sorts nor filters keeps the rows.
  const std::vector<Integer> Before = Visible();
  const Integer First = Before.at(0);
  C.WriteCellValue(First, 1, 99);
  EXPECT_EQ(Visible(), Before);
}

TEST_F(OracleTest, FilterCriteriaAgree) {
  TgwDataFilterCriteria* Filter = C.Filter();
  Filter->AppendCondition(nullptr, C.Item(3), fokGreaterEqual, -250.0, "");
  TgwFilterCriteriaItemList* Or = Filter->Root()->AddList(fjOr);
  Filter->AppendCondition(Or, C.Item(1), fokEqual, 3, "");
  Filter->AppendCondition(Or, C.Item(0), fokLess, -20, "");
  Filter->SetActive(true);
  ASSERT_EQ(C.GetInfoLockCount(), 0);
  C.ChangeSortOrder(0, soAscending);
  ASSERT_EQ(C.GetSortingItemCount(), 1);
  // The filter orders Null below every value, so a Null passes "less than".
  EXPECT_EQ(Visible(), QueryRecords("SELECT rec FROM t WHERE f >= -250.0 AND "
                                    "(g = 3 OR i IS NULL OR i < -20) ORDER BY i, rec"));
}

} // namespace
