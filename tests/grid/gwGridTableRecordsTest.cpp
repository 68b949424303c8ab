// Records of a table-like view: made one by one when asked for, dropped by a
// data change, looked up without being made inside a lock; the changes that
// repaint them; their keys; and, against SQLite, the rows of a view grouped
// on two levels.

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/classes/WeakLinks.h"
#include "platform/windows/WinMessages.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableTestSupport.h"

namespace {

struct TFocusMoveLog {
  std::vector<std::pair<Integer, Integer>> Fired;
  void FocusedRecordChanged(TgwCustomGridTableView*, TgwCustomGridRecord* Previous,
                            TgwCustomGridRecord* Focused, bool) {
    Fired.emplace_back(Previous ? Previous->Index() : -1, Focused ? Focused->Index() : -1);
  }
};

class gwGridTableRecordsTest : public gwGridTableTest {
protected:
  void SetUp() override {
    gwGridTableTest::SetUp();
    View = NewTableView("V1");
  }
  TgwCustomGridTableViewData* Data() const { return View->ViewData(); }
  Integer Count(const std::vector<std::string>& Performed, const std::string& What) const {
    return Integer(std::count(Performed.begin(), Performed.end(), What));
  }
  // Values of two records written under one lock (their own values again):
  // reported as a change of the whole data.
  void WriteTwoRecordsAtOnce(Integer First, Integer Second) {
    TgwCustomDataController* C = View->DataController();
    C->LockChanges();
    for (Integer R : {First, Second})
      C->WriteCellValue(R, 0, C->CellValue(R, 0));
    C->UnlockChanges();
  }

