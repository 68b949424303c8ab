// Views, their options, bitmaps and styles, and the levels that show them.

#include <gtest/gtest.h>

#include "core/gwStyles.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

class gwGridViewTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    V1 = NewView("V1");
    P = NewView("P");
    L1 = NewLevel(V1);
    Detail = NewLevel(P, L1);
    C1 = MakeClone("C1", 0);
    C2 = MakeClone("C2", 1);
    TakePerformed();
  }

  TTestGridView* MakeClone(const char* Name, Integer MasterRecord) {
    TTestGridView* Clone = gwMakeTestClone(Detail, MasterRecord);
    Clone->SetName(Name);
    return Clone;
  }

  static Integer BackgroundWidth(TgwCustomGridView* View) {
    return View->BackgroundBitmaps()->Background()->Width();
  }

  static void SetBackgroundWidth(TgwCustomGridView* View, Integer Width) {
    TBitmap Picture;
    Picture.SetSize(Width, 4);
    View->BackgroundBitmaps()->SetBackground(&Picture);
  }

  TTestGridView *V1 = nullptr, *P = nullptr, *C1 = nullptr, *C2 = nullptr;
  TgwGridLevel *L1 = nullptr, *Detail = nullptr;
};

TEST_F(gwGridViewTest, ClonesKnowTheirPatternAndMaster) {
  EXPECT_TRUE(P->IsPattern());
  EXPECT_FALSE(V1->IsPattern());
  EXPECT_EQ(C1->PatternView(), P);
  EXPECT_EQ(P->CloneCount(), 2);
  EXPECT_EQ(C1->MasterView(), V1);
  EXPECT_TRUE(C1->HasMasterInChain(V1));
  EXPECT_FALSE(V1->HasMasterInChain(C1));
  EXPECT_EQ(C1->Level(), Detail);
  EXPECT_TRUE(C1->IsTransient());
}

TEST_F(gwGridViewTest, AChangeOnACloneReachesThePatternAndTheOtherClonesWhenVisible) {
  // Hidden clones wait while synchronisation is postponed.
  SetBackgroundWidth(C1, 7);
  EXPECT_EQ(BackgroundWidth(P), 7);
  EXPECT_EQ(BackgroundWidth(C2), 0);
  EXPECT_TRUE(C2->SynchronizationAssignNeeded());
  C2->ApplyPendingSynchronization();
  EXPECT_EQ(BackgroundWidth(C2), 0);
  // Shown by its master, it takes what it missed.
  V1->ShowsDetails = true;
  C2->ApplyPendingSynchronization();
  EXPECT_EQ(BackgroundWidth(C2), 7);
  EXPECT_FALSE(C2->SynchronizationAssignNeeded());
  V1->ShowsDetails = false;

  // A clone reads the pattern's setting; without postponing, hidden clones
  // follow at once.
  P->OptionsBehavior()->SetPostponedSynchronization(false);
  EXPECT_FALSE(C2->OptionsBehavior()->PostponedSynchronization());
  SetBackgroundWidth(C2, 9);
  EXPECT_EQ(BackgroundWidth(P), 9);
  EXPECT_EQ(BackgroundWidth(C1), 9);

  // Without synchronisation the pattern keeps its own.
  P->SetSynchronization(false);
  EXPECT_FALSE(C1->Synchronization());
  SetBackgroundWidth(C1, 3);
  EXPECT_EQ(BackgroundWidth(P), 9);
}

TEST_F(gwGridViewTest, SynchronizationIsOnlyEverSwitchedOnAPattern) {
  V1->SetSynchronization(false);
  EXPECT_TRUE(V1->Synchronization());
  P->SetSynchronization(false);
  EXPECT_FALSE(P->Synchronization());
}

TEST_F(gwGridViewTest, DestroyingACloneOrThePatternClearsTheirLinks) {
  auto Clone = C1->CreateListenerLink();
  gwFreeTestClone(Detail, 0);
  EXPECT_EQ(Clone->View(), nullptr);
  EXPECT_EQ(P->CloneCount(), 1);
  EXPECT_EQ(P->Clones(0), C2);
  // Its level lets the pattern go, and the master's data drops the clones.
  delete P;
  EXPECT_EQ(Detail->GridView(), nullptr);
  EXPECT_EQ(Grid->ViewCount(), 1);
}

TEST_F(gwGridViewTest, AListenerLinkReadsNilOnceItsViewDiesInAnEvent) {
  TTestGridView* Doomed = NewView("Doomed");
  auto Link = Doomed->CreateListenerLink();
  Doomed->SetOnGetStoredProperties(TgwGridViewGetStoredPropertiesEvent(
      +[](TObject* Sender, TStrings*) { delete static_cast<TgwCustomGridView*>(Sender); }));
  TStringList Properties;
  Doomed->ListStoredProperties(&Properties);
  EXPECT_EQ(Link->View(), nullptr);
  auto Kept = V1->CreateListenerLink();
  EXPECT_EQ(Kept->View(), V1);
  TgwCustomGridView::RemoveListenerLink(Kept.get());
  EXPECT_EQ(Kept->View(), nullptr);
}

