#include "data/gwDataRelations.h"

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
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

// A clone view: owns the detail controller of one master record.
class TCloneLink : public TObject {
public:
  std::unique_ptr<TTestDataController> Clone;
};

// A master whose "view" makes a clone per master record and relation.
class TMasterController : public TTestDataController {
public:
  using TTestDataController::TTestDataController;
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override {
    ++Created;
    if (DeleteWhileCreating) DeleteRecord(RecordIndex);
    auto* Link = new TCloneLink;
    Link->Clone = std::make_unique<TTestDataController>(nullptr);
    Link->Clone->AddItem(TgwIntegerValueType::Class());
    Link->Clone->SetMasterRelation(Relation, RecordIndex);
    return Link;
  }
  TgwCustomDataController* GetDetailDataControllerOf(TObject* Link) override {
    return static_cast<TCloneLink*>(Link)->Clone.get();
  }
  Integer Created = 0;
  bool DeleteWhileCreating = false;
};

class MasterDetailTest : public ::testing::Test {
protected:
  TDataUnits Units;
  TTestDataController Pattern{nullptr};
  std::unique_ptr<TMasterController> Master = std::make_unique<TMasterController>(nullptr);
  TObject Level;
  TgwCustomDataRelation* Relation = nullptr;

  void SetUp() override {
    Master->AddItem(TgwIntegerValueType::Class());
    Master->SetStoredRecordCount(4);
    Pattern.AddItem(TgwIntegerValueType::Class());
    Relation = Master->GetRelations()->AddRelationFor(&Level);
    Pattern.AttachAsPattern(Relation, true);
  }
  TgwCustomDataController* CloneOf(Integer RecordIndex) {
    return Master->GetDetailDataController(RecordIndex, 0);
  }
};

TEST_F(MasterDetailTest, APatternDescribesTheRelationAndEachMasterRecordGetsOneClone) {
  EXPECT_EQ(Relation->DetailDataController(), &Pattern);
  EXPECT_EQ(Pattern.GetDetailMode(), 1);
  EXPECT_TRUE(Pattern.IsPatternController());
  EXPECT_EQ(Pattern.GetMasterDataController(), Master.get());
  EXPECT_EQ(Master->GetDetailMode(), 0);

  TgwCustomDataController* Clone = CloneOf(2);
  ASSERT_NE(Clone, nullptr);
  EXPECT_EQ(Clone->GetDetailMode(), 2);
  EXPECT_TRUE(Clone->IsDetailMode());
  EXPECT_EQ(Clone->GetMasterRecordIndex(), 2);
  EXPECT_EQ(Clone->FindRootController(), Master.get());
  EXPECT_EQ(Clone->FindPatternController(), &Pattern);
  EXPECT_EQ(Relation->DetailDataController(), &Pattern); // a clone does not take the relation
  EXPECT_EQ(CloneOf(2), Clone);
  EXPECT_EQ(Master->Created, 1);
  EXPECT_TRUE(Master->HasDetailObject(2, 0));
  EXPECT_FALSE(Master->HasDetailObject(1, 0));
  std::vector<TgwCustomDataController*> Visited;
  CloneOf(0);
  Master->ForEachDetailController(Relation,
                                  [&](TgwCustomDataController* C) { Visited.push_back(C); });
  EXPECT_EQ(Visited.size(), 2u);
}

TEST_F(MasterDetailTest, ClonesFollowTheirMasterRecordsThroughInsertsAndDeletes) {
  TgwCustomDataController* Second = CloneOf(1);
  TgwCustomDataController* Fourth = CloneOf(3);
  Master->InsertRecord(0);
  EXPECT_EQ(Second->GetMasterRecordIndex(), 2);
  EXPECT_EQ(Fourth->GetMasterRecordIndex(), 4);
  Master->DeleteRecord(2); // frees the second record's clone with its detail object
  EXPECT_EQ(Fourth->GetMasterRecordIndex(), 3);
  EXPECT_EQ(Master->GetDetailDataController(3, 0), Fourth);
  EXPECT_EQ(Master->Created, 2);
}

TEST_F(MasterDetailTest, ARecordRemovedWhileItsCloneIsMadeGetsNone) {
  Master->DeleteWhileCreating = true;
  EXPECT_EQ(CloneOf(3), nullptr);
  EXPECT_EQ(Master->StoredRecordTotal(), 3);
}

TEST_F(MasterDetailTest, CollapsingAllDetailsFreesTheClones) {
  CloneOf(1);
  Master->ChangeDetailExpanding(1, true);
  Master->CollapseAllDetails();
  EXPECT_FALSE(Master->IsDetailExpanded(1));
  EXPECT_FALSE(Master->HasDetailObject(1, 0));
  EXPECT_NE(CloneOf(1), nullptr);
  EXPECT_EQ(Master->Created, 2);
}

TEST_F(MasterDetailTest, RemovingTheRelationDetachesThePatternAndFreesTheClones) {
  CloneOf(0);
  delete Relation;
  EXPECT_EQ(Pattern.GetMasterRelation(), nullptr);
  EXPECT_EQ(Master->GetRelations()->DetailDataField(), nullptr);
}