  TTestTableView* View = nullptr;
};

TEST_F(gwGridTableRecordsTest, ARowAskedForMakesExactlyOneRecord) {
  Fill(View, 1000);
  ASSERT_EQ(Data()->RecordCount(), 1000);
  EXPECT_EQ(Data()->MadeRecordCount(), 0);
  TgwCustomGridRecord* Record = Data()->RecordOfRow(5);
  EXPECT_EQ(Data()->MadeRecordCount(), 1);
  EXPECT_EQ(Record->Index(), 5);
  EXPECT_EQ(Record->RecordIndex(), 5);
  EXPECT_EQ(Data()->RecordOfRow(5), Record);
  EXPECT_EQ(Data()->MadeRecordCount(), 1);
  String Text;
  Record->GetDisplayText(1, Text);
  EXPECT_EQ(Text, "s5");
  // Out of range: none, and nothing made.
  EXPECT_EQ(Data()->RecordByIndex(1000), nullptr);
  EXPECT_EQ(Data()->RecordByIndex(-1), nullptr);
  EXPECT_EQ(Data()->RecordOfKind(gwGridRecordKindFilter, 0), nullptr);
  EXPECT_EQ(Data()->MadeRecordCount(), 1);
}

TEST_F(gwGridTableRecordsTest, ADataChangeDropsEveryRecordAndSizesTheList) {
  Fill(View, 1000);
  std::vector<std::unique_ptr<TWeakRef<TgwCustomGridRecord>>> Old;
  for (Integer Row : {0, 5, 999})
    Old.push_back(std::make_unique<TWeakRef<TgwCustomGridRecord>>(Data()->RecordOfRow(Row)));
  View->DataController()->SetStoredRecordCount(400);
  EXPECT_EQ(Data()->RecordCount(), 400);
  EXPECT_EQ(Data()->MadeRecordCount(), 0);
  for (const auto& Link : Old)
    EXPECT_FALSE(*Link);
  // One value written keeps every record (its row repaints); values of two
  // records written at once count as new data: the records go, the count stays.
  TWeakRef<TgwCustomGridRecord> Kept(Data()->RecordOfRow(7));
  View->DataController()->WriteCellValue(7, 0, 1);
  EXPECT_TRUE(Kept);
  WriteTwoRecordsAtOnce(7, 8);
  EXPECT_FALSE(Kept);
  EXPECT_EQ(Data()->RecordCount(), 400);
}

TEST_F(gwGridTableRecordsTest, LookupsInsideAnUpdateLockMakeNoRecord) {
  Fill(View, 50);
  TgwCustomGridRecord* Made = Data()->RecordOfRow(10);
  View->LockUpdate();
  EXPECT_EQ(Data()->RecordOfDataRecord(20), nullptr);
  EXPECT_EQ(Data()->RecordOfDataRecord(10), Made);
  EXPECT_EQ(Data()->MadeRecordCount(), 1);
  View->UnlockUpdate();
  EXPECT_EQ(Data()->RecordOfDataRecord(20)->Index(), 20);
  EXPECT_EQ(Data()->RecordOfDataRecord(50), nullptr);
  EXPECT_EQ(Data()->RecordOfDataRecord(-1), nullptr);
}

TEST_F(gwGridTableRecordsTest, TheNewItemRecordAnswersKindOneAndIndexMinusOne) {
  static_cast<TTestTableViewData*>(Data())->ShowsNewItemRecord = true;
  Fill(View, 3);
  TgwCustomGridRecord* NewItem = Data()->NewItemRecord();
  ASSERT_NE(NewItem, nullptr);
  EXPECT_EQ(NewItem->Index(), -1);
  EXPECT_EQ(Data()->KindOfRecord(NewItem), gwGridRecordKindNewItem);
  EXPECT_EQ(Data()->RecordOfKind(gwGridRecordKindNewItem, 0), NewItem);
  EXPECT_TRUE(NewItem->IsNewItemRecord());
  EXPECT_EQ(Data()->KindOfRecord(Data()->RecordOfRow(0)), gwGridRecordKindRow);
  EXPECT_EQ(Data()->RecordOfKind(gwGridRecordKindFilter, -1), nullptr);
}

TEST_F(gwGridTableRecordsTest, RepaintsOfOneRecordMergeAndADataChangeDropsThem) {
  Fill(View, 20);
  View->RecordsHaveViewInfo = true;
  // Without a place in the layout nothing is posted.
  View->RecordsHaveViewInfo = false;
  TakePerformed();
  Data()->RecordOfRow(3)->Invalidate(nullptr);
  EXPECT_EQ(Count(TakePerformed(), "Record V1"), 0);
  View->RecordsHaveViewInfo = true;

  View->LockUpdate();
  Data()->RecordOfRow(3)->Invalidate(nullptr);
  Data()->RecordOfRow(3)->Invalidate(nullptr);
  Data()->RecordOfRow(4)->Invalidate(View->Items(0));
  View->UnlockUpdate();
  const std::vector<std::string> Merged = TakePerformed();
  EXPECT_EQ(Count(Merged, "Record V1"), 2);

  // A value written into the record joins its repaint.
  View->LockUpdate();
  Data()->RecordOfRow(3)->Invalidate(nullptr);
  View->DataController()->WriteCellValue(3, 0, 5);
  View->UnlockUpdate();
  const std::vector<std::string> Joined = TakePerformed();
  EXPECT_EQ(Count(Joined, "Record V1"), 1);
  EXPECT_EQ(Count(Joined, "Size V1"), 0);

  View->LockUpdate();
  Data()->RecordOfRow(3)->Invalidate(nullptr);
  WriteTwoRecordsAtOnce(3, 4);
  View->UnlockUpdate();
  const std::vector<std::string> Dropped = TakePerformed();
  EXPECT_EQ(Count(Dropped, "Record V1"), 0);
  EXPECT_EQ(Count(Dropped, "Size V1"), 1);
}

TEST_F(gwGridTableRecordsTest, AFocusMoveRepaintsBothRecordsAndScrollsOnlyWhenItMoves) {
  Fill(View, 10);
  View->RecordsHaveViewInfo = true;
  TFocusMoveLog Log;
  std::vector<std::pair<Integer, Integer>>& Fired = Log.Fired;
  View->SetOnFocusedRecordChanged(
      TgwGridFocusedRecordChangedEvent(&Log, &TFocusMoveLog::FocusedRecordChanged));
  TakePerformed();
  View->FocusedRecordChanged(3, 3, false);
  std::vector<std::string> Performed = TakePerformed();
  EXPECT_EQ(Count(Performed, "FocusedRecord V1"), 1);
  EXPECT_EQ(Count(Performed, "Record V1"), 2);
  EXPECT_EQ(View->MadeVisibleCount, 0);
  ASSERT_EQ(Fired.size(), 1u);
  EXPECT_EQ(Fired[0], std::make_pair(3, 3));

  View->DataController()->FocusRow(6);
  Performed = TakePerformed();
  EXPECT_EQ(Count(Performed, "FocusedRecord V1"), 1);
  EXPECT_EQ(View->MadeVisibleCount, 1);
  ASSERT_EQ(Fired.size(), 2u);
  EXPECT_EQ(Fired[1].second, 6);
}

TEST_F(gwGridTableRecordsTest, KeysOnARecord) {
  Fill(View, 12);
  View->Items(1)->SetGroupIndex(0);
  View->DataController()->CollapseAllGroups();
  TgwCustomGridRecord* Group = Data()->RecordOfRow(0);
  ASSERT_TRUE(Group->IsGroupRecord());
  ASSERT_FALSE(Group->IsExpanded());
  const Integer Collapsed = Data()->RecordCount();
  Word Key = VK_ADD;
  Group->KeyDown(Key, {});
  EXPECT_EQ(Key, 0);
  EXPECT_EQ(Data()->RecordCount(), Collapsed + 1);
  EXPECT_TRUE(Data()->RecordOfRow(0)->IsExpanded());

  TgwCustomGridRecord* Row = Data()->RecordOfRow(1);
  ASSERT_TRUE(Row->HasDataCells());
  Key = VK_ADD;
  Row->KeyDown(Key, {});
  EXPECT_EQ(Key, VK_ADD);
  View->SetFocusedItem(View->Items(2));
  Key = VK_RETURN;
  Row->KeyDown(Key, {ssCtrl});
  EXPECT_EQ(Key, VK_RETURN);
  EXPECT_EQ(View->EditingItem(), nullptr);
  Row->KeyDown(Key, {ssShift});
  EXPECT_EQ(Key, 0);
  EXPECT_EQ(View->EditingItem(), View->Items(2));
  Key = VK_SUBTRACT;
  Data()->RecordOfRow(0)->KeyDown(Key, {});
  EXPECT_EQ(Key, 0);
  EXPECT_EQ(Data()->RecordCount(), Collapsed);
}

TEST_F(gwGridTableRecordsTest, ARecordHitTestHoldsItsRowNotTheRecord) {
  Fill(View, 10);
  auto* Hit = static_cast<TgwGridRecordCellHitTest*>(
      gwGridHitTestAt(TgwGridRecordCellHitTest::StaticClass(), {}));
  EXPECT_EQ(Hit->HitTestCode(), 107);
  EXPECT_TRUE(Hit->CanClickSelect());
  Hit->SetRecord(Data()->RecordOfRow(5));
  Hit->SetItem(View->Items(1));
  View->DataController()->WriteCellValue(5, 1, "new");
  WriteTwoRecordsAtOnce(0, 1);
  // The record it was given is gone; the hit test reads the row's new one.
  ASSERT_EQ(Data()->MadeRecordCount(), 0);
  TgwCustomGridRecord* Record = Hit->Record();
  ASSERT_NE(Record, nullptr);
  EXPECT_EQ(Record->Index(), 5);
  String Text;
  Record->GetDisplayText(Hit->Item()->Index(), Text);
  EXPECT_EQ(Text, "new");
  Hit->SetRecord(nullptr);
  EXPECT_EQ(Hit->Record(), nullptr);
  EXPECT_EQ(Hit->RecordIndex(), -1);
  auto* Expand = static_cast<TgwGridRecordHitTest*>(
      gwGridHitTestAt(TgwGridExpandButtonHitTest::StaticClass(), {}));
  EXPECT_EQ(Expand->HitTestCode(), 108);
  EXPECT_FALSE(Expand->CanClickSelect());
  for (auto [Class, Code] : {std::pair{TgwGridFilterHitTest::StaticClass(), 101},
                             {TgwGridFilterActivateButtonHitTest::StaticClass(), 102},
                             {TgwGridFilterCloseButtonHitTest::StaticClass(), 103},
                             {TgwGridFilterDropDownButtonHitTest::StaticClass(), 104},
                             {TgwGridFilterCustomizeButtonHitTest::StaticClass(), 105},
                             {TgwGridRecordHitTest::StaticClass(), 106}})
    EXPECT_EQ(gwGridHitTestAt(TgwCustomGridHitTestClass(Class), {})->HitTestCode(), Code);
}

// --- Against SQLite -------------------------------------------------------------------------

class gwGridTableGroupsOracleTest : public gwGridTableRecordsTest {
protected:
  void SetUp() override {
    gwGridTableRecordsTest::SetUp();
    Db.Exec("CREATE TABLE t (id INTEGER, g1 INTEGER, g2 INTEGER)");
    AddItem(View, "G1", "Integer");
    AddItem(View, "G2", "Integer");
    std::mt19937 Random(20261214);
    TgwCustomDataController* Controller = View->DataController();
    Controller->SetStoredRecordCount(RowCount);
    for (Integer R = 0; R < RowCount; ++R) {
      const Integer A = Integer(Random() % 6), B = Integer(Random() % 5);
      Controller->WriteCellValue(R, 0, A);
      Controller->WriteCellValue(R, 1, B);
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(R) + ", " + std::to_string(A) + ", " +
              std::to_string(B) + ")");
    }
  }

