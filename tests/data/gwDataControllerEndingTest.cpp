// However a controller ends (delete, its owner, the stack), its teardown runs
// while it is whole: its own overrides answer, its relations, clones and
// dataset let go, and every weak link to it reads nil.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gwDBDataTestSupport.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/Components.h"

namespace {

enum class TEnding { Delete, Owner, Stack };

const char* NameOf(TEnding How) {
  switch (How) {
  case TEnding::Delete:
    return "deleted";
  case TEnding::Owner:
    return "freed by its owner";
  case TEnding::Stack:
    return "left on the stack";
  }
  return "";
}

constexpr TEnding AllEndings[] = {TEnding::Delete, TEnding::Owner, TEnding::Stack};

// A view: the component that owns its controller.
class TOwningView : public TComponent {
public:
  TOwningView() : TComponent(nullptr) {}
  std::unique_ptr<TgwCustomDataController> Controller;
};

// Makes a T (with its owner first, then Args), hands it to Use, and ends it How.
template <class T, class... A>
void MakeUseAndEnd(TEnding How, const std::function<void(T&)>& Use, A... Args) {
  switch (How) {
  case TEnding::Delete: {
    auto* Controller = new T(Args..., nullptr);
    Use(*Controller);
    delete Controller;
    break;
  }
  case TEnding::Owner: {
    auto* View = new TOwningView;
    auto Controller = std::make_unique<T>(Args..., View);
    Use(*Controller);
    View->Controller = std::move(Controller);
    delete View;
    break;
  }
  case TEnding::Stack: {
    T Controller(Args..., nullptr);
    Use(Controller);
    break;
  }
  }
}

// Weak links taken before the end; each must read nil after it.
class TLinks {
public:
  ~TLinks() {
    for (TgwDataListenerLink* Link : FLinks)
      gwDetachListenerLink(Link);
  }
  void Take(TgwCustomDataController* Controller) {
    FLinks.push_back(gwAttachListenerLink(Controller));
  }
  void ExpectAllGone() const {
    for (const TgwDataListenerLink* Link : FLinks)
      EXPECT_EQ(Link->Ref, nullptr);
  }

private:
  std::vector<TgwDataListenerLink*> FLinks;
};

// An unbound master whose view makes a clone per master record.
class TUnboundMaster : public TTestDataController {
public:
  explicit TUnboundMaster(TComponent* AOwner) : TTestDataController(AOwner) {}
  ~TUnboundMaster() override { BeginDestruction(); }
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override {
    auto* Link = new TLink;
    Link->Clone = std::make_unique<TTestDataController>(nullptr);
    Link->Clone->AddItem(TgwIntegerValueType::Class());
    Link->Clone->SetMasterRelation(Relation, RecordIndex);
    return Link;
  }
  TgwCustomDataController* GetDetailDataControllerOf(TObject* Link) override {
    return static_cast<TLink*>(Link)->Clone.get();
  }

private:
  class TLink : public TObject {
  public:
    std::unique_ptr<TTestDataController> Clone;
  };
};

// A pattern that logs what its relation is set to, so that a test sees
// whose override the teardown reaches.
class TLoggingPattern : public TTestDataController {
public:
  TLoggingPattern(std::vector<std::string>* ALog, TComponent* AOwner)
      : TTestDataController(AOwner), FLog(ALog) {}
  ~TLoggingPattern() override { BeginDestruction(); }
  void SetMasterRelation(TgwCustomDataRelation* Relation, Integer MasterRecordIndex) override {
    FLog->push_back(Relation ? "attached" : "detached");
    TTestDataController::SetMasterRelation(Relation, MasterRecordIndex);
  }

private:
  std::vector<std::string>* FLog;
};

TEST(DataControllerEnding, AnUnboundMasterLetsGoOfItsPatternClonesAndLinks) {
  TDataUnits Units;
  for (TEnding How : AllEndings) {
    SCOPED_TRACE(NameOf(How));
    TTestDataController Pattern(nullptr);
    Pattern.AddItem(TgwIntegerValueType::Class());
    TObject Level;
    TLinks Links;
    MakeUseAndEnd<TUnboundMaster>(How, [&](TUnboundMaster& Master) {
      Master.AddItem(TgwIntegerValueType::Class());
      Master.SetStoredRecordCount(3);
      Master.Summary()->FooterSummaryItems()->AddItem(Master.Item(0), spFooter, skSum);
      Pattern.AttachAsPattern(Master.GetRelations()->AddRelationFor(&Level), true);
      TgwCustomDataController* Clone = Master.GetDetailDataController(1, 0);
      ASSERT_NE(Clone, nullptr);
      Links.Take(&Master);
      Links.Take(Clone);
    });
    Links.ExpectAllGone();
    EXPECT_EQ(Pattern.GetMasterRelation(), nullptr);
    Pattern.SetStoredRecordCount(2); // still whole
    EXPECT_EQ(Pattern.StoredRecordTotal(), 2);
  }
}

TEST(DataControllerEnding, TheTeardownReachesTheOverridesOfTheClassThatEnds) {
  TDataUnits Units;
  for (TEnding How : AllEndings) {
    SCOPED_TRACE(NameOf(How));
    TUnboundMaster Master(nullptr);
    Master.AddItem(TgwIntegerValueType::Class());
    TObject Level;
    std::vector<std::string> Log;
    MakeUseAndEnd<TLoggingPattern>(
        How,
        [&](TLoggingPattern& Pattern) {
          Pattern.AttachAsPattern(Master.GetRelations()->AddRelationFor(&Level), true);
        },
        &Log);
    EXPECT_EQ(Log, (std::vector<std::string>{"attached", "detached"}));
    EXPECT_EQ(Master.GetRelations()->RelationAt(0)->DetailDataController(), nullptr);
  }
}

TEST_F(DBDataControllerMasterDetail, ADatasetMasterLetsGoOfItsDatasetPatternAndClones) {
  for (TEnding How : AllEndings) {
    SCOPED_TRACE(NameOf(How));
    TTestDBController Pattern(nullptr);
    TDBMasterController::SetUpDetail(&Pattern, DetailSource);
    TObject Level;
    TLinks Links;
    MakeUseAndEnd<TDBMasterController>(
        How,
        [&](TDBMasterController& M) {
          M.AddItem("ID");
          M.AddItem("Name");
          M.SetKeyFieldNames("ID");
          M.SetDataSource(Master.Source);
          Pattern.AttachAsPattern(M.GetRelations()->AddRelationFor(&Level), true);
          TgwCustomDataController* Clone = M.GetDetailDataController(0, 0);
          ASSERT_NE(Clone, nullptr);
          EXPECT_EQ(Clone->VisibleRowTotal(), 2);
          Links.Take(&M);
          Links.Take(Clone);
        },
        DetailSource);
    Links.ExpectAllGone();
    EXPECT_EQ(Pattern.GetMasterRelation(), nullptr);
    // The datasets go on without the controllers that showed them.
    Master.Table->Last();
    Master.Table->Edit();
    Master["Name"]->SetAsString("after");
    Master.Table->Post();
    Detail->First();
    Detail->Next();
    EXPECT_TRUE(Pattern.IsPatternController());
  }
}

TEST_F(DBDataControllerMasterDetail, ADatasetDetailOfOneKeyLetsGoOfItsDataset) {
  for (TEnding How : AllEndings) {
    SCOPED_TRACE(NameOf(How));
    TLinks Links;
    MakeUseAndEnd<TTestDBController>(How, [&](TTestDBController& D) {
      TDBMasterController::SetUpDetail(&D, DetailSource);
      D.SetMasterDetailKeyValues(2);
      D.FocusRow(1);
      ASSERT_TRUE(D.PutEditingValue(2, Variant(String("typed"))));
      Links.Take(&D);
    });
    Links.ExpectAllGone();
    Detail->Cancel();
    Detail->First();
    Detail->Edit();
    Detail->FieldByName("Text")->SetAsString("after");
    Detail->Post();
  }
}

} // namespace