TEST_F(MasterDetailTest, EitherSideMayGoFirst) {
  {
    TTestDataController Other(nullptr);
    TObject OtherLevel;
    TgwCustomDataRelation* Second = Master->GetRelations()->AddRelationFor(&OtherLevel);
    Other.AttachAsPattern(Second, true);
    EXPECT_EQ(Second->DetailDataController(), &Other);
  } // the pattern goes first: its relation forgets it
  EXPECT_EQ(Master->GetRelations()->RelationAt(1)->DetailDataController(), nullptr);
  CloneOf(1);
  Master.reset(); // the master goes first: pattern and clones let go
  EXPECT_EQ(Pattern.GetMasterRelation(), nullptr);
  EXPECT_TRUE(Pattern.IsPatternController());
}

TEST_F(MasterDetailTest, AChangeOfACloneDropsTheMastersCachedHasChildren) {
  TgwCustomDataController* Clone = CloneOf(2);
  TgwDetailInfoObject* Info = Master->GetRelations()->DetailObjectOf(2)->InfoAt(0);
  Info->HasChildrenAssigned = true;
  Clone->SetStoredRecordCount(3);
  EXPECT_FALSE(Info->HasChildrenAssigned);
}

TEST_F(MasterDetailTest, APatternWithClonesInUseCannotBeRequestedAgain) {
  TTestDataController Clone(nullptr);
  Clone.SetMasterRelation(Relation, 0);
  Clone.SetCloneUseCount(1);
  EXPECT_THROW(Clone.SetIsPattern(true), EgwInvalidDataControllerOperation);
  EXPECT_EQ(Clone.GetDetailMode(), 2);
}

} // namespace

// Records every expand/collapse event and may refuse the change.
struct TExpandRecorder {
  std::vector<String> Log;
  bool Allow = true;
  void Asking(TgwCustomDataController* C, Integer RecordIndex, bool& Value) {
    EXPECT_TRUE(C->IsDetailExpanding());
    Log.push_back("ask " + std::to_string(RecordIndex));
    Value = Allow;
  }
  void Expanded(TgwCustomDataController*, Integer RecordIndex) {
    Log.push_back("expanded " + std::to_string(RecordIndex));
  }
  void Collapsed(TgwCustomDataController*, Integer RecordIndex) {
    Log.push_back("collapsed " + std::to_string(RecordIndex));
  }
};

TEST_F(MasterDetailTest, ExpandingAsksFirstAndARefusalLeavesTheRecordAsItWas) {
  TExpandRecorder R;
  Master->SetOnDetailExpanding(TgwDataDetailExpandingEvent(&R, &TExpandRecorder::Asking));
  Master->SetOnDetailCollapsing(TgwDataDetailExpandingEvent(&R, &TExpandRecorder::Asking));
  Master->SetOnDetailExpanded(TgwDataDetailExpandedEvent(&R, &TExpandRecorder::Expanded));
  Master->SetOnDetailCollapsed(TgwDataDetailExpandedEvent(&R, &TExpandRecorder::Collapsed));

  R.Allow = false;
  EXPECT_FALSE(Master->ChangeDetailExpanding(1, true));
  EXPECT_FALSE(Master->IsDetailExpanded(1));
  R.Allow = true;
  EXPECT_TRUE(Master->ChangeDetailExpanding(1, true));
  EXPECT_TRUE(Master->IsDetailExpanded(1));
  EXPECT_TRUE(Master->ChangeDetailExpanding(1, true)); // already so: nobody is asked
  R.Allow = false;
  EXPECT_FALSE(Master->ChangeDetailExpanding(1, false));
  EXPECT_TRUE(Master->IsDetailExpanded(1));
  R.Allow = true;
  EXPECT_TRUE(Master->ChangeDetailExpanding(1, false));
  EXPECT_FALSE(Master->IsDetailExpanding());
  EXPECT_EQ(R.Log,
            (std::vector<String>{"ask 1", "ask 1", "expanded 1", "ask 1", "ask 1", "collapsed 1"}));
  R.Log.clear();
  for (Integer Outside : {-1, 4})
    EXPECT_FALSE(Master->ChangeDetailExpanding(Outside, true));
  EXPECT_TRUE(R.Log.empty());
}

