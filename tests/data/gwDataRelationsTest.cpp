#include "data/gwDataRelations.h"

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "gwDataControllerFixture.h"

namespace {

class DataRelationsTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TTestDataController Master{nullptr};
  TTestDataController Detail{nullptr};
  TObject LevelA, LevelB;

  void SetUp() override {
    Master.AddItem(TgwIntegerValueType::Class());
    Master.SetStoredRecordCount(3);
  }
  TgwCustomDataRelationList* Relations() { return Master.GetRelations(); }
};

TEST_F(DataRelationsTest, TheDetailFieldComesWithTheFirstRelationAndGoesWithTheLast) {
  EXPECT_EQ(Relations()->DetailDataField(), nullptr);
  TgwCustomDataRelation* A = Relations()->AddRelationFor(&LevelA);
  ASSERT_NE(Relations()->DetailDataField(), nullptr);
  EXPECT_TRUE(Relations()->DetailDataField()->IsInternalField());
  EXPECT_EQ(Master.GetItemCount(), 1); // an internal field is no item
  delete A;
  EXPECT_EQ(Relations()->DetailDataField(), nullptr);
  EXPECT_EQ(Master.Fields()->FieldCount(), 1);
}

TEST_F(DataRelationsTest, DetailObjectsAndTheirActiveRelation) {
  TgwCustomDataRelation* A = Relations()->AddRelationFor(&LevelA);
  TgwCustomDataRelation* B = Relations()->AddRelationFor(&LevelB);
  EXPECT_EQ(Relations()->DetailObjectOf(0), nullptr); // no detail controller anywhere
  B->SetDetailDataController(&Detail);
  TgwDetailObject* Object = Relations()->DetailObjectOf(1);
  ASSERT_NE(Object, nullptr);
  EXPECT_EQ(Object->ActiveRelationIndex, 1); // relation 0 has no detail controller
  Object->ActiveRelationIndex = 7;
  EXPECT_EQ(Relations()->DetailObjectOf(1)->ActiveRelationIndex, 1);
  Master.ChangeDetailExpanding(1, true);
  EXPECT_TRUE(Master.IsDetailExpanded(1));
  Object->SetLinkObject(1, new TObject);
  EXPECT_TRUE(Relations()->HasLinkObject(1, -1));
  EXPECT_TRUE(Relations()->ResetDetailInfo(1, 1));
  EXPECT_FALSE(Relations()->HasLinkObject(1, 1));
  B->SetDetailDataController(nullptr); // now unused: the object is freed
  EXPECT_EQ(Relations()->DetailObjectOf(1), nullptr);
  try {
    Relations()->ResetDetailInfo(5, -1);
    ADD_FAILURE();
  } catch (const EgwInvalidDataControllerOperation& E) {
    EXPECT_EQ(E.Message(), "RecordIndex out of range");
  }
  (void)A;
}

TEST_F(DataRelationsTest, DetailObjectsFollowTheirRecords) {
  Relations()->AddRelationFor(&LevelA)->SetDetailDataController(&Detail);
  Master.ChangeDetailExpanding(2, true);
  Master.DeleteRecord(0);
  EXPECT_TRUE(Master.IsDetailExpanded(1));
  EXPECT_FALSE(Master.IsDetailExpanded(0));
}

TEST_F(DataRelationsTest, MovingARelationToItsOwnPlaceChangesNothing) {
  Relations()->AddRelationFor(&LevelA)->SetDetailDataController(&Detail);
  Relations()->AddRelationFor(&LevelB);
  Master.ChangeDetailExpanding(0, true);
  Relations()->MoveRelation(1, 1);
  EXPECT_TRUE(Master.IsDetailExpanded(0));
  Relations()->MoveRelation(1, 0); // a real change resets every record's infos
  EXPECT_EQ(Relations()->RelationAt(0)->Item(), &LevelB);
}

} // namespace
