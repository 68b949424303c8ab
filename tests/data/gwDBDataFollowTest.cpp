// Following the dataset: a key-navigating controller re-finds the dataset's
// row by key, a detail moved from outside brings its master along, and the
// master side's relation answers (active relation, provider-mode children).

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "data/gwCustomDataSource.h"
#include "gwDBDataTestSupport.h"
#include "gwVectorDataSource.h"
#include "platform/classes/TypInfo.h"

namespace {

// Counts the key searches that follow the dataset.
class TCountingDBController : public TTestDBController {
public:
  using TTestDBController::TTestDBController;
  Integer FindRecordByKeys(TgwKeyFieldsCallback Callback, void* Data) override {
    ++Searches;
    return TTestDBController::FindRecordByKeys(Callback, Data);
  }
  Integer Searches = 0;
};

Integer FocusedId(TgwCustomDataController* C) {
  const Integer Record = C->GetFocusedRecordIndex();
  return Record < 0 ? -1 : VarToInt(C->CellValue(Record, 0));
}

class DBDataFollow : public DBDataController {};

TEST_F(DBDataFollow, KeySearchComparesTheFieldsTheCallbackNames) {
  TCountingDBController C(nullptr);
  C.AddItem("ID");
  C.AddItem("Name");
  C.SetKeyFieldNames("ID");
  C.SetDataSource(T.Source);
  T.Table->Locate("ID", 4, TLocateOptions());
  EXPECT_EQ(C.GetFocusedRecordIndex(), 3);
  EXPECT_GT(C.Searches, 0); // the focus followed through the virtual search

  struct TNamed {
    TgwCustomDataController* C;
    Integer Item;
  };
  auto ByItem = [](void* Data, std::vector<TgwCustomDataField*>& Fields) {
    auto* Named = static_cast<TNamed*>(Data);
    if (Named->Item >= 0) Fields.push_back(Named->C->FieldOfItemIndex(Named->Item));
  };
  TNamed Name{&C, 1};
  EXPECT_EQ(C.FindRecordByKeys(ByItem, &Name), 3);
  C.GetDBProvider()->MatchDataSetRow(0); // a wrong guess only costs a scan
  EXPECT_EQ(C.FindRecordByKeys(ByItem, &Name), 3);
  TNamed Nothing{&C, -1};
  EXPECT_EQ(C.FindRecordByKeys(ByItem, &Nothing), -1);
}

TEST_F(DBDataFollow, TwoNameKeysFindTheDataSetRow) {
  auto C = MakeController(T, "ID;Name");
  T.Table->Locate("ID", 5, TLocateOptions());
  EXPECT_EQ(C->FindRecordByDataSetKey(), 4);
  EXPECT_EQ(C->GetFocusedRecordIndex(), 4);
}

TEST_F(DBDataFollow, ADataSetRowTheStoreDoesNotHoldMovesNoFocus) {
  auto C = MakeController(T);
  // Smart refresh takes in only its own posts: a row inserted elsewhere
  // stays out of the store.
  C->DataModeController()->SetSmartRefresh(true);
  C->DataModeController()->SetInsertSync(false);
  T.Table->Locate("ID", 4, TLocateOptions());
  T.Table->Insert();
  T["ID"]->SetAsInteger(9);
  T.Table->Post();
  ASSERT_EQ(C->StoredRecordTotal(), 5);
  T.Table->First();
  ASSERT_EQ(FocusedId(C.get()), 1);
  T.Table->Locate("ID", 9, TLocateOptions()); // where ID 4 was
  EXPECT_EQ(FocusedId(C.get()), 1);
  T.Table->Next();
  EXPECT_EQ(FocusedId(C.get()), 4);
  T.Table->Prior();
  EXPECT_EQ(FocusedId(C.get()), 4);
  T.Table->Prior();
  EXPECT_EQ(FocusedId(C.get()), 3);
}

// A master whose clones show the dataset of their relation's pattern.
class TFollowMaster : public TTestDBController {
public:
  TFollowMaster() : TTestDBController(nullptr) {}
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override {
    auto* Pattern = static_cast<TgwDBDataController*>(Relation->DetailDataController());
    auto* Link = new TLink;
    TDBMasterController::SetUpDetail(&Link->Clone, Pattern->DataSource());
    Link->Clone.SetMasterRelation(Relation, RecordIndex);
    return Link;
  }
  TgwCustomDataController* GetDetailDataControllerOf(TObject* Link) override {
    return &static_cast<TLink*>(Link)->Clone;
  }
  bool SyncsDetailFocus() const override { return true; }

private:
  class TLink : public TObject {
  public:
    TTestDBController Clone{nullptr};
  };
};

// A master over the master table with one dataset relation to the detail
// table, described by a pattern.
class DBDataMasterFollow : public DBDataControllerMasterDetail {
protected:
  TFollowMaster M;
  TTestDBController Pattern{nullptr};
  TObject Level;