TEST_F(gwGridViewTest, StoredPropertiesGiveTheVersionThenTheProgramsOwn) {
  V1->SetOnGetStoredPropertyValue(
      TgwGridViewGetStoredPropertyValueEvent(+[](TObject*, const String& Name, Variant& Value) {
        if (Name == "Extra") Value = 42;
      }));
  TStringList Names;
  EXPECT_TRUE(V1->ListStoredProperties(&Names));
  EXPECT_EQ(Names.Text(), "Version\r\n");
  Variant Value;
  V1->ReadStoredProperty("Version", Value);
  EXPECT_EQ(Value.AsInteger(), 1);
  V1->ReadStoredProperty("Extra", Value);
  EXPECT_EQ(Value.AsInteger(), 42);
  V1->ApplyStoredProperty("Version", 3);
  EXPECT_EQ(V1->StoredVersion(), 3);
  String StoredName;
  V1->StoredObjectName(StoredName);
  EXPECT_EQ(StoredName, "V1");
  IgwStoredObject* Stored = nullptr;
  EXPECT_TRUE(Supports(V1, Stored));
}

TEST_F(gwGridViewTest, OptionsOfAnotherKindCopyNothingAndBitmapsFallBackOnTheStyle) {
  V1->OptionsBehavior()->SetPostponedSynchronization(false);
  P->OptionsView()->Assign(V1->OptionsBehavior());
  P->OptionsBehavior()->Assign(V1->OptionsView());
  EXPECT_TRUE(P->OptionsBehavior()->PostponedSynchronization());
  P->OptionsBehavior()->Assign(V1->OptionsBehavior());
  EXPECT_FALSE(P->OptionsBehavior()->PostponedSynchronization());
  TBitmap NotAnOption;
  EXPECT_THROW(P->OptionsView()->Assign(&NotAnOption), EConvertError);

  TgwCustomGridBackgroundBitmaps* Bitmaps = V1->BackgroundBitmaps();
  TBitmap* Stored = Bitmaps->Background();
  ASSERT_NE(Stored, nullptr);
  EXPECT_TRUE(Stored->Empty());
  auto* Style = new TgwStyle(Form);
  TBitmap Picture;
  Picture.SetSize(5, 5);
  Style->SetBitmap(&Picture);
  V1->Styles()->SetBackground(Style);
  EXPECT_EQ(Bitmaps->EffectiveBitmap(0), Style->Bitmap());
  EXPECT_EQ(Bitmaps->EffectiveBitmap(3), Bitmaps->Bitmap(3));
  EXPECT_TRUE(Bitmaps->EffectiveBitmap(3)->Empty());
  TakePerformed();
  Bitmaps->SetBackground(&Picture);
  EXPECT_EQ(Bitmaps->EffectiveBitmap(0), Stored);
  const std::vector<std::string> Performed = TakePerformed();
  EXPECT_NE(std::find(Performed.begin(), Performed.end(), "Layout V1"), Performed.end());
  delete Style;
}

TEST_F(gwGridViewTest, TheBackgroundStyleDefaultsToTheContentColour) {
  TgwViewParams Params;
  V1->Styles()->ResolveViewParams(0, nullptr, nullptr, Params);
  EXPECT_EQ(Params.Color, V1->LookAndFeelPainter()->ContentColor());
  EXPECT_EQ(Params.TextColor, clGrayText);
  EXPECT_EQ(Params.Font, Grid->Font());
}

// --- Registry of view kinds -------------------------------------------------------------------

class TKindA : public TTestGridView {
  GW_CLASS(TKindA, TTestGridView)

public:
  using TTestGridView::TTestGridView;
};
class TKindB : public TTestGridView {
  GW_CLASS(TKindB, TTestGridView)

public:
  using TTestGridView::TTestGridView;
};
class TKindC : public TTestGridView {
  GW_CLASS(TKindC, TTestGridView)

public:
  using TTestGridView::TTestGridView;
};

} // namespace

GW_DEFINE_CLASS(TKindA) {}
GW_DEFINE_CLASS(TKindB) {}
GW_DEFINE_CLASS(TKindC) {}