// A handler may free the master: the change ends there, and nothing of the
// master (its expanding flag included) is touched after.
TEST(DetailExpanding, AHandlerThatFreesTheMasterEndsTheChange) {
  struct TFreeing {
    std::unique_ptr<TMasterController>* Master;
    void Asking(TgwCustomDataController*, Integer, bool& Value) {
      Master->reset();
      Value = true;
    }
    void Expanded(TgwCustomDataController*, Integer) { Master->reset(); }
  };
  TDataUnits Units;
  for (const bool InAsking : {true, false}) {
    SCOPED_TRACE(InAsking ? "asking" : "expanded");
    TTestDataController Pattern(nullptr);
    TObject Level;
    auto Master = std::make_unique<TMasterController>(nullptr);
    Master->AddItem(TgwIntegerValueType::Class());
    Master->SetStoredRecordCount(4);
    Pattern.AddItem(TgwIntegerValueType::Class());
    Pattern.AttachAsPattern(Master->GetRelations()->AddRelationFor(&Level), true);
    TFreeing Freeing{&Master};
    if (InAsking)
      Master->SetOnDetailExpanding(TgwDataDetailExpandingEvent(&Freeing, &TFreeing::Asking));
    else
      Master->SetOnDetailExpanded(TgwDataDetailExpandedEvent(&Freeing, &TFreeing::Expanded));
    TMasterController* Raw = Master.get();
    EXPECT_EQ(Raw->ChangeDetailExpanding(1, true), !InAsking);
    EXPECT_EQ(Master, nullptr);
  }
}

TEST(DetailExpanding, ARecordWithoutDetailObjectCannotExpand) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  C.SetStoredRecordCount(2);
  EXPECT_FALSE(C.ChangeDetailExpanding(0, true)); // no relation: no detail object
  EXPECT_TRUE(C.ChangeDetailExpanding(0, false));
}

TEST_F(MasterDetailTest, AMadeCloneTellsWhetherItsDetailHasRows) {
  EXPECT_FALSE(Master->DetailHasChildren(1, 0)); // unbound: nothing to ask
  TgwCustomDataController* Clone = CloneOf(1);
  ASSERT_NE(Clone, nullptr);
  EXPECT_FALSE(Master->DetailHasChildren(1, 0));
  Clone->SetStoredRecordCount(2);
  EXPECT_TRUE(Master->DetailHasChildren(1, 0));
  EXPECT_FALSE(Master->DetailHasChildren(2, 0));
}

TEST_F(MasterDetailTest, FocusingTheFirstDetailRowKeepsAFocusAlreadyThere) {
  Master->FocusFirstDetailRow(1); // no clone made yet: none is made
  EXPECT_EQ(Master->Created, 0);
  TgwCustomDataController* Clone = CloneOf(1);
  Clone->SetStoredRecordCount(3);
  Master->FocusFirstDetailRow(1);
  EXPECT_EQ(Clone->GetFocusedRowIndex(), 0);
  Clone->FocusRow(2);
  Master->FocusFirstDetailRow(1);
  EXPECT_EQ(Clone->GetFocusedRowIndex(), 2);
  for (Integer Outside : {-1, 4})
    Master->FocusFirstDetailRow(Outside);
}

// The pattern's clones raise the record and data events for what they show;
// the pattern raises none of them, though its listeners still hear of changes.
TEST_F(MasterDetailTest, APatternRaisesNoRecordOrDataEventsButTellsItsListeners) {
  struct TCounts {
    Integer Record = 0, Data = 0, Listener = 0;
    void RecordChanged(TgwCustomDataController*, Integer, Integer) { ++Record; }
    void DataChanged(TObject*) { ++Data; }
    void Heard(TObject*) { ++Listener; }
    bool operator==(const TCounts&) const = default;
  };
  struct TCase {
    const char* Name;
    TgwCustomDataController* Controller;
    TCounts Expected;
  };
  TgwCustomDataController* Clone = CloneOf(1);
  ASSERT_NE(Clone, nullptr);
  for (const TCase& Case :
       {TCase{"pattern", &Pattern, {0, 0, 1}}, TCase{"clone", Clone, {1, 1, 1}}}) {
    SCOPED_TRACE(Case.Name);
    TgwCustomDataController* C = Case.Controller;
    C->SetStoredRecordCount(2);
    TCounts Got;
    C->SetOnRecordChanged(TgwDataRecordChangedEvent(&Got, &TCounts::RecordChanged));
    C->SetOnDataChanged(TNotifyEvent(&Got, &TCounts::DataChanged));
    C->AddDataChangedListener(TNotifyEvent(&Got, &TCounts::Heard), nullptr);
    C->WriteCellValue(1, 0, 5);
    EXPECT_EQ(C->CellValue(1, 0).AsInteger(), 5);
    EXPECT_TRUE(Got == Case.Expected) << Got.Record << " " << Got.Data << " " << Got.Listener;
    C->RemoveDataChangedListener(TNotifyEvent(&Got, &TCounts::Heard));
    C->SetOnRecordChanged(nullptr);
    C->SetOnDataChanged(nullptr);
  }
}

TEST_F(MasterDetailTest, ARecordDeletedWhileAskedIsNotExpanded) {
  struct TDeleter {
    void Asking(TgwCustomDataController* C, Integer RecordIndex, bool&) {
      C->DeleteRecord(RecordIndex);
    }
  } Deleter;
  Master->SetOnDetailExpanding(TgwDataDetailExpandingEvent(&Deleter, &TDeleter::Asking));
  EXPECT_FALSE(Master->ChangeDetailExpanding(3, true));
  EXPECT_EQ(Master->StoredRecordTotal(), 3);
  for (Integer R = 0; R < 3; ++R)
    EXPECT_FALSE(Master->IsDetailExpanded(R));
}