  void SetUp() override {
    DBDataControllerMasterDetail::SetUp();
    M.AddItem("ID");
    M.AddItem("Name");
    M.SetKeyFieldNames("ID");
    M.SetDataSource(Master.Source);
    TDBMasterController::SetUpDetail(&Pattern, DetailSource);
    Pattern.AttachAsPattern(M.GetRelations()->AddRelationFor(&Level), true);
  }
  Integer DetailId() { return Detail->FieldByName("ID")->AsInteger(); }
};

TEST_F(DBDataMasterFollow, MovingTheDetailFromOutsideBringsTheMasterAlong) {
  for (bool CloneFirst : {false, true}) {
    SCOPED_TRACE(CloneFirst ? "clone made before the move" : "clone made after the move");
    M.CollapseAllDetails();
    Master.Table->First();
    Detail->First();
    ASSERT_EQ(FocusedId(&M), 1);
    TgwCustomDataController* First = M.GetDetailDataController(0, 0);
    ASSERT_NE(First, nullptr);
    First->FocusRow(0);
    if (CloneFirst) {
      ASSERT_NE(M.GetDetailDataController(1, 0), nullptr);
    }
    Detail->Locate("ID", 22, TLocateOptions());
    EXPECT_EQ(Master["ID"]->AsInteger(), 2);
    EXPECT_EQ(FocusedId(&M), 2);
    EXPECT_TRUE(M.IsDetailExpanded(1));
    EXPECT_EQ(M.GetActiveRelationIndex(1), 0);
    TgwCustomDataController* Second = M.GetDetailDataController(1, 0);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Ids(Second), (std::vector<Integer>{21, 22}));
    EXPECT_EQ(FocusedId(Second), 22);
    EXPECT_EQ(DetailId(), 22);
  }
}

TEST_F(DBDataMasterFollow, StepingOverTheLastDetailRowMovesTheMasterOn) {
  Detail->Locate("ID", 12, TLocateOptions());
  EXPECT_EQ(FocusedId(&M), 1);
  Detail->Next();
  EXPECT_EQ(DetailId(), 21);
  EXPECT_EQ(FocusedId(&M), 2);
  Detail->Last();
  EXPECT_EQ(FocusedId(&M), 3);
  EXPECT_TRUE(M.IsDetailExpanded(2));
}

TEST_F(DBDataMasterFollow, ACloneMovingItsOwnFocusLeavesTheMasterWhereItIs) {
  TgwCustomDataController* First = M.GetDetailDataController(0, 0);
  ASSERT_NE(First, nullptr);
  Detail->Locate("ID", 21, TLocateOptions());
  ASSERT_EQ(FocusedId(&M), 2);
  First->FocusRow(1); // moves the detail table to 12 inside the clone's locate
  EXPECT_EQ(DetailId(), 12);
  EXPECT_EQ(FocusedId(First), 12);
  EXPECT_EQ(FocusedId(&M), 2);
  EXPECT_EQ(Master["ID"]->AsInteger(), 2);
}