namespace {

TEST_F(gwGridViewTest, DBKindsSortAfterEveryOtherKind) {
  TgwGridRegisteredViews* Kinds = gwGridRegisteredViews();
  // The grid's own kinds "Table" and "DB Table" are registered already.
  Kinds->RegisterEntry(TKindA::StaticClass(), "DB Cards");
  Kinds->RegisterEntry(TKindB::StaticClass(), "Cards");
  Kinds->RegisterEntry(TKindC::StaticClass(), "Zebra");
  std::vector<String> Order;
  for (Integer I = 0; I < Kinds->Count(); ++I)
    Order.push_back(Kinds->DescriptionAt(I));
  EXPECT_EQ(Order, (std::vector<String>{"Cards", "Table", "Zebra", "DB Cards", "DB Table"}));
  for (TClass Kind : {TKindA::StaticClass(), TKindB::StaticClass(), TKindC::StaticClass()})
    Kinds->UnregisterEntry(Kind);
}

// --- Levels -----------------------------------------------------------------------------------

TEST_F(gwGridViewTest, LevelSettersClampAndDetailHeightsStayWithinTheMaximum) {
  L1->SetImageIndex(-5);
  EXPECT_EQ(L1->ImageIndex(), -1);
  L1->SetMaxDetailHeight(-1);
  EXPECT_EQ(L1->MaxDetailHeight(), 0);
  L1->Options()->SetDetailFrameWidth(-2);
  EXPECT_EQ(L1->Options()->DetailFrameWidth(), 0);
  Grid->SetDragOpeningWaitTime(-5);
  EXPECT_EQ(Grid->DragOpeningWaitTime(), 0);
  EXPECT_EQ(Grid->RootLevelOptions()->DetailFrameWidth(), 0);

  TakePerformed();
  Grid->LevelTabs()->SetImageBorder(-1);
  EXPECT_EQ(Grid->LevelTabs()->ImageBorder(), 0);
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{});
  Grid->LevelTabs()->SetImageBorder(3);
  EXPECT_FALSE(TakePerformed().empty());

  struct {
    Integer Max, Height, Expected;
  } const Cases[] = {{200, 500, 200}, {0, 500, 500}, {200, -3, 0}, {200, 150, 150}};
  for (const auto& Case : Cases) {
    Detail->SetMaxDetailHeight(Case.Max);
    Integer Height = Case.Height;
    Detail->CheckDetailHeight(Height);
    EXPECT_EQ(Height, Case.Expected) << Case.Max << " " << Case.Height;
  }
}

TEST_F(gwGridViewTest, HidingTheActiveTopLevelDeactivatesItAndShowingOneActivatesIt) {
  auto* V2 = NewView("V2");
  TgwGridLevel* L2 = NewLevel(V2);
  EXPECT_EQ(Grid->ActiveLevel(), L1);
  L2->SetVisible(false);
  Grid->SetActiveLevel(L2);
  EXPECT_EQ(Grid->ActiveLevel(), L1);
  L1->SetVisible(false);
  EXPECT_EQ(Grid->ActiveLevel(), nullptr);
  L2->SetVisible(true);
  EXPECT_EQ(Grid->ActiveLevel(), L2);
  EXPECT_EQ(Grid->FocusedView(), V2);
}

TEST_F(gwGridViewTest, LinkingAViewShownElsewhereUnlinksItThere) {
  auto* V2 = NewView("V2");
  TgwGridLevel* L2 = NewLevel(V2);
  L2->SetGridView(V1);
  EXPECT_EQ(L1->GridView(), nullptr);
  EXPECT_EQ(V1->Level(), L2);
  EXPECT_EQ(V2->Level(), nullptr);
}

TEST_F(gwGridViewTest, AnEventAnsweringNoViewMakesNoDetail) {
  Detail->SetOnGetGridView(TgwGridLevelGetGridViewEvent(
      +[](TgwGridLevel*, TgwCustomGridRecord*, TgwCustomGridView*& View) { View = nullptr; }));
  EXPECT_EQ(Detail->CreateDetailView(Detail->DataRelation(), 2), nullptr);
  EXPECT_EQ(P->CloneCount(), 2);
  Detail->SetOnGetGridView(nullptr);
  Detail->SetVisible(false);
  EXPECT_EQ(Detail->CreateDetailView(Detail->DataRelation(), 2), nullptr);
}

TEST_F(gwGridViewTest, TabParametersComeFromTheParentsEventThenTheTabLevelsOwn) {
  auto* Red = new TgwStyle(Form);
  Red->SetColor(clRed);
  auto* Blue = new TgwStyle(Form);
  Blue->SetColor(clBlue);
  TgwViewParams Params;
  L1->Styles()->GetTabParams(nullptr, Detail, Params);
  EXPECT_EQ(Params.Color, Grid->CurrentPainter()->TabColor());
  static TgwCustomStyle* Proposed;
  static TgwCustomStyle* Own;
  Proposed = Red;
  Own = nullptr;
  L1->Styles()->SetOnGetTabStyle(TgwGridLevelGetTabStyleEvent(
      +[](TgwGridLevel*, TgwGridLevel*, TgwCustomStyle*& Style) { Style = Proposed; }));
  L1->Styles()->GetTabParams(nullptr, Detail, Params = {});
  EXPECT_EQ(Params.Color, clRed);
  Own = Blue;
  Detail->Styles()->SetOnGetOwnTabStyle(TgwGridLevelGetOwnTabStyleEvent(
      +[](TgwGridLevel*, TgwCustomGridRecord*, TgwCustomStyle*& Style) {
        if (Own) Style = Own;
      }));
  L1->Styles()->GetTabParams(nullptr, Detail, Params = {});
  EXPECT_EQ(Params.Color, clBlue);
  delete Red;
  delete Blue;
}

} // namespace
