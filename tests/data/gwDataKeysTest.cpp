#include "data/gwDataKeys.h"

#include <random>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataRelations.h"
#include "gwDataControllerFixture.h"

namespace {

// Records are addressed by the value of item 0.
class TKeyedController : public TTestDataController {
public:
  using TTestDataController::TTestDataController;
  bool UsesKeyNavigation() const override { return true; }
  void CollectKeyFields(std::vector<TgwCustomDataField*>& List) override {
    List.push_back(Fields()->FieldAt(0));
  }
};

class DataKeysTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TKeyedController C{nullptr};

  void Fill(std::initializer_list<Integer> Keys) {
    C.AddItem(TgwIntegerValueType::Class());
    C.SetStoredRecordCount(Integer(Keys.size()));
    Integer R = 0;
    for (Integer Key : Keys)
      C.WriteCellValue(R++, 0, Key);
  }
  std::vector<Integer> SelectedKeys() {
    std::vector<Integer> Result;
    for (Integer I = 0; I < C.GetSelectedCount(); ++I)
      Result.push_back(
          C.CellValue(C.RowInfoAt(C.GetSelectedRowIndex(I)).RecordIndex, 0).AsInteger());
    return Result;
  }
};

class TExposedKeys : public TgwSelectedKeys {
public:
  using TgwKeys::AddKey;
};

TEST_F(DataKeysTest, FindKeyAgreesWithALinearScan) {
  std::mt19937 Random(7);
  C.AddItem(TgwIntegerValueType::Class());
  C.SetStoredRecordCount(300);
  for (Integer R = 0; R < 300; ++R)
    C.WriteCellValue(R, 0, Integer(Random() % 120));
  // Keys sorted as Save leaves them, with duplicates.
  std::vector<Integer> Sorted;
  for (Integer K = 0; K < 80; ++K)
    Sorted.push_back((K * 37) % 120 / 2);
  TExposedKeys Ordered;
  Ordered.Prepare(&C);
  std::sort(Sorted.begin(), Sorted.end());
  for (Integer Value : Sorted) {
    auto* Info = new TgwSelectedKeyInfo;
    Info->Key = Value;
    Ordered.AddKey(Info);
  }
  for (Integer R = 0; R < 300; ++R) {
    const Integer Key = C.CellValue(R, 0).AsInteger();
    Integer Linear = -1;
    for (Integer K = 0; K < Ordered.Count() && Linear < 0; ++K)
      if (Ordered.KeyAt(K)->Key.AsInteger() == Key) Linear = K;
    Integer Found;
    EXPECT_EQ(Ordered.FindKey(R, Found), Linear >= 0);
    if (Linear >= 0) {
      EXPECT_EQ(Found, Linear) << Key;
    }
  }
}

TEST_F(DataKeysTest, SelectedRecordsStaySelectedAcrossADeletion) {
  Fill({10, 20, 30, 40, 50});
  C.SwitchMultiSelection(true);
  C.ClearSelection();
  C.SetRowSelected(1, true);
  C.SetRowSelected(3, true);
  C.SetRowSelected(4, true);
  C.LockStateByKeys();
  C.DeleteRecord(0);
  C.DeleteRecord(2); // key 40, selected
  C.UnlockStateByKeys();
  EXPECT_EQ(SelectedKeys(), (std::vector<Integer>{20, 50}));
}

TEST_F(DataKeysTest, ExpandedDetailsAreExpandedAgainByKey) {
  Fill({10, 20, 30});
  TTestDataController Detail(nullptr);
  TObject Level;
  C.GetRelations()->AddRelationFor(&Level)->SetDetailDataController(&Detail);
  C.ChangeDetailExpanding(2, true);
  C.LockStateByKeys();
  C.DeleteRecord(0);
  C.InsertRecord(0); // the indexes shift; the key 30 is now at record 2 again
  C.WriteCellValue(0, 0, 5);
  C.UnlockStateByKeys();
  EXPECT_TRUE(C.IsDetailExpanded(2));
  EXPECT_FALSE(C.IsDetailExpanded(1));
}

TEST_F(DataKeysTest, WithoutKeysADeletionOnlyRevalidates) {
  TTestDataController Plain(nullptr);
  Plain.AddItem(TgwIntegerValueType::Class());
  Plain.SetStoredRecordCount(3);
  TgwSaveObject Save;
  Save.SaveState(&Plain);
  EXPECT_EQ(Save.SelectedKeys().Count(), 0);
  Save.RestoreState(&Plain);
}

TEST_F(DataKeysTest, AGroupWhoseFirstRecordGoesStaysExpandedAndSelected) {
  Fill({10, 20, 30, 40});
  C.AddItem(TgwStringValueType::Class());
  for (auto [R, Group] : {std::pair{0, "a"}, {1, "b"}, {2, "b"}, {3, "c"}})
    C.WriteCellValue(R, 1, String(Group));
  C.SetItemGroupIndex(1, 0);
  C.SwitchMultiSelection(true);
  ASSERT_EQ(C.VisibleRowTotal(), 3);
  C.ChangeRowExpanded(1, true); // group "b": rows g, 20, 30
  C.ClearSelection();
  C.SetRowSelected(1, true);
  C.SetRowSelected(4, true); // group "c"
  C.LockStateByKeys();
  C.DeleteRecord(1); // the first record of group "b"
  C.UnlockStateByKeys();
  // Rows: g"a", g"b", 30, g"c"
  ASSERT_EQ(C.VisibleRowTotal(), 4);
  EXPECT_EQ(C.RowInfoAt(2).RecordIndex, 1);
  EXPECT_TRUE(C.IsRowSelected(1));
  EXPECT_TRUE(C.IsRowSelected(3));
  EXPECT_EQ(C.GetSelectedCount(), 2);
}

} // namespace