TEST_F(DBDataMasterFollow, AMasterBeingEditedDoesNotFollow) {
  M.FocusRecord(0);
  ASSERT_TRUE(M.PutEditingValue(1, Variant(String("typed"))));
  ASSERT_EQ(Master.Table->State(), dsEdit);
  Detail->Locate("ID", 31, TLocateOptions());
  EXPECT_EQ(Master.Table->State(), dsEdit);
  EXPECT_EQ(Master["ID"]->AsInteger(), 1);
  EXPECT_EQ(FocusedId(&M), 1);
  EXPECT_FALSE(M.IsDetailExpanded(2));
}

TEST_F(DBDataMasterFollow, ChangingTheActiveRelationPostsTheMastersTypedValue) {
  TTestDBController OtherPattern(nullptr);
  TDBMasterController::SetUpDetail(&OtherPattern, DetailSource);
  TObject OtherLevel;
  OtherPattern.AttachAsPattern(M.GetRelations()->AddRelationFor(&OtherLevel), true);
  M.FocusRecord(1);
  ASSERT_TRUE(M.PutEditingValue(1, Variant(String("typed"))));
  ASSERT_EQ(Master.Table->State(), dsEdit);
  M.ChangeActiveRelationIndex(1, 1);
  EXPECT_EQ(M.GetActiveRelationIndex(1), 1);
  EXPECT_EQ(Master.Table->State(), dsBrowse);
  EXPECT_EQ(Master["Name"]->AsString(), "typed");
  EXPECT_EQ(VarToStr(M.CellValue(1, 1)), "typed");
  // Unchanged: nothing happens, an edit stays open.
  ASSERT_TRUE(M.PutEditingValue(1, Variant(String("again"))));
  M.ChangeActiveRelationIndex(1, 1);
  EXPECT_EQ(Master.Table->State(), dsEdit);
}

TEST_F(DBDataMasterFollow, TheMovedDetailComesIntoViewOverAnotherRelationOfTheRecord) {
  auto* Notes = new TzbMemData(Root.get());
  for (const char* Name : {"ID", "MasterID"}) {
    auto* Field = new TIntegerField(Root.get());
    Field->SetFieldName(Name);
    Field->SetDataSet(Notes);
  }
  Notes->SetSortedField("MasterID");
  auto* NotesSource = new TDataSource(Root.get());
  NotesSource->SetDataSet(Notes);
  Notes->Open();
  for (auto [Id, MasterId] : {std::pair{71, 1}, {72, 2}}) {
    Notes->Append();
    Notes->FieldByName("ID")->SetAsInteger(Id);
    Notes->FieldByName("MasterID")->SetAsInteger(MasterId);
    Notes->Post();
  }
  TTestDBController NotesPattern(nullptr);
  TDBMasterController::SetUpDetail(&NotesPattern, NotesSource);
  TObject NotesLevel;
  NotesPattern.AttachAsPattern(M.GetRelations()->AddRelationFor(&NotesLevel), true);
  M.FocusRecord(1);
  ASSERT_TRUE(M.ChangeDetailExpanding(1, true));
  M.ChangeActiveRelationIndex(1, 1);
  TgwCustomDataController* NotesClone = M.GetDetailDataController(1, 1);
  ASSERT_NE(NotesClone, nullptr);
  ASSERT_EQ(Ids(NotesClone), (std::vector<Integer>{72})); // the same master key, 2
  Detail->Locate("ID", 22, TLocateOptions());
  EXPECT_EQ(M.GetActiveRelationIndex(1), 0);
  TgwCustomDataController* Second = M.GetDetailDataController(1, 0);
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(FocusedId(Second), 22);
}