  // kind (0 group, 1 data), level, record index, expanded
  using TRow = std::tuple<Integer, Integer, Integer, bool>;
  static constexpr Integer RowCount = 300;
  TGridSqlite Db;
};

TEST_F(gwGridTableGroupsOracleTest, GroupedRowsAgreeWithGroupByOrderBy) {
  View->Items(0)->SetGroupIndex(0);
  View->Items(1)->SetGroupIndex(1);
  View->DataController()->ExpandAllGroups();
  // Collapse some groups, from the last row up so that earlier rows keep
  // their indexes: a level-0 group whose value is 2, and level-1 groups whose
  // values sum to a multiple of 3.
  std::set<Integer> Closed1;
  std::set<std::pair<Integer, Integer>> Closed2;
  for (Integer Row = Data()->RecordCount() - 1; Row >= 0; --Row) {
    TgwCustomGridRecord* Record = Data()->RecordOfRow(Row);
    if (!Record->IsGroupRecord()) continue;
    Variant Value;
    Record->GetValue(1, Value);
    const Integer Key = Value.AsInteger();
    if (Record->Level() == 0 && Key == 2) {
      Closed1.insert(Key);
      Record->SetExpanded(false);
    } else if (Record->Level() == 1) {
      Variant Outer;
      Record->ParentRecord()->GetValue(1, Outer);
      if ((Outer.AsInteger() + Key) % 3 == 0) {
        Closed2.insert({Outer.AsInteger(), Key});
        Record->SetExpanded(false);
      }
    }
  }
  ASSERT_FALSE(Closed1.empty());
  ASSERT_FALSE(Closed2.empty());

  std::vector<TRow> Expected;
  // A group row shows the first record of its group in the view's order.
  const auto Outer =
      Db.Integers("SELECT g1, (SELECT id FROM t AS u WHERE u.g1 = t.g1 ORDER BY g2, id "
                  "LIMIT 1) FROM t GROUP BY g1 ORDER BY g1");
  for (const auto& G1 : Outer) {
    const bool Open1 = !Closed1.count(G1[0]);
    Expected.emplace_back(0, 0, G1[1], Open1);
    if (!Open1) continue;
    const auto Inner = Db.Integers("SELECT g2, MIN(id) FROM t WHERE g1 = " + std::to_string(G1[0]) +
                                   " GROUP BY g2 ORDER BY g2");
    for (const auto& G2 : Inner) {
      const bool Open2 = !Closed2.count({G1[0], G2[0]});
      Expected.emplace_back(0, 1, G2[1], Open2);
      if (!Open2) continue;
      for (const auto& Id : Db.Integers("SELECT id FROM t WHERE g1 = " + std::to_string(G1[0]) +
                                        " AND g2 = " + std::to_string(G2[0]) + " ORDER BY id"))
        Expected.emplace_back(1, 2, Id[0], false);
    }
  }

  std::vector<TRow> Actual;
  for (Integer Row = 0; Row < Data()->RecordCount(); ++Row) {
    TgwCustomGridRecord* Record = Data()->RecordOfRow(Row);
    Actual.emplace_back(Record->IsGroupRecord() ? 0 : 1, Record->Level(), Record->RecordIndex(),
                        Record->IsExpanded());
  }
  EXPECT_EQ(Actual, Expected);
}

} // namespace