TEST_F(DBDataMasterFollow, EveryMasterUpTheChainFollows) {
  auto* Items = new TzbMemData(Root.get());
  for (const char* Name : {"ID", "DetailID"}) {
    auto* Field = new TIntegerField(Root.get());
    Field->SetFieldName(Name);
    Field->SetDataSet(Items);
  }
  Items->SetSortedField("DetailID");
  auto* ItemsSource = new TDataSource(Root.get());
  ItemsSource->SetDataSet(Items);
  Items->Open();
  for (auto [Id, DetailId] : {std::pair{111, 11}, {221, 22}, {311, 31}}) {
    Items->Append();
    Items->FieldByName("ID")->SetAsInteger(Id);
    Items->FieldByName("DetailID")->SetAsInteger(DetailId);
    Items->Post();
  }
  Items->First();
  // The items level hangs below the detail level's pattern.
  TTestDBController ItemsPattern(nullptr);
  ItemsPattern.AddItem("ID");
  ItemsPattern.SetKeyFieldNames("ID");
  ItemsPattern.SetDetailKeyFieldNames("DetailID");
  ItemsPattern.SetMasterKeyFieldNames("ID");
  ItemsPattern.SetDataSource(ItemsSource);
  TObject ItemsLevel;
  ItemsPattern.AttachAsPattern(Pattern.GetRelations()->AddRelationFor(&ItemsLevel), true);
  ASSERT_EQ(ItemsPattern.GetMasterDataController(), &Pattern);

  Items->Locate("ID", 221, TLocateOptions());
  EXPECT_EQ(DetailId(), 22);
  EXPECT_EQ(Master["ID"]->AsInteger(), 2);
  EXPECT_EQ(FocusedId(&M), 2);
  EXPECT_TRUE(M.IsDetailExpanded(1));
  Items->Last();
  EXPECT_EQ(DetailId(), 31);
  EXPECT_EQ(FocusedId(&M), 3);
}

// Rows kept by handle; the detail of a record has rows when its index is listed.
class TDetailSource : public TgwVectorDataSource {
  GW_CLASS(TDetailSource, TgwVectorDataSource)

public:
  TDetailSource() = default;
  bool DetailHasChildren(Integer RecordIndex, Integer RelationIndex) override {
    ++Questions;
    return WithChildren.count({RecordIndex, RelationIndex}) != 0;
  }
  std::set<std::pair<Integer, Integer>> WithChildren;
  Integer Questions = 0;
};

} // namespace

GW_DEFINE_CLASS(TDetailSource) {}

namespace {

TEST(DataProviderMaster, AProviderModeMasterAsksItsSourceOncePerRecord) {
  TDataUnits Units;
  TDetailSource Source;
  for (Integer I = 0; I < 3; ++I)
    Source.SetValue(Source.AppendRecord(), 0, I * 10);
  Source.WithChildren = {{1, 0}, {2, 1}};
  TTestDataController DetailA(nullptr), DetailB(nullptr);
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  TObject LevelA, LevelB;
  DetailA.AttachAsPattern(C.GetRelations()->AddRelationFor(&LevelA), true);
  DetailB.AttachAsPattern(C.GetRelations()->AddRelationFor(&LevelB), true);
  C.Provider()->SetCustomDataSource(&Source);
  ASSERT_TRUE(C.IsProviderMode());
  ASSERT_EQ(C.StoredRecordTotal(), 3);
  const struct {
    Integer Record, Relation;
    bool Expected;
  } Cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {2, 1, true}, {2, 0, false}};
  for (const auto& Case : Cases)
    EXPECT_EQ(C.DetailHasChildren(Case.Record, Case.Relation), Case.Expected)
        << Case.Record << " " << Case.Relation;
  EXPECT_EQ(Source.Questions, 5);
  // Kept per record and relation until the details are refreshed.
  Source.WithChildren = {{0, 0}};
  EXPECT_FALSE(C.DetailHasChildren(0, 0));
  EXPECT_EQ(Source.Questions, 5);
  C.RefreshDetailObjects();
  EXPECT_TRUE(C.DetailHasChildren(0, 0));
  EXPECT_FALSE(C.DetailHasChildren(1, 0));
  C.Provider()->SetCustomDataSource(nullptr);
}

} // namespace
